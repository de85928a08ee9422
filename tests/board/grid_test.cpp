/*
 * Checks how the grid stores its cells, how markShape fills and empties them, when the top rows
 * count as reached and what dumpGrid prints. The tests place pieces with makePiece, mark them on
 * the fixture's grid and then read the cells back through occupiedAround, occupiedCount or the raw
 * array. Text output is collected between beginCapture and endCapture and compared exactly. Loops
 * that reuse the grid for several cases clear it first, because marks stay until something removes
 * them.
 */
#include "board/grid.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/board/board_tables.h"
#include "tests/support/capture.h"

namespace {

// The text expected for one level without pieces: a heading, then one line for each z with six
// digits for x. It must match the dump character for character.
std::string emptyLevel(int level) {
  return "z x012345  level y:" + std::to_string(level) +
         "\n0: 000000\n1: 000000\n2: 000000\n3: 000000\n4: 000000\n5: 000000\n";
}

}  // namespace

class GridTest : public BoardTest {};

// The arguments are x, level, z and the index is 36 * level + 6 * x + z, so (5, 19, 5) gives 684 +
// 30 + 5 = 719, the last of 720 cells of one byte each.
TEST_F(GridTest, IndexIsLevelMajor) {
  EXPECT_EQ(sizeof testBoard().grid.cells, 720u);
  EXPECT_EQ(gridIndex(testBoard().grid, 0, 0, 0), 0);
  EXPECT_EQ(gridIndex(testBoard().grid, 0, 0, 5), 5);
  EXPECT_EQ(gridIndex(testBoard().grid, 1, 0, 0), 6);
  EXPECT_EQ(gridIndex(testBoard().grid, 0, 1, 0), 36);
  EXPECT_EQ(gridIndex(testBoard().grid, 5, 19, 5), 719);
}

TEST_F(GridTest, ClearGridEmptiesEveryCell) {
  // Starts from a full grid, so that a cell the clearing skipped would show.
  for (int i = 0; i < GRID_CELLS; ++i) testBoard().grid.cells[i] = 1;
  clearGrid(testBoard().grid);
  EXPECT_EQ(occupiedCount(), 0);
  EXPECT_EQ(topRowsReached(testBoard().grid), 0);
}

// Marks each kind and orientation alone on the grid and compares the covered cells with the
// hand table; clearing then leaves nothing behind.
TEST_F(GridTest, MarkShapeCoversExactlyTheFootprint) {
  for (const FootprintRow& row : footprintRows()) {
    clearGrid(testBoard().grid);
    // At x 3, z 3 the offsets in the table, none beyond 2 either way, stay on the board.
    ObjInstance p = makePiece(row.kind, row.orientation, 3, 7, 3);
    beginCapture();
    markShape(testBoard().grid, p, 1, consoleSink);
    std::string marked = endCapture();
    OffsetSet want = row.offsets;
    want.insert({0, 0});
    EXPECT_EQ(occupiedAround(3, 7, 3), want) << row.kind << "/" << row.orientation;
    // Counts over the whole grid, so a stray mark on another level is caught, which the look
    // around level 7 would miss.
    EXPECT_EQ(occupiedCount(), static_cast<int>(want.size())) << "only on the piece's level";
    // An L outside 1 to 4 marks its reference cell and also reports "err"; a T outside that range
    // marks the same single cell silently.
    bool oddL = row.kind == SHAPE_LSHAPE && (row.orientation < 1 || row.orientation > 4);
    EXPECT_EQ(marked, oddL ? "err" : "") << row.kind << "/" << row.orientation;

    beginCapture();
    markShape(testBoard().grid, p, 0, consoleSink);
    EXPECT_EQ(endCapture(), "") << "clearing is silent";
    EXPECT_EQ(occupiedCount(), 0) << row.kind << "/" << row.orientation;
  }
}

TEST_F(GridTest, CubeMarksItsFourCellsByCoordinates) {
  ObjInstance cube = makePiece(SHAPE_CUBE, 1, 3, 0, 3);
  markShape(testBoard().grid, cube, 1, consoleSink);
  EXPECT_EQ(occupiedCount(), 4);
  // Works out the array index by hand, so that this check does not lean on gridIndex.
  for (auto [x, z] : {Offset{2, 2}, Offset{2, 3}, Offset{3, 2}, Offset{3, 3}})
    EXPECT_EQ(testBoard().grid.cells[36 * 0 + 6 * x + z], 1) << x << "," << z;
}

// Only 1 and 0 act. The values are tried on an empty grid, where a wrong mark would show, and
// again over a marked cross, where a wrong clear would lower the count from 5.
TEST_F(GridTest, MarkShapeWithAnyOtherValueChangesNothing) {
  ObjInstance cross = makePiece(SHAPE_CROSS, 1, 2, 4, 2);
  for (int set : {2, -1, 100}) {
    markShape(testBoard().grid, cross, set, consoleSink);
    EXPECT_EQ(occupiedCount(), 0) << set;
  }
  markShape(testBoard().grid, cross, 1, consoleSink);
  for (int set : {2, -1, 100}) {
    markShape(testBoard().grid, cross, set, consoleSink);
    EXPECT_EQ(occupiedCount(), 5) << set;
  }
}

// Marking writes 1 and clearing 0, with no count: marked twice, one clear empties the cells.
TEST_F(GridTest, MarksAreFlagsNotCounts) {
  ObjInstance a = makePiece(SHAPE_CUBE, 1, 3, 0, 3);
  markShape(testBoard().grid, a, 1, consoleSink);
  markShape(testBoard().grid, a, 1, consoleSink);
  EXPECT_EQ(cell(3, 0, 3), 1);
  markShape(testBoard().grid, a, 0, consoleSink);
  EXPECT_EQ(occupiedCount(), 0);
}

// The answer is 1 only when a single x, z column is filled at both level 8 and level 9. Cells at
// both levels in different columns give 0, as do the pairs 9 with 10 and 7 with 8.
TEST_F(GridTest, TopRowsNeedOneColumnAtBothLevels) {
  struct Case {
    std::vector<std::array<int, 3>> cells;  // x, level, z
    int want;
  } cases[] = {
      {{}, 0},
      {{{2, 8, 4}, {2, 9, 4}}, 1},
      {{{0, 8, 0}, {0, 9, 0}}, 1},
      {{{5, 8, 5}, {5, 9, 5}}, 1},
      {{{2, 8, 4}, {4, 9, 2}}, 0},
      {{{1, 8, 1}, {1, 9, 2}}, 0},
      {{{3, 9, 3}, {3, 10, 3}}, 0},
      {{{3, 7, 3}, {3, 8, 3}}, 0},
      {{{3, 8, 3}}, 0},
  };
  for (const Case& c : cases) {
    clearGrid(testBoard().grid);
    for (const auto& xyz : c.cells) cell(xyz[0], xyz[1], xyz[2]) = 1;
    EXPECT_EQ(topRowsReached(testBoard().grid), c.want) << c.cells.size() << " cells";
  }
}

TEST_F(GridTest, DumpOfAnEmptyGridShowsTenLevelsOfZeros) {
  std::string want;
  // The dump runs from level 9 down to 0, so the expected text is built in that order.
  for (int level = 9; level >= 0; --level) want += emptyLevel(level);
  beginCapture();
  dumpGrid(testBoard().grid);
  EXPECT_EQ(endCapture(), want);
}

TEST_F(GridTest, DumpShowsEachZRowWithXLeftToRight) {
  markShape(testBoard().grid, makePiece(SHAPE_CUBE, 1, 1, 0, 1), 1,
            consoleSink);  // x 0-1, z 0-1 on the floor
  markShape(testBoard().grid, makePiece(SHAPE_OBLONG, 1, 3, 0, 5), 1,
            consoleSink);  // x 2-5 at z 5 on the floor
  // Orientation 2 has offsets (0, -1), (+1, 0) and (+2, 0); its uneven outline would show up x and
  // z being swapped in the dump.
  markShape(testBoard().grid, makePiece(SHAPE_LSHAPE, 2, 0, 9, 1), 1,
            consoleSink);  // (0,0) (0,1) (1,1) (2,1) at level 9
  markShape(testBoard().grid, makePiece(SHAPE_CROSS, 1, 4, 12, 4), 1,
            consoleSink);  // above level 9: never shown
  std::string want =
      "z x012345  level y:9\n"
      "0: 100000\n"
      "1: 111000\n"
      "2: 000000\n"
      "3: 000000\n"
      "4: 000000\n"
      "5: 000000\n";
  for (int level = 8; level >= 1; --level) want += emptyLevel(level);
  want +=
      "z x012345  level y:0\n"
      "0: 110000\n"
      "1: 110000\n"
      "2: 000000\n"
      "3: 000000\n"
      "4: 000000\n"
      "5: 001111\n";
  // Capture starts after the marking, so only the dump's own text is compared.
  beginCapture();
  dumpGrid(testBoard().grid);
  EXPECT_EQ(endCapture(), want);
}
