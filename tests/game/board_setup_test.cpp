// The board setups: where each tower height ends a game, what the console dump shows of it, the
// start level it allows, the stones a "No cross" board is dealt, and the names of the setups'
// high-score files.
#include "game/board_setup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "board/grid.h"
#include "game/player.h"
#include "game/rules.h"
#include "tests/support/capture.h"

namespace {

constexpr int HEIGHTS[] = {8, 10, 12};
// Any time left: only the board decides.
constexpr int TIME_LEFT = 100;

Board towerBoard(int height) {
  Board board;
  board.grid.height = height;
  clearGrid(board.grid);
  return board;
}

// Each height ends the game the frame its two top levels meet in one column, and not while
// only one of them is reached, the levels below are full, or the two are met in different
// columns.
TEST(TowerHeightTest, TheGameEndsExactlyWhenTheTwoTopLevelsMeetInOneColumn) {
  struct Cell {
    int x, levelBelowTop, z;  // level = height - levelBelowTop
  };
  struct Case {
    const char* name;
    std::vector<Cell> cells;
    bool ends;
  };
  const Case cases[] = {
      {"an empty board", {}, false},
      {"the top level alone", {{2, 1, 3}}, false},
      {"the level under the top alone", {{2, 2, 3}}, false},
      {"the two levels under the top in one column", {{2, 2, 3}, {2, 3, 3}}, false},
      {"the two top levels in two columns", {{2, 1, 3}, {3, 2, 3}}, false},
      {"the two top levels in one column", {{2, 1, 3}, {2, 2, 3}}, true},
      {"the two top levels in a corner column", {{5, 1, 0}, {5, 2, 0}}, true},
  };
  for (int height : HEIGHTS) {
    for (const Case& c : cases) {
      Board board = towerBoard(height);
      for (const Cell& cell : c.cells)
        gridCell(board.grid, cell.x, height - cell.levelBelowTop, cell.z) = 1;
      EXPECT_EQ(endReason(board, TIME_LEFT), c.ends ? END_TOP_ROWS : END_NONE)
          << c.name << ", height " << height;
    }
  }
}

// A column stacked level by level from the floor ends the game only at the tower's own top:
// the low tower's end comes two levels sooner than the standard's, the tall one's two later.
TEST(TowerHeightTest, AColumnBuiltUpFromTheFloorEndsTheGameAtTheTopOfItsHeight) {
  for (int height : HEIGHTS) {
    Board board = towerBoard(height);
    int endedAt = -1;
    for (int level = 0; level < GRID_LEVELS && endedAt < 0; ++level) {
      gridCell(board.grid, 1, level, 4) = 1;
      if (endReason(board, TIME_LEFT) == END_TOP_ROWS) endedAt = level;
    }
    EXPECT_EQ(endedAt, height - 1) << "height " << height;
  }
}

// The dump shows the tower's levels, its top one first, and nothing above them.
TEST(TowerHeightTest, TheDumpShowsEveryLevelOfTheTowerAndNoneAbove) {
  for (int height : HEIGHTS) {
    Board board = towerBoard(height);
    gridCell(board.grid, 0, height - 1, 0) = 1;
    gridCell(board.grid, 5, height, 5) = 1;  // above the tower: never shown
    beginCapture();
    dumpGrid(board.grid);
    const std::string dump = endCapture();
    const std::string top = "z x012345  level y:" + std::to_string(height - 1) + "\n0: 100000\n";
    EXPECT_EQ(dump.substr(0, top.size()), top) << "height " << height;
    EXPECT_EQ(dump.find("level y:" + std::to_string(height) + "\n"), std::string::npos);
    // Every line ends in a newline; the cells of a row line follow its "z: ".
    size_t lines = 0, occupied = 0;
    for (size_t at = 0, end; (end = dump.find('\n', at)) != std::string::npos; at = end + 1) {
      ++lines;
      const std::string line = dump.substr(at, end - at);
      if (line.size() > 3 && line[1] == ':')
        for (char ch : line.substr(3)) occupied += ch == '1';
    }
    EXPECT_EQ(lines, static_cast<size_t>(height) * (GRID_SIZE + 1)) << "height " << height;
    EXPECT_EQ(occupied, 1u) << "only the cell on the top level, height " << height;
  }
}

// Pieces enter at the difficulty's level, raised to the tower's height where that is higher.
TEST(TowerHeightTest, TheStartLevelIsNeverBelowTheHeight) {
  struct Row {
    int height, difficulty, startLevel;
  };
  const Row rows[] = {
      {8, 1, 19},  {8, 5, 10},  {10, 1, 19}, {10, 4, 12}, {10, 5, 10},
      {12, 1, 19}, {12, 4, 12}, {12, 5, 12}, {12, 0, 14},
  };
  for (const Row& r : rows)
    EXPECT_EQ(startLevelOn(r.height, r.difficulty), r.startLevel)
        << "height " << r.height << ", difficulty " << r.difficulty;
}

// Over many deals a "No cross" board never gets a cross, and the other four shapes each take
// a quarter of the pieces.
TEST(StoneSetTest, NoCrossNeverDealsACrossAndSharesTheDrawEvenly) {
  constexpr int DEALS = 400;
  long counts[SHAPE_OTHER + 1] = {};
  Board board;
  applyBoardSetup(board, TOWER_STANDARD_HEIGHT, STONES_NO_CROSS);
  for (int seed = 1; seed <= DEALS; ++seed) {
    std::srand(static_cast<unsigned>(seed));
    dealBoard(board, 1000);
    for (const ObjInstance& piece : board.pieces) ++counts[piece.kind];
  }
  EXPECT_EQ(counts[SHAPE_CROSS], 0);
  EXPECT_EQ(counts[SHAPE_OTHER], 0);
  const double quarter = DEALS * MAXOBJECTS / 4.0;  // 9000
  for (ShapeKind kind : {SHAPE_OBLONG, SHAPE_TSHAPE, SHAPE_LSHAPE, SHAPE_CUBE}) {
    // Three standard deviations of a fair quarter share are about 140 pieces.
    EXPECT_NEAR(static_cast<double>(counts[kind]), quarter, 0.03 * quarter) << "kind " << kind;
  }
  EXPECT_EQ(board.stones, STONES_NO_CROSS) << "the deal keeps the board's stone set";
}

// A standard board still deals the cross, from the same draw as always: one draw of five per
// piece, so the same seed gives the same board whatever the tower's height.
TEST(StoneSetTest, TheStandardSetDealsAllFiveAndTheHeightLeavesTheDrawAlone) {
  long counts[SHAPE_OTHER + 1] = {};
  for (int height : HEIGHTS) {
    Board board;
    applyBoardSetup(board, height, STONES_STANDARD);
    std::srand(7);
    dealBoard(board, 1000);
    Board standard;
    std::srand(7);
    dealBoard(standard, 1000);
    for (int k = 0; k < MAXOBJECTS; ++k) {
      ASSERT_EQ(board.pieces[k].kind, standard.pieces[k].kind) << "height " << height;
      ++counts[board.pieces[k].kind];
    }
    const int afterDeal = std::rand();
    std::srand(7);
    for (int k = 0; k < MAXOBJECTS; ++k) std::rand();
    EXPECT_EQ(afterDeal, std::rand()) << "one draw per piece";
  }
  for (ShapeKind kind : {SHAPE_OBLONG, SHAPE_CROSS, SHAPE_TSHAPE, SHAPE_LSHAPE, SHAPE_CUBE})
    EXPECT_GT(counts[kind], 0) << "kind " << kind;
}

// Keys cycle the settings in their order, and each setup names its own table.
TEST(BoardSetupTest, SettingsCycleAndEachSetupHasItsOwnFileAndName) {
  EXPECT_EQ(nextTowerHeight(8), 10);
  EXPECT_EQ(nextTowerHeight(10), 12);
  EXPECT_EQ(nextTowerHeight(12), 8);
  EXPECT_EQ(nextStoneSet(STONES_STANDARD), STONES_NO_CROSS);
  EXPECT_EQ(nextStoneSet(STONES_NO_CROSS), STONES_STANDARD);
  struct Row {
    int height;
    StoneSet stones;
    const char* file;
    const char* name;
  };
  const Row rows[] = {
      {10, STONES_STANDARD, "data.dat", ""},
      {8, STONES_STANDARD, "data-low.dat", "Low tower, Standard stones"},
      {12, STONES_STANDARD, "data-tall.dat", "Tall tower, Standard stones"},
      {10, STONES_NO_CROSS, "data-nocross.dat", "Standard tower, No cross stones"},
      {8, STONES_NO_CROSS, "data-low-nocross.dat", "Low tower, No cross stones"},
      {12, STONES_NO_CROSS, "data-tall-nocross.dat", "Tall tower, No cross stones"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(hiScoreFileFor(r.height, r.stones), r.file);
    EXPECT_EQ(setupName(r.height, r.stones), r.name);
  }
}

}  // namespace
