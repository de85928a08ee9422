// The occupancy grid: emptying it, marking a piece's footprint, the top-rows test, the dump.
#include "board/grid.h"

#include <cstdio>
#include <cstring>

#include "board/footprints.h"

OccupancyGrid occupancyGrid;

// Levels above this one are never dumped.
static constexpr int DUMP_TOP_LEVEL = 9;

void clearGrid() { std::memset(occupancyGrid, 0, sizeof occupancyGrid); }

void markShape(const ObjInstance& piece, int set) {
  if (set != 0 && set != 1) return;
  const Footprint& fp = FOOTPRINTS[footprintFor(piece.kind, piece.orientation)];
  for (int i = 0; i < fp.cells.count; ++i)
    occupancyGrid[gridIndex(piece.gridX + fp.cells.cells[i].dx, piece.level,
                            piece.gridZ + fp.cells.cells[i].dz)] = static_cast<unsigned char>(set);
  // Only marking reports an odd footprint; clearing is silent.
  if (set == 1 && fp.markNote != nullptr) std::fputs(fp.markNote, stdout);
}

int shapeHasRoom(const ObjInstance& piece) {
  const Footprint& fp = FOOTPRINTS[footprintFor(piece.kind, piece.orientation)];
  for (int i = 0; i < fp.cells.count; ++i)
    if (occupancyGrid[gridIndex(piece.gridX + fp.cells.cells[i].dx, piece.level,
                                piece.gridZ + fp.cells.cells[i].dz)] != 0)
      return 0;
  return 1;
}

int topRowsReached() {
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int z = 0; z < GRID_SIZE; ++z)
      if (occupancyGrid[gridIndex(x, TOP_ROW_LOW, z)] == 1 &&
          occupancyGrid[gridIndex(x, TOP_ROW_HIGH, z)] == 1)
        return 1;
  return 0;
}

void dumpGrid() {
  for (int level = DUMP_TOP_LEVEL; level >= 0; --level) {
    std::printf("z x012345  level y:%d\n", level);
    for (int z = 0; z < GRID_SIZE; ++z) {
      std::printf("%d: ", z);
      for (int x = 0; x < GRID_SIZE; ++x) std::printf("%d", occupancyGrid[gridIndex(x, level, z)]);
      std::printf("\n");
    }
  }
}
