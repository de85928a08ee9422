// Long random games on a board with pieces already landed: whatever the slides, turns and
// fall steps do, no two pieces share a cell, nothing is marked off the board or left marked
// behind, and every model stands where its grid fields say.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

#include "board/falling.h"
#include "board/moves.h"
#include "tests/board/board_tables.h"

namespace {

// Models carry no translation at this cell and the board's start level. The placing helper and the
// invariant check both measure from here, so a change must reach both, and also the cell where the
// play loop enters new pieces.
const int START_X = 3, START_Z = 3;

OffsetSet cellsOf(const ObjInstance& p) {
  // The piece's own cell is inserted in case the row lists only its neighbours; in a set a repeat
  // does no harm. Without a matching row the test is marked failed and the empty set makes the
  // piece cover nothing.
  for (const FootprintRow& row : footprintRows())
    if (row.kind == p.kind && row.orientation == p.orientation) {
      OffsetSet s = row.offsets;
      s.insert({0, 0});
      return s;
    }
  ADD_FAILURE() << "piece of kind " << p.kind << " in orientation " << p.orientation;
  return {};
}

// Orientations run from 1: two for the oblong, four for the T and L shapes, one for the rest. The
// single-orientation kinds use no draw, so changing this shifts every later choice of a seed.
int regularOrientation(int kind, std::mt19937& rng) {
  if (kind == SHAPE_OBLONG) return 1 + static_cast<int>(rng() % 2);
  if (kind == SHAPE_TSHAPE || kind == SHAPE_LSHAPE) return 1 + static_cast<int>(rng() % 4);
  return 1;
}

// A piece placed as if it had started at the start cell and been moved there.
ObjInstance placed(int kind, int orientation, int x, int level, int z) {
  ObjInstance p;
  initInstance(p, nameOfKind(kind), nullptr, nullptr);
  p.orientation = orientation;
  p.gridX = x;
  p.level = level;
  p.gridZ = z;
  // Reads the board's start level, which must be set first. With start level 10, a piece at x 5,
  // level 4 gets 8 in x and -24 in height.
  offsetInstance(p, 4.0f * (x - START_X), 4.0f * (level - testBoard().startLevel),
                 4.0f * (z - START_Z));
  turnInstanceY(p, 90.0f * (orientation - 1));
  return p;
}

bool cellsFree(const ObjInstance& p) {
  for (const Offset& o : cellsOf(p)) {
    int x = p.gridX + o.first, z = p.gridZ + o.second;
    // The bounds come before the lookup because cell() checks nothing: x 0, z 6 would read the
    // byte of x 1, z 0. The level is not checked, so callers must pass a valid one.
    if (x < 0 || x >= GRID_SIZE || z < 0 || z >= GRID_SIZE || cell(x, p.level, z)) return false;
  }
  return true;
}

// Checks every invariant; returns false after the first broken one so a failure stays short.
bool invariantsHold(const std::vector<ObjInstance>& pieces, const std::string& where) {
  int cover[GRID_CELLS] = {};
  for (size_t i = 0; i < pieces.size(); ++i) {
    const ObjInstance& p = pieces[i];
    for (const Offset& o : cellsOf(p)) {
      int x = p.gridX + o.first, z = p.gridZ + o.second;
      bool on = x >= 0 && x < GRID_SIZE && z >= 0 && z < GRID_SIZE && p.level >= 0 &&
                p.level < GRID_LEVELS;
      // Must come before the count below, which would otherwise index outside the array.
      if (!on) {
        ADD_FAILURE() << where << ": piece " << i << " covers " << x << "," << p.level << "," << z
                      << ", off the board";
        return false;
      }
      if (++cover[gridIndex(testBoard().grid, x, p.level, z)] > 1) {
        ADD_FAILURE() << where << ": two pieces cover " << x << "," << p.level << "," << z;
        return false;
      }
    }
    const float* m = p.transform.m;
    // Orientation 2 is a quarter turn, so m[0], m[2] and m[8] should be 0, -1 and 1. The first
    // three values compared are the translation, which gets the looser tolerance.
    double a = (p.orientation - 1) * M_PI / 2;
    double want[6] = {4.0 * (p.gridX - START_X),
                      4.0 * (p.level - testBoard().startLevel),
                      4.0 * (p.gridZ - START_Z),
                      std::cos(a),
                      -std::sin(a),
                      std::sin(a)};
    double got[6] = {m[12], m[13], m[14], m[0], m[2], m[8]};
    for (int k = 0; k < 6; ++k)
      if (std::fabs(got[k] - want[k]) > (k < 3 ? 1e-3 : 1e-4)) {
        ADD_FAILURE() << where << ": piece " << i << " at " << p.gridX << "," << p.level << ","
                      << p.gridZ << " orientation " << p.orientation << ": model value " << k
                      << " is " << got[k] << ", not " << want[k];
        return false;
      }
  }
  // Works in both directions: a covered cell must hold exactly 1, and a cell no piece covers must
  // hold 0, which catches marks left behind by a move.
  for (int i = 0; i < GRID_CELLS; ++i)
    if (testBoard().grid.cells[i] != (cover[i] ? 1 : 0)) {
      ADD_FAILURE() << where << ": grid byte " << i << " is " << int(testBoard().grid.cells[i])
                    << " but " << cover[i] << " pieces cover it";
      return false;
    }
  return true;
}

}  // namespace

// The inherited set-up runs once for the whole test, so the loop over seeds has to reset the board
// itself.
class BoardPropertyTest : public BoardTest {};

TEST_F(BoardPropertyTest, RandomPlayKeepsTheBoardConsistent) {
  const int startLevels[] = {19, 17, 14, 12, 10};
  int slidesDone = 0, turnsDone = 0, landings = 0, skidsTried = 0;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::mt19937 rng(seed);
    // Two generators: rng makes the test's own choices, while rand() is seeded for code that draws
    // from it, so a failing seed can be replayed.
    std::srand(seed);
    clearGrid(testBoard().grid);
    testBoard() = Board{};
    // Has to follow the assignment of a fresh Board, which would overwrite it. Seed 1 starts at
    // level 17, seed 5 at 19.
    testBoard().startLevel = startLevels[seed % 5];

    std::vector<ObjInstance> pieces;
    int landed = static_cast<int>(rng() % 16);
    // Overlapping candidates are dropped, so the limit on tries ends the loop even if fewer pieces
    // than wanted fit.
    for (int tries = 0; tries < 200 && static_cast<int>(pieces.size()) < landed; ++tries) {
      int kind = static_cast<int>(rng() % 5);
      int o = regularOrientation(kind, rng);
      const RangeRow& r = rangeOf(kind, o);
      int x = r.xLow + static_cast<int>(rng() % (r.xHigh - r.xLow + 1));
      int z = r.zLow + static_cast<int>(rng() % (r.zHigh - r.zLow + 1));
      // Levels 0 to 6 stay below the lowest start level, 10, so the first active piece always
      // finds its cells free.
      ObjInstance p = placed(kind, o, x, static_cast<int>(rng() % 7), z);
      if (!cellsFree(p)) continue;
      markShape(testBoard().grid, p, 1, consoleSink);
      pieces.push_back(p);
    }

    auto newActive = [&]() {
      ObjInstance p =
          placed(static_cast<int>(rng() % 5), 1, START_X, testBoard().startLevel, START_Z);
      if (!cellsFree(p)) return false;
      markShape(testBoard().grid, p, 1,
                consoleSink);  // the game view marks a fresh piece at its first frame
      // May reallocate the vector, so a reference to an earlier piece must not be used after this
      // call.
      pieces.push_back(p);
      return true;
    };
    ASSERT_TRUE(newActive());
    ASSERT_TRUE(invariantsHold(pieces, "seed " + std::to_string(seed) + " set-up"));

    int score = 0;
    for (int step = 0; step < 1500; ++step) {
      ObjInstance& active = pieces.back();
      const ObjInstance before = active;
      const int landedBefore = testBoard().currentPiece;
      // Of nine values, four slide, two turn and the remaining three drop, so about a third of the
      // steps are drops.
      int op = static_cast<int>(rng() % 9);
      switch (op) {
        case 0:
          counted(moveShapeXMinus(testBoard(), active, consoleSink));
          break;
        case 1:
          counted(moveShapeXPlus(testBoard(), active, consoleSink));
          break;
        case 2:
          counted(moveShapeZMinus(testBoard(), active, consoleSink));
          break;
        case 3:
          counted(moveShapeZPlus(testBoard(), active, consoleSink));
          break;
        case 4:
          counted(rotateShapeClockwise(testBoard(), active, consoleSink));
          break;
        case 5:
          counted(rotateShapeAnticlockwise(testBoard(), active, consoleSink));
          break;
        default: {
          int weather = rng() % 2 ? WEATHER_ICY : WEATHER_SUNNY;
          // Counts drops made in icy weather, whether or not the piece then skidded.
          skidsTried += weather == WEATHER_ICY;
          score = dropStep(active, score, weather);
        }
      }
      // Limited to slide operations because a skid during a drop can change the cell too; a
      // blocked slide leaves it unchanged and is not counted.
      if (op < 4 && (active.gridX != before.gridX || active.gridZ != before.gridZ)) ++slidesDone;
      if (op >= 4 && op < 6 && active.orientation != before.orientation) ++turnsDone;
      std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
      ASSERT_TRUE(invariantsHold(pieces, where));
      // Each landing is worth 10 points and advances the piece index by one, so after 7 landings
      // the score must be 70.
      ASSERT_EQ(score, 10 * testBoard().currentPiece) << where;
      if (testBoard().currentPiece != landedBefore) {
        ++landings;
        // The next piece enters at the start cell; a tower that reaches it ends the game.
        if (!newActive()) break;
      }
    }
  }
  // These floors guard against an empty pass: if pieces hardly moved or landed, the invariants
  // would hold without having been tested.
  EXPECT_GT(slidesDone, 1000);
  EXPECT_GT(turnsDone, 500);
  EXPECT_GT(landings, 100);
  EXPECT_GT(skidsTried, 100);
}
