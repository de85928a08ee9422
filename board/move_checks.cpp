// Whether the cells a piece would newly cover by a slide or a fall are all empty.
#include "board/move_checks.h"

#include <cstdio>

#include "board/footprints.h"

static bool anyOccupied(const CellList& cells, int x, int level, int z) {
  for (int i = 0; i < cells.count; ++i)
    if (occupancyGrid[gridIndex(x + cells.cells[i].dx, level, z + cells.cells[i].dz)] == 1)
      return true;
  return false;
}

int canShapeMove(const ObjInstance& piece, int direction) {
  if (!isPieceKind(piece.kind)) return 0;
  FootprintId f = footprintFor(piece.kind, piece.orientation);
  const Footprint& fp = FOOTPRINTS[f];
  if (fp.badOrient != nullptr) {
    // Only the T's text carries the orientation; the L's has no conversion and ignores it.
    std::printf(fp.badOrient, piece.orientation);
    return 1;
  }
  const MoveCells& cells = DERIVED.moves[f];
  if (direction == DIR_DOWN)
    return anyOccupied(cells.down, piece.gridX, piece.level - 1, piece.gridZ) ? 0 : 1;
  int slide = slideIndexOf(direction);
  if (slide < 0) {
    std::fputs(fp.badDirection, stdout);
    return fp.badDirectionAnswer;
  }
  return anyOccupied(cells.slide[slide], piece.gridX, piece.level, piece.gridZ) ? 0 : 1;
}
