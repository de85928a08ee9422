/*
 * Compares the answers of canShapeMove, 1 to let a move through and 0 to refuse it, with
 * hand-written tables and hand-picked cases. A test builds a piece with makePiece, sets occupancy
 * in the shared test grid through cell or markShape, and asks about one direction. The grid keeps
 * what is written to it, so obstacles are cleared before the next question. Tests that care about
 * messages put the call between beginCapture and endCapture and check text and answer from that
 * same call.
 */
#include "board/move_checks.h"

#include <gtest/gtest.h>

#include "tests/board/board_tables.h"
#include "tests/support/capture.h"

namespace {

bool onBoard(int x, int z) { return x >= 0 && x < GRID_SIZE && z >= 0 && z < GRID_SIZE; }

// A reference cell at which the footprint and every cell of `cells` lie on the board.
Offset placeFor(const NamedFootprint& f, const OffsetSet& cells) {
  // Footprint and listed cells are merged so one bounds test covers both. With offsets {0,0},
  // {1,0} and {-1,0}, x = 0 fails because 0 - 1 is off the board, and the first fit is {1, 0}.
  OffsetSet all = asSet(FOOTPRINTS[f.id].cells);
  all.insert(cells.begin(), cells.end());
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int z = 0; z < GRID_SIZE; ++z) {
      bool fits = true;
      for (const Offset& o : all) fits = fits && onBoard(x + o.first, z + o.second);
      if (fits) return {x, z};
    }
  // This failure is not fatal, so a cell must still be returned for the caller to go on with.
  ADD_FAILURE() << "no room for " << f.name;
  return {3, 3};
}

}  // namespace

class MoveCheckTest : public BoardTest {};

// For every footprint and direction, with the piece marked where it stands: a single occupied
// cell anywhere on the board, on the piece's level or the one below, blocks the move exactly
// when it is one of the cells the hand table lists.
TEST_F(MoveCheckTest, ExactlyTheListedCellsBlock) {
  // The sweep also writes to level - 1, so the piece cannot stand on the floor.
  const int level = 6;
  for (const MoveRow& row : moveRows()) {
    const NamedFootprint& f = footprintNamed(row.name);
    struct Dir {
      int code;
      const OffsetSet* cells;
      int testLevel;
    } dirs[] = {{DIR_X_MINUS, &row.xMinus, level},
                {DIR_X_PLUS, &row.xPlus, level},
                {DIR_Z_MINUS, &row.zMinus, level},
                {DIR_Z_PLUS, &row.zPlus, level},
                {DIR_DOWN, &row.down, level - 1}};
    for (const Dir& d : dirs) {
      // The place is chosen anew for each direction, because each lists different cells that must
      // fit on the board.
      auto [x, z] = placeFor(f, *d.cells);
      ObjInstance p = makePiece(f.kind, f.orientation, x, level, z);
      clearGrid(testBoard().grid);
      // With its own cells marked, the piece must still be free to move; a check that counted them
      // as obstacles would fail the next expectation.
      markShape(testBoard().grid, p, 1, consoleSink);
      EXPECT_EQ(canShapeMove(testBoard().grid, p, d.code, consoleSink), 1)
          << row.name << " dir " << d.code << " empty";
      for (int l : {level - 1, level})
        for (int cx = 0; cx < GRID_SIZE; ++cx)
          for (int cz = 0; cz < GRID_SIZE; ++cz) {
            // Going on here would also wipe part of the piece when the cell is set back to 0
            // below.
            if (cell(cx, l, cz)) continue;  // the piece's own cells
            cell(cx, l, cz) = 1;
            // The tables hold offsets from the reference cell: for a piece at x 2, z 3, cell 1,3
            // is looked up as {-1, 0}. The level must match too, which is 5 for a fall and 6 for a
            // slide.
            bool listed = l == d.testLevel && d.cells->count({cx - x, cz - z}) > 0;
            EXPECT_EQ(canShapeMove(testBoard().grid, p, d.code, consoleSink), listed ? 0 : 1)
                << row.name << " dir " << d.code << " cell " << cx << "," << l << "," << cz;
            // Restored so that the next pass again has a single foreign cell on the board.
            cell(cx, l, cz) = 0;
          }
    }
  }
}

TEST_F(MoveCheckTest, OblongRowsBlockOnlyTheirSide) {
  ObjInstance p = makePiece(SHAPE_OBLONG, 1, 2, 3, 2);
  // From x = 2 this visits columns 1 to 4, the four cells along the oblong's side.
  for (int dx = -1; dx <= 2; ++dx) {
    clearGrid(testBoard().grid);
    cell(2 + dx, 3, 1) = 1;  // row z - 1
    EXPECT_EQ(canShapeMove(testBoard().grid, p, DIR_Z_MINUS, consoleSink), 0) << dx;
    EXPECT_EQ(canShapeMove(testBoard().grid, p, DIR_Z_PLUS, consoleSink), 1) << dx;
    // Without this the cell in row z - 1 would still block the Z minus move expected to pass next.
    clearGrid(testBoard().grid);
    cell(2 + dx, 3, 3) = 1;  // row z + 1
    EXPECT_EQ(canShapeMove(testBoard().grid, p, DIR_Z_MINUS, consoleSink), 1) << dx;
    EXPECT_EQ(canShapeMove(testBoard().grid, p, DIR_Z_PLUS, consoleSink), 0) << dx;
  }
}

TEST_F(MoveCheckTest, CellDirectlyUnderTheReferenceBlocksTheFall) {
  // Offset serves here as a plain pair of ints, kind first and orientation second.
  for (auto [kind, orientation] : {Offset{SHAPE_CROSS, 1}, Offset{SHAPE_LSHAPE, 4}}) {
    clearGrid(testBoard().grid);
    ObjInstance p = makePiece(kind, orientation, 3, 4, 2);
    cell(3, 3, 2) = 1;
    EXPECT_EQ(canShapeMove(testBoard().grid, p, DIR_DOWN, consoleSink), 0) << kind;
    cell(3, 3, 2) = 0;
    cell(3, 5, 2) = 1;  // above does not matter
    EXPECT_EQ(canShapeMove(testBoard().grid, p, DIR_DOWN, consoleSink), 1) << kind;
  }
}

// Direction codes outside the table: each footprint's own text, then its answer.
TEST_F(MoveCheckTest, InvalidDirectionsPrintTheFootprintsMessage) {
  // Texts are matched character for character: "/n" is a slash and a letter, not a newline. The
  // cross shares the cube's text but answers 0, and oblong 7 is reported like oblong 2.
  struct Case {
    int kind, orientation;
    const char* text;
    int answer;
  } cases[] = {
      {SHAPE_CUBE, 1, "/n/n invalid switch in square dir of travel/n/n", 1},
      {SHAPE_CROSS, 1, "/n/n invalid switch in square dir of travel/n/n", 0},
      {SHAPE_OBLONG, 1, "/n/n invalid switch in oblong 1 dir of travel/n/n", 1},
      {SHAPE_OBLONG, 2, "/n/n invalid switch in oblong 2 dir of travel/n/n", 1},
      {SHAPE_OBLONG, 7, "/n/n invalid switch in oblong 2 dir of travel/n/n", 1},
      {SHAPE_TSHAPE, 1, "/n/n invalid switch in tshape dir of travel/n/n", 1},
      {SHAPE_TSHAPE, 2, "/n/n invalid switch in thsape 2 dir of travel/n/n", 1},
      {SHAPE_TSHAPE, 3, "/n/n invalid switch in tshape 3 dir of travel/n/n", 1},
      {SHAPE_TSHAPE, 4, "/n/n invalid switch in tshape 4 dir of travel/n/n", 1},
      {SHAPE_LSHAPE, 1, "/n/n invalid switch in tshape dir of travel/n/n", 1},
      {SHAPE_LSHAPE, 2, "/n/n invalid switch in Lshape 2 dir of travel/n/n", 1},
      {SHAPE_LSHAPE, 3, "/n/n invalid switch in lshape 3 dir of travel/n/n", 1},
      {SHAPE_LSHAPE, 4, "/n/n invalid switch in lshape 4 dir of travel/n/n", 1},
  };
  for (const Case& c : cases)
    for (int dir : {2, -1, 6, 99}) {
      ObjInstance p = makePiece(c.kind, c.orientation, 3, 4, 3);
      beginCapture();
      int answer = canShapeMove(testBoard().grid, p, dir, consoleSink);
      EXPECT_EQ(endCapture(), c.text) << c.kind << "/" << c.orientation << " dir " << dir;
      EXPECT_EQ(answer, c.answer) << c.kind << "/" << c.orientation << " dir " << dir;
    }
}

// A T or L outside 1 to 4 reports its orientation and lets every move through, grid unread.
TEST_F(MoveCheckTest, BadOrientationPrintsAndAnswersOne) {
  struct Case {
    int kind, orientation;
    const char* text;
  } cases[] = {
      {SHAPE_TSHAPE, 0, "\n\n bad orientation for T:0"},
      {SHAPE_TSHAPE, 5, "\n\n bad orientation for T:5"},
      {SHAPE_TSHAPE, -3, "\n\n bad orientation for T:-3"},
      {SHAPE_LSHAPE, 0, "/n/n bad orientation for L/n/n"},
      {SHAPE_LSHAPE, 5, "/n/n bad orientation for L/n/n"},
  };
  // On a full grid, an answer of 1 can only come from a path that ignores occupancy.
  for (int i = 0; i < GRID_CELLS; ++i) testBoard().grid.cells[i] = 1;
  // Direction 2 is outside the table, yet gives the same text as the real directions, so the
  // orientation is judged before the direction.
  for (const Case& c : cases)
    for (int dir : std::initializer_list<int>{DIR_X_MINUS, DIR_X_PLUS, DIR_DOWN, DIR_Z_MINUS,
                                              DIR_Z_PLUS, 2}) {
      ObjInstance p = makePiece(c.kind, c.orientation, 3, 4, 3);
      beginCapture();
      int answer = canShapeMove(testBoard().grid, p, dir, consoleSink);
      EXPECT_EQ(endCapture(), c.text) << c.kind << "/" << c.orientation << " dir " << dir;
      EXPECT_EQ(answer, 1) << c.kind << "/" << c.orientation << " dir " << dir;
    }
}

// An unknown kind is refused without a word, unlike a T or L with a bad orientation, which is
// reported and let through.
TEST_F(MoveCheckTest, OtherKindsAnswerZeroSilently) {
  for (int kind : std::initializer_list<int>{SHAPE_OTHER, 5, -1, 7})
    for (int dir : std::initializer_list<int>{DIR_X_MINUS, DIR_X_PLUS, DIR_DOWN, DIR_Z_MINUS,
                                              DIR_Z_PLUS, 2}) {
      ObjInstance p = makePiece(kind, 1, 3, 4, 3);
      beginCapture();
      int answer = canShapeMove(testBoard().grid, p, dir, consoleSink);
      EXPECT_EQ(endCapture(), "") << kind << " dir " << dir;
      EXPECT_EQ(answer, 0) << kind << " dir " << dir;
    }
}
