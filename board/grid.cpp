// The occupancy grid: emptying it, marking a piece's footprint, the top-rows test, the dump.
#include "board/grid.h"

#include <cstdio>
#include <cstring>

#include "board/footprints.h"

void consoleSink(const char* text) { std::fputs(text, stdout); }

void clearGrid(Grid& grid) { std::memset(grid.cells, 0, sizeof grid.cells); }

void markShape(Grid& grid, const ObjInstance& piece, int set, MessageSink sink) {
  if (set != 0 && set != 1) return;
  const Footprint& fp = FOOTPRINTS[footprintFor(piece.kind, piece.orientation)];
  for (int i = 0; i < fp.cells.count; ++i)
    gridCell(grid, piece.gridX + fp.cells.cells[i].dx, piece.level,
             piece.gridZ + fp.cells.cells[i].dz) = static_cast<unsigned char>(set);
  // Only marking reports an odd footprint; clearing is silent.
  if (set == 1 && fp.markNote != nullptr) say(sink, fp.markNote);
}

int shapeHasRoom(const Grid& grid, const ObjInstance& piece) {
  const Footprint& fp = FOOTPRINTS[footprintFor(piece.kind, piece.orientation)];
  for (int i = 0; i < fp.cells.count; ++i)
    if (gridCell(grid, piece.gridX + fp.cells.cells[i].dx, piece.level,
                 piece.gridZ + fp.cells.cells[i].dz) != 0)
      return 0;
  return 1;
}

int topRowsReached(const Grid& grid) {
  // The grid is level-major: the cells of one level lie side by side from its first cell, in
  // the same order on every level, so the two rows are walked together, without a branch per
  // cell: every frame asks.
  const unsigned char* low = &grid.cells[gridIndex(grid, 0, grid.height - 2, 0)];
  const unsigned char* high = &grid.cells[gridIndex(grid, 0, grid.height - 1, 0)];
  const int cellsPerLevel = grid.size * grid.size;
  int met = 0;
  for (int i = 0; i < cellsPerLevel; ++i) met |= (low[i] == 1) & (high[i] == 1);
  return met;
}

void dumpGrid(const Grid& grid) {
  // Levels above the tower's are never dumped.
  for (int level = grid.height - 1; level >= 0; --level) {
    std::printf("z x012345  level y:%d\n", level);
    for (int z = 0; z < grid.size; ++z) {
      std::printf("%d: ", z);
      for (int x = 0; x < grid.size; ++x) std::printf("%d", gridCell(grid, x, level, z));
      std::printf("\n");
    }
  }
}
