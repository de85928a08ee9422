/*
 * Checks the footprint table and the move cells, ranges, model vectors and turn cells derived from
 * it against the hand-written tables. The table tests walk the rows, find the footprint id through
 * footprintFor or footprintNamed and compare the entry stored under it, with cell lists passed
 * through asSet so that their order does not count. The orientation test compares footprints with
 * one another instead. No grid or piece is used, so the tests share no changing state.
 */
#include "board/footprints.h"

#include <gtest/gtest.h>

#include "tests/board/board_tables.h"

namespace {

// Turns about the reference cell, which stays at (0, 0); (0, +1) goes to (+1, 0), and four turns
// restore the set.
OffsetSet turnedQuarter(const OffsetSet& s) {
  OffsetSet out;
  for (const Offset& o : s) out.insert({o.second, -o.first});
  return out;
}

// Takes its argument by value, so the shared table row is not altered.
OffsetSet withReference(OffsetSet s) {
  s.insert({0, 0});
  return s;
}

}  // namespace

TEST(FootprintTableTest, EveryKindAndOrientationCoversItsCells) {
  for (const FootprintRow& row : footprintRows()) {
    const Footprint& fp = FOOTPRINTS[footprintFor(row.kind, row.orientation)];
    // Stops the test on an empty list, since the next lines read its first cell.
    ASSERT_GE(fp.cells.count, 1);
    // The reference cell must come first in the list, which the set comparison below could not
    // show.
    EXPECT_EQ(fp.cells.cells[0].dx, 0) << row.kind << "/" << row.orientation;
    EXPECT_EQ(fp.cells.cells[0].dz, 0) << row.kind << "/" << row.orientation;
    EXPECT_EQ(asSet(fp.cells), withReference(row.offsets)) << row.kind << "/" << row.orientation;
    // asSet would hide a repeated cell, so the count is checked as well; the 1 is for the
    // reference cell.
    EXPECT_EQ(fp.cells.count, static_cast<int>(row.offsets.size()) + 1) << "no cell twice";
  }
}

// Orientation k is orientation 1 turned k - 1 quarter turns, each mapping (dx, dz) to (dz, -dx).
TEST(FootprintTableTest, OrientationsAreQuarterTurnsOfTheFirst) {
  for (int kind : {SHAPE_TSHAPE, SHAPE_LSHAPE}) {
    OffsetSet expected = asSet(FOOTPRINTS[footprintFor(kind, 1)].cells);
    for (int o = 1; o <= 4; ++o) {
      const Footprint& fp = FOOTPRINTS[footprintFor(kind, o)];
      EXPECT_EQ(asSet(fp.cells), expected) << kind << "/" << o;
      EXPECT_EQ(fp.quarterTurns, o - 1) << kind << "/" << o;
      // Turned only after the comparison, so that orientation o meets a set turned o - 1 times.
      expected = turnedQuarter(expected);
    }
  }
  // One turn takes (+1, 0), (-1, 0), (+2, 0) to (0, -1), (0, +1), (0, -2).
  EXPECT_EQ(asSet(FOOTPRINTS[FOOT_OBLONG_2].cells),
            turnedQuarter(asSet(FOOTPRINTS[FOOT_OBLONG_1].cells)));
}

TEST(FootprintTableTest, DerivedMoveCellsMatchTheHandTable) {
  for (const MoveRow& row : moveRows()) {
    const MoveCells& m = DERIVED.moves[footprintNamed(row.name).id];
    EXPECT_EQ(asSet(m.slide[SLIDE_X_MINUS]), row.xMinus) << row.name << " x-";
    EXPECT_EQ(asSet(m.slide[SLIDE_X_PLUS]), row.xPlus) << row.name << " x+";
    EXPECT_EQ(asSet(m.slide[SLIDE_Z_MINUS]), row.zMinus) << row.name << " z-";
    EXPECT_EQ(asSet(m.slide[SLIDE_Z_PLUS]), row.zPlus) << row.name << " z+";
    EXPECT_EQ(asSet(m.down), row.down) << row.name << " down";
  }
}

TEST(FootprintTableTest, DerivedRangesMatchTheHandTable) {
  for (const RangeRow& row : rangeRows()) {
    const BoardRange& r = DERIVED.ranges[footprintNamed(row.name).id];
    EXPECT_EQ(r.xLow, row.xLow) << row.name;
    EXPECT_EQ(r.xHigh, row.xHigh) << row.name;
    EXPECT_EQ(r.zLow, row.zLow) << row.name;
    EXPECT_EQ(r.zHigh, row.zHigh) << row.name;
  }
  // A one-cell footprint fits anywhere.
  for (FootprintId odd : {FOOT_T_ODD, FOOT_L_ODD}) {
    const BoardRange& r = DERIVED.ranges[odd];
    EXPECT_EQ(r.xLow, 0);
    EXPECT_EQ(r.xHigh, 5);
    EXPECT_EQ(r.zLow, 0);
    EXPECT_EQ(r.zHigh, 5);
  }
}

TEST(FootprintTableTest, DerivedModelVectorsMatchTheHandTable) {
  for (const VectorRow& row : vectorRows())
    for (int d = 0; d < SLIDE_COUNT; ++d) {
      ModelStep v = modelStepFor(footprintNamed(row.name).id, d);
      // Exact comparison is fine here, as the expected values are 0 and 4 with either sign, which
      // a float holds exactly.
      EXPECT_EQ(v.x, row.v[d][0]) << row.name << " slide " << d;
      EXPECT_EQ(v.y, row.v[d][1]) << row.name << " slide " << d;
      EXPECT_EQ(v.z, row.v[d][2]) << row.name << " slide " << d;
    }
  // A T or L outside 1 to 4 takes the three-quarter row.
  for (FootprintId odd : {FOOT_T_ODD, FOOT_L_ODD})
    for (int d = 0; d < SLIDE_COUNT; ++d) {
      ModelStep got = modelStepFor(odd, d);
      ModelStep want = modelStepFor(FOOT_T_4, d);
      EXPECT_EQ(got.x, want.x);
      EXPECT_EQ(got.z, want.z);
    }
}

TEST(FootprintTableTest, DerivedTurnCellsMatchTheHandTable) {
  for (const TurnRow& row : turnRows()) {
    FootprintId from = footprintFor(row.kind, row.from);
    FootprintId to = footprintFor(row.kind, row.to);
    // Indexed by the old footprint first, then the new one; swapped, it would give the cells of
    // the reverse turn.
    EXPECT_EQ(asSet(DERIVED.turns[from][to]), row.cells)
        << row.kind << ": " << row.from << " to " << row.to;
  }
}
