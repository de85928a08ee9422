// Shared set-up of the board tests: an empty grid, the start game state, the unseeded
// generator, no redraws counted, and a few helpers for pieces and cells.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/game_state.h"
#include "board/grid.h"
#include "models/instance.h"
#include "tests/support/redisplay_counter.h"

class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clearGrid();
    resetGameState();
    std::srand(1);
    redisplayRequests = 0;
  }
};

inline const char* nameOfKind(int kind) {
  static const char* const names[] = {"cube", "oblong", "cross", "tshape", "lshape"};
  return kind >= 0 && kind <= 4 ? names[kind] : "tile";
}

// A piece of `kind` at (x, level, z); its model turned to match the orientation, as the turns
// of a real game leave it, and moved so that its translation names the cell, 4 units a cell.
inline ObjInstance makePiece(int kind, int orientation, int x, int level, int z) {
  ObjInstance p;
  initInstance(p, nameOfKind(kind), nullptr, nullptr);
  p.kind = kind;
  p.orientation = orientation;
  p.gridX = x;
  p.level = level;
  p.gridZ = z;
  offsetInstance(p, 4.0f * x, 4.0f * level, 4.0f * z);
  if (orientation >= 1 && orientation <= 4) turnInstanceY(p, 90.0f * (orientation - 1));
  return p;
}

typedef std::pair<int, int> Offset;  // (dx, dz)
typedef std::set<Offset> OffsetSet;

inline unsigned char& cell(int x, int level, int z) {
  return occupancyGrid[36 * level + 6 * x + z];
}

inline int occupiedCount() {
  int n = 0;
  for (int i = 0; i < GRID_CELLS; ++i) n += occupancyGrid[i];
  return n;
}

// The occupied cells of one level as offsets from (x, z).
inline OffsetSet occupiedAround(int x, int level, int z) {
  OffsetSet out;
  for (int cx = 0; cx < GRID_SIZE; ++cx)
    for (int cz = 0; cz < GRID_SIZE; ++cz)
      if (cell(cx, level, cz)) out.insert({cx - x, cz - z});
  return out;
}
