// Shared set-up of the board tests: a fresh board, the unseeded generator, no moves counted,
// and a few helpers for pieces and cells.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/board.h"
#include "board/falling.h"
#include "board/grid.h"
#include "board/moves.h"
#include "game/player.h"
#include "models/instance.h"

// The board the tests play on.
inline Board& testBoard() {
  static Board board;
  return board;
}

// Moves reported since the fixture's start: a slide or turn that moved, a drop step that
// fell a level, a skid on ice that moved. Nothing else is reported.
inline int movesReported = 0;
inline MoveOutcome counted(MoveOutcome outcome) {
  if (outcome == MOVE_MOVED) ++movesReported;
  return outcome;
}

// One drop step of `piece` on the test board from `score`: returns the new score.
inline int dropStep(ObjInstance& piece, int score, int weather) {
  testBoard().score = score;
  DropReport report = dropShapeStep(testBoard(), piece, weather == WEATHER_ICY, consoleSink);
  if (!report.landed) ++movesReported;
  if (report.skidded) ++movesReported;
  return testBoard().score;
}

class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testBoard() = Board{};
    std::srand(1);
    movesReported = 0;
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
  return testBoard().grid.cells[36 * level + 6 * x + z];
}

inline int occupiedCount() {
  int n = 0;
  for (int i = 0; i < GRID_CELLS; ++i) n += testBoard().grid.cells[i];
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
