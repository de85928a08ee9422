/*
 * Drives the four slides and two turns on a shared test board and checks that a piece's grid
 * fields, its model transform and its marks in the grid change together or not at all. Expected
 * results come from tables of ranges, footprints, vectors and turns. Each operation's outcome goes
 * through counted, and movesReported must then be 1 for a move and 0 for a refusal, so loops that
 * expect moves reset it first. A piece is normally marked before it is moved, and a copy taken
 * beforehand shows whether a refusal left it untouched.
 */
#include "board/moves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "board/move_checks.h"
#include "tests/board/board_tables.h"
#include "tests/support/capture.h"

namespace {

typedef MoveOutcome (*Slide)(Board& board, ObjInstance& piece, MessageSink say);
// The index 0 to 3 is shared by this table, SLIDE_DX, SLIDE_DZ and the vector rows, so their order
// must agree: index 2 is Z minus, with dx 0 and dz -1.
const Slide SLIDES[4] = {moveShapeXMinus, moveShapeXPlus, moveShapeZMinus, moveShapeZPlus};
const int SLIDE_DX[4] = {-1, +1, 0, 0};
const int SLIDE_DZ[4] = {0, 0, -1, +1};

// Both ends of each range are inclusive.
bool inRange(const RangeRow& r, int x, int z) {
  return x >= r.xLow && x <= r.xHigh && z >= r.zLow && z <= r.zHigh;
}

// The model's turn about +Y in degrees, from where its own x axis points.
double modelTurn(const ObjInstance& p) {
  // For a turn of a, m[0] is cos a and m[2] is -sin a, so negating m[2] gives atan2(sin a, cos a)
  // = a. A quarter turn has m[0] = 0 and m[2] = -1, which yields 90.
  return std::atan2(-p.transform.m[2], p.transform.m[0]) * 180.0 / M_PI;
}

// Brings the difference into the range above -180 up to 180, so a turn across the wrap keeps its
// true size and sign: from 180 to -90 the raw difference is -270, which becomes +90.
double stepBetween(double before, double after) {
  double d = after - before;
  while (d > 180) d -= 360;
  while (d <= -180) d += 360;
  return d;
}

// The model stands where the grid fields say: translation 4 units a cell, turned by
// (orientation - 1) quarter turns.
void expectModelInStep(const ObjInstance& p, const std::string& what) {
  // Elements 12 to 14 hold the translation. The comparisons allow a small error because the matrix
  // is built from float turns and steps.
  EXPECT_NEAR(p.transform.m[12], 4.0f * p.gridX, 1e-4) << what;
  EXPECT_NEAR(p.transform.m[13], 4.0f * p.level, 1e-4) << what;
  EXPECT_NEAR(p.transform.m[14], 4.0f * p.gridZ, 1e-4) << what;
  // Orientation 1 gives angle 0 and the identity turn; orientation 3 gives half a turn, so m[0]
  // and m[10] are expected to be -1.
  double a = (p.orientation - 1) * M_PI / 2;
  EXPECT_NEAR(p.transform.m[0], std::cos(a), 1e-5) << what;
  EXPECT_NEAR(p.transform.m[2], -std::sin(a), 1e-5) << what;
  EXPECT_NEAR(p.transform.m[8], std::sin(a), 1e-5) << what;
  EXPECT_NEAR(p.transform.m[10], std::cos(a), 1e-5) << what;
  // A turn about Y leaves this element at 1.
  EXPECT_NEAR(p.transform.m[5], 1.0f, 1e-6) << what;
}

// The transform is compared byte for byte, so a refused move may not even apply a step and take it
// back with a rounding difference.
bool sameRecord(const ObjInstance& a, const ObjInstance& b) {
  return a.kind == b.kind && a.gridX == b.gridX && a.level == b.level && a.gridZ == b.gridZ &&
         a.orientation == b.orientation && a.active == b.active &&
         std::memcmp(a.transform.m, b.transform.m, sizeof a.transform.m) == 0;
}

OffsetSet footprintCells(const ObjInstance& p) {
  for (const FootprintRow& row : footprintRows())
    if (row.kind == p.kind && row.orientation == p.orientation) {
      OffsetSet s = row.offsets;
      // The reference cell counts as part of the footprint; adding it to a set does no harm if the
      // row already lists it.
      s.insert({0, 0});
      return s;
    }
  // Orientations without a row end up here, so callers use this only once the piece has a listed
  // orientation.
  ADD_FAILURE() << "no footprint row";
  return {};
}

}  // namespace

class MovesTest : public BoardTest {};

// Every footprint at every on-board reference cell, each of the four slides on an empty grid:
// it moves exactly when the new reference cell is inside the footprint's range, and then the
// model, the grid fields and the marks move together and one redraw is asked for.
TEST_F(MovesTest, SlidesStopAtEachEdgeAndMoveEverythingTogether) {
  for (const NamedFootprint& f : namedFootprints()) {
    const RangeRow& range = rangeOf(f.kind, f.orientation);
    for (int x = 0; x < GRID_SIZE; ++x)
      for (int z = 0; z < GRID_SIZE; ++z) {
        // From outside its range the footprint would already hang over the edge, so such starts
        // are left out.
        if (!inRange(range, x, z)) continue;
        for (int d = 0; d < 4; ++d) {
          clearGrid(testBoard().grid);
          movesReported = 0;
          ObjInstance p = makePiece(f.kind, f.orientation, x, 5, z);
          markShape(testBoard().grid, p, 1, consoleSink);
          const ObjInstance before = p;
          counted(SLIDES[d](testBoard(), p, consoleSink));
          std::string what = std::string(f.name) + " at " + std::to_string(x) + "," +
                             std::to_string(z) + " slide " + std::to_string(d);
          // The range is tested at the target, not the start: with xLow 1, a piece at x = 1 may
          // not slide to x = 0.
          bool allowed = inRange(range, x + SLIDE_DX[d], z + SLIDE_DZ[d]);
          if (!allowed) {
            EXPECT_TRUE(sameRecord(p, before)) << what;
            EXPECT_EQ(movesReported, 0) << what;
            // The marks must survive a refusal as well, not just the piece's record.
            EXPECT_EQ(occupiedAround(x, 5, z), footprintCells(before)) << what;
            continue;
          }
          EXPECT_EQ(p.gridX, x + SLIDE_DX[d]) << what;
          EXPECT_EQ(p.gridZ, z + SLIDE_DZ[d]) << what;
          EXPECT_EQ(p.level, 5) << what;
          EXPECT_EQ(p.orientation, f.orientation) << what;
          expectModelInStep(p, what);
          EXPECT_EQ(occupiedAround(p.gridX, 5, p.gridZ), footprintCells(p)) << what;
          // The pattern around the new cell shows the new marks; the total shows that none were
          // left behind at the old place.
          EXPECT_EQ(occupiedCount(), static_cast<int>(footprintCells(p).size())) << what;
          EXPECT_EQ(movesReported, 1) << what;
        }
      }
  }
}

// On an unturned model the translation shows the vector each footprint hands over.
TEST_F(MovesTest, EachFootprintHandsItsOwnModelVector) {
  for (const VectorRow& row : vectorRows()) {
    const NamedFootprint& f = footprintNamed(row.name);
    for (int d = 0; d < 4; ++d) {
      const RangeRow& r = rangeOf(f.kind, f.orientation);
      // The midpoint leaves a cell on both sides: a range of 1 to 3 gives 2.
      const int x = (r.xLow + r.xHigh) / 2, z = (r.zLow + r.zHigh) / 2;  // room either way
      clearGrid(testBoard().grid);
      ObjInstance p = makePiece(f.kind, f.orientation, x, 5, z);
      // Clears the turn and translation makePiece gave the model, so the translation read below is
      // exactly the vector that was handed over.
      resetInstanceTransform(p);
      counted(SLIDES[d](testBoard(), p, consoleSink));
      // Fatal on purpose: had the slide been refused, the translation would say nothing about the
      // vector.
      ASSERT_EQ(p.gridX, x + SLIDE_DX[d]) << row.name << " slide " << d;
      ASSERT_EQ(p.gridZ, z + SLIDE_DZ[d]) << row.name << " slide " << d;
      EXPECT_EQ(p.transform.m[12], row.v[d][0]) << row.name << " slide " << d;
      EXPECT_EQ(p.transform.m[13], row.v[d][1]) << row.name << " slide " << d;
      EXPECT_EQ(p.transform.m[14], row.v[d][2]) << row.name << " slide " << d;
    }
  }
}

TEST_F(MovesTest, OccupiedCellRefusesTheSlideWithoutARedraw) {
  ObjInstance cube = makePiece(SHAPE_CUBE, 1, 2, 0, 3);
  markShape(testBoard().grid, cube, 1, consoleSink);
  // The cube reaches one cell to the left of its reference, so sliding from x 2 to 1 needs column
  // 0, which this fills.
  cell(0, 0, 3) = 1;
  const ObjInstance before = cube;
  counted(moveShapeXMinus(testBoard(), cube, consoleSink));
  EXPECT_TRUE(sameRecord(cube, before));
  EXPECT_EQ(movesReported, 0);
  // Four cells of the cube and the obstacle.
  EXPECT_EQ(occupiedCount(), 5);

  cell(0, 0, 3) = 0;
  // This cell stays occupied through the slide, so the marks are checked on level 0 only.
  cell(0, 1, 3) = 1;  // another level does not matter
  counted(moveShapeXMinus(testBoard(), cube, consoleSink));
  EXPECT_EQ(cube.gridX, 1);
  EXPECT_EQ(cube.transform.m[12], 4.0f);
  EXPECT_EQ(movesReported, 1);
  EXPECT_EQ(occupiedAround(1, 0, 3), footprintCells(cube));
}

// The count is not reset inside the loops, so a report from one pass would also fail the passes
// after it.
TEST_F(MovesTest, SlidingAnUnknownShapeOnlySaysSo) {
  for (int kind : std::initializer_list<int>{SHAPE_OTHER, 5, -1})
    for (Slide slide : SLIDES) {
      clearGrid(testBoard().grid);
      ObjInstance p = makePiece(kind, 1, 3, 5, 3);
      const ObjInstance before = p;
      beginCapture();
      counted(slide(testBoard(), p, consoleSink));
      EXPECT_EQ(endCapture(), "*******************unknown shape************************") << kind;
      EXPECT_TRUE(sameRecord(p, before)) << kind;
      EXPECT_EQ(occupiedCount(), 0) << kind;
      EXPECT_EQ(movesReported, 0) << kind;
    }
}

// Each turn at every reference cell of the present footprint on an empty grid: it happens
// exactly when the cell is inside the new footprint's range.
TEST_F(MovesTest, TurnsStayOnTheBoard) {
  for (const TurnRow& row : turnRows()) {
    const RangeRow& from = rangeOf(row.kind, row.from);
    const RangeRow& to = rangeOf(row.kind, row.to);
    for (int x = 0; x < GRID_SIZE; ++x)
      for (int z = 0; z < GRID_SIZE; ++z) {
        if (!inRange(from, x, z)) continue;
        clearGrid(testBoard().grid);
        movesReported = 0;
        ObjInstance p = makePiece(row.kind, row.from, x, 2, z);
        markShape(testBoard().grid, p, 1, consoleSink);
        const ObjInstance before = p;
        const double turnBefore = modelTurn(p);
        counted((row.clockwise ? rotateShapeClockwise : rotateShapeAnticlockwise)(testBoard(), p,
                                                                                  consoleSink));
        std::string what = std::to_string(row.kind) + ": " + std::to_string(row.from) + " to " +
                           std::to_string(row.to) + " at " + std::to_string(x) + "," +
                           std::to_string(z);
        // A piece can fit at an edge as it stands and not fit once turned. The reference cell does
        // not shift to make room, so the turn is refused.
        if (!inRange(to, x, z)) {
          EXPECT_TRUE(sameRecord(p, before)) << what;
          EXPECT_EQ(movesReported, 0) << what;
          continue;
        }
        EXPECT_EQ(p.orientation, row.to) << what;
        EXPECT_EQ(p.gridX, x) << what;
        EXPECT_EQ(p.gridZ, z) << what;
        // The sign matters: a turn the wrong way reaches a different angle even when the
        // orientation field is right.
        EXPECT_NEAR(stepBetween(turnBefore, modelTurn(p)), row.degrees, 1e-3) << what;
        expectModelInStep(p, what);
        EXPECT_EQ(occupiedAround(x, 2, z), footprintCells(p)) << what;
        EXPECT_EQ(movesReported, 1) << what;
      }
  }
}

// With the piece marked, a single occupied cell on its level stops the turn exactly when it is
// one of the cells the turn enters.
TEST_F(MovesTest, ExactlyTheEnteredCellsBlockATurn) {
  for (const TurnRow& row : turnRows()) {
    const int x = 2, z = 2;  // inside every range
    for (int cx = 0; cx < GRID_SIZE; ++cx)
      for (int cz = 0; cz < GRID_SIZE; ++cz) {
        // Rebuilt for each cell, since a turn that succeeds moves the marks and changes the piece.
        clearGrid(testBoard().grid);
        movesReported = 0;
        ObjInstance p = makePiece(row.kind, row.from, x, 4, z);
        markShape(testBoard().grid, p, 1, consoleSink);
        // The piece's own cells are no obstacles, so there is nothing to test there.
        if (cell(cx, 4, cz)) continue;
        cell(cx, 4, cz) = 1;
        // Set in every pass, so a turn that looked one level down would be stopped where the table
        // says it is free.
        cell(cx, 3, cz) = 1;  // nor does the level below
        counted((row.clockwise ? rotateShapeClockwise : rotateShapeAnticlockwise)(testBoard(), p,
                                                                                  consoleSink));
        bool blocked = row.cells.count({cx - x, cz - z}) > 0;
        EXPECT_EQ(p.orientation, blocked ? row.from : row.to)
            << row.kind << ": " << row.from << " to " << row.to << " cell " << cx << "," << cz;
        EXPECT_EQ(movesReported, blocked ? 0 : 1);
      }
  }
}

// T and L go through all four orientations, so their steps add up to a full turn. The oblong has
// two and swings +90 then -90, for a net of 0.
TEST_F(MovesTest, FourQuarterTurnsComeBackToTheStart) {
  struct Case {
    int kind;
    bool clockwise;
    std::vector<int> orientations;
    double net;
  } cases[] = {
      {SHAPE_TSHAPE, true, {4, 3, 2, 1}, -360}, {SHAPE_TSHAPE, false, {2, 3, 4, 1}, +360},
      {SHAPE_LSHAPE, true, {4, 3, 2, 1}, -360}, {SHAPE_LSHAPE, false, {2, 3, 4, 1}, +360},
      {SHAPE_OBLONG, true, {2, 1, 2, 1}, 0},    {SHAPE_OBLONG, false, {2, 1, 2, 1}, 0},
  };
  for (const Case& c : cases) {
    clearGrid(testBoard().grid);
    ObjInstance p = makePiece(c.kind, 1, 2, 8, 2);
    markShape(testBoard().grid, p, 1, consoleSink);
    double net = 0;
    for (int want : c.orientations) {
      double before = modelTurn(p);
      counted((c.clockwise ? rotateShapeClockwise : rotateShapeAnticlockwise)(testBoard(), p,
                                                                              consoleSink));
      // Summed step by step, because the final angle equals the starting one and could not tell a
      // full turn from none.
      net += stepBetween(before, modelTurn(p));
      EXPECT_EQ(p.orientation, want) << c.kind;
      expectModelInStep(p, "turning kind " + std::to_string(c.kind));
    }
    EXPECT_NEAR(net, c.net, 1e-3) << c.kind;
    EXPECT_EQ(occupiedAround(2, 8, 2), footprintCells(p));
  }
}

// For a T or L outside 1 to 4 only the direction of the turn counts: clockwise lands on 4, from 0
// and from 7 alike, and anticlockwise lands on 1. The oblong goes to 1 from the values 0, 2 and 3
// used here and to 2 from 1. Each is still a single quarter turn of the model.
TEST_F(MovesTest, OddOrientationsTurnAsFromTheirNearestEnd) {
  struct Case {
    int kind, orientation;
    bool clockwise;
    int want;
    double degrees;
  } cases[] = {
      {SHAPE_TSHAPE, 0, true, 4, -90},  {SHAPE_TSHAPE, 5, false, 1, +90},
      {SHAPE_LSHAPE, 7, true, 4, -90},  {SHAPE_LSHAPE, -2, false, 1, +90},
      {SHAPE_OBLONG, 0, true, 1, -90},  {SHAPE_OBLONG, 3, false, 1, -90},
      {SHAPE_OBLONG, 2, false, 1, -90}, {SHAPE_OBLONG, 1, false, 2, +90},
  };
  for (const Case& c : cases) {
    clearGrid(testBoard().grid);
    movesReported = 0;
    ObjInstance p = makePiece(c.kind, c.orientation, 2, 3, 2);
    beginCapture();
    markShape(testBoard().grid, p, 1, consoleSink);
    double before = modelTurn(p);
    counted((c.clockwise ? rotateShapeClockwise : rotateShapeAnticlockwise)(testBoard(), p,
                                                                            consoleSink));
    endCapture();  // the odd L says "err" when marked; that is the grid's business
    EXPECT_EQ(p.orientation, c.want) << c.kind << "/" << c.orientation;
    EXPECT_NEAR(stepBetween(before, modelTurn(p)), c.degrees, 1e-3) << c.kind;
    // The turned piece has a listed orientation again, so its full footprint is expected even
    // though an odd T or L had only its reference cell marked.
    EXPECT_EQ(occupiedAround(2, 3, 2), footprintCells(p)) << c.kind << "/" << c.orientation;
    EXPECT_EQ(movesReported, 1);
  }
}

TEST_F(MovesTest, ShapesWithoutTurnsIgnoreBothOperations) {
  for (int kind : std::initializer_list<int>{SHAPE_CUBE, SHAPE_CROSS, SHAPE_OTHER, 5})
    for (bool clockwise : {true, false}) {
      clearGrid(testBoard().grid);
      ObjInstance p = makePiece(kind, 1, 3, 3, 3);
      markShape(testBoard().grid, p, 1, consoleSink);
      const ObjInstance before = p;
      // Compared with the marks found beforehand, so the unknown kinds need no footprint row.
      const OffsetSet marked = occupiedAround(3, 3, 3);
      beginCapture();
      counted((clockwise ? rotateShapeClockwise : rotateShapeAnticlockwise)(testBoard(), p,
                                                                            consoleSink));
      EXPECT_EQ(endCapture(), "") << kind;
      EXPECT_TRUE(sameRecord(p, before)) << kind;
      EXPECT_EQ(occupiedAround(3, 3, 3), marked) << kind;
      EXPECT_EQ(movesReported, 0) << kind;
    }
}

// A T or L outside 1 to 4 covers only its reference cell, so every other cell of the turned
// footprint is one it enters and must be free; otherwise two pieces would share a cell.
TEST_F(MovesTest, OddOrientationTurnTestsEveryCellItEnters) {
  struct Case {
    int kind;
    bool clockwise;
    OffsetSet entered;
  } cases[] = {
      {SHAPE_TSHAPE, true, {{0, -1}, {0, +1}, {-1, 0}}},   // into T 4
      {SHAPE_TSHAPE, false, {{+1, 0}, {0, +1}, {-1, 0}}},  // into T 1
      {SHAPE_LSHAPE, true, {{0, +1}, {-1, 0}, {-2, 0}}},   // into L 4
      {SHAPE_LSHAPE, false, {{+1, 0}, {0, +1}, {0, +2}}},  // into L 1
  };
  // One obstacle at a time, so a turn that skips any single entered cell is caught. From 2,2 the
  // farthest offsets reach x = 0 and z = 4, still on the board.
  for (const Case& c : cases)
    for (const Offset& o : c.entered) {
      clearGrid(testBoard().grid);
      movesReported = 0;
      ObjInstance p = makePiece(c.kind, 9, 2, 3, 2);
      cell(2 + o.first, 3, 2 + o.second) = 1;
      beginCapture();
      counted((c.clockwise ? rotateShapeClockwise : rotateShapeAnticlockwise)(testBoard(), p,
                                                                              consoleSink));
      // The turn itself says nothing about an odd orientation; only the slide's check does.
      EXPECT_EQ(endCapture(), "");
      EXPECT_EQ(p.orientation, 9) << c.kind << " blocked by " << o.first << "," << o.second;
      EXPECT_EQ(movesReported, 0);
    }
}

// A T or L outside 1 to 4 is one cell wide: its move check reports the orientation and lets it
// through, it is handed the three-quarter-turn vector, and the L's marking says "err".
TEST_F(MovesTest, OddOrientationSlidesReportAndMove) {
  // The expected text also fixes the order: the check's message comes first and the L's "err" from
  // marking follows it.
  struct Case {
    int kind, orientation;
    int slide;
    const char* text;
    float vx, vz;
    int x, z;
  } cases[] = {
      {SHAPE_TSHAPE, 0, 1, "\n\n bad orientation for T:0", 0, -4, 1, 0},
      {SHAPE_TSHAPE, 6, 2, "\n\n bad orientation for T:6", -4, 0, 0, 1},
      {SHAPE_LSHAPE, 5, 0, "/n/n bad orientation for L/n/nerr", 0, 4, 4, 5},
      {SHAPE_LSHAPE, -1, 3, "/n/n bad orientation for L/n/nerr", 4, 0, 5, 4},
  };
  for (const Case& c : cases) {
    clearGrid(testBoard().grid);
    movesReported = 0;
    ObjInstance p = makePiece(c.kind, c.orientation, c.x, 5, c.z);
    beginCapture();
    counted(SLIDES[c.slide](testBoard(), p, consoleSink));
    EXPECT_EQ(endCapture(), c.text) << c.kind << "/" << c.orientation;
    EXPECT_EQ(p.gridX, c.x + SLIDE_DX[c.slide]) << c.kind << "/" << c.orientation;
    EXPECT_EQ(p.gridZ, c.z + SLIDE_DZ[c.slide]) << c.kind << "/" << c.orientation;
    // The vector lies in the model's own axes, and here the model is unturned. For T 0 sliding X
    // plus, it is -4 along z, so m[14] drops by 4 while gridX grows by 1; on a model turned by
    // three quarters the same vector points along +x.
    EXPECT_EQ(p.transform.m[12], 4.0f * c.x + c.vx) << c.kind << "/" << c.orientation;
    EXPECT_EQ(p.transform.m[14], 4.0f * c.z + c.vz) << c.kind << "/" << c.orientation;
    EXPECT_EQ(occupiedAround(p.gridX, 5, p.gridZ), (OffsetSet{{0, 0}}));
    EXPECT_EQ(occupiedCount(), 1);
    EXPECT_EQ(movesReported, 1);

    // At the board's edge the one-cell range holds it.
    ObjInstance edge =
        makePiece(c.kind, c.orientation, c.slide == 0 ? 0 : 5, 5, c.slide == 2 ? 0 : 5);
    // Slide 0 starts at x = 0 and slide 2 at z = 0, the others at 5, so each aims off the board.
    // The empty text shows that the range stops the slide before the check can report the
    // orientation.
    beginCapture();
    counted(SLIDES[c.slide](testBoard(), edge, consoleSink));
    EXPECT_EQ(endCapture(), "");
    // Still 1 from the first slide, as the count was not reset in between.
    EXPECT_EQ(movesReported, 1);
  }
}
