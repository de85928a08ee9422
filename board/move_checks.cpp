// Whether the cells a piece would newly cover by a slide or a fall are all empty.
#include "board/move_checks.h"

#include <cstdio>

#include "board/footprints.h"

// Room for the longest bad-orientation text with its number.
static constexpr int NOTE_BUFFER = 64;

static bool anyOccupied(const Grid& grid, const CellList& cells, int x, int level, int z) {
  for (int i = 0; i < cells.count; ++i)
    if (gridCell(grid, x + cells.cells[i].dx, level, z + cells.cells[i].dz) == 1) return true;
  return false;
}

int canShapeMove(const Grid& grid, const ObjInstance& piece, int direction, MessageSink sink) {
  if (!isPieceKind(piece.kind)) return 0;
  FootprintId f = footprintFor(piece.kind, piece.orientation);
  const Footprint& fp = FOOTPRINTS[f];
  if (fp.badOrient != nullptr) {
    // Only the T's text carries the orientation; the L's has no conversion and ignores it.
    char note[NOTE_BUFFER];
    std::snprintf(note, sizeof note, fp.badOrient, piece.orientation);
    say(sink, note);
    return 1;
  }
  const MoveCells& cells = DERIVED.moves[f];
  if (direction == DIR_DOWN)
    return anyOccupied(grid, cells.down, piece.gridX, piece.level - 1, piece.gridZ) ? 0 : 1;
  int slide = slideIndexOf(direction);
  if (slide < 0) {
    say(sink, fp.badDirection);
    return fp.badDirectionAnswer;
  }
  return anyOccupied(grid, cells.slide[slide], piece.gridX, piece.level, piece.gridZ) ? 0 : 1;
}
