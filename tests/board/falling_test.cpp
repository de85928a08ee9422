#include "board/falling.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "board/move_checks.h"
#include "tests/board/board_tables.h"

namespace {

// A seed whose first draw of randomRange(4) is `wanted`.
unsigned seedDrawing(int wanted) {
  for (unsigned seed = 1; seed < 1000; ++seed) {
    std::srand(seed);
    if (std::rand() % 4 + 1 == wanted) {
      std::srand(seed);
      return seed;
    }
  }
  ADD_FAILURE() << "no seed draws " << wanted;
  return 1;
}

// Where each draw of the ice sends the piece: 1 toward lower x, 2 higher x, 3 higher z,
// 4 lower z.
const int SKID_DX[5] = {0, -1, +1, 0, 0};
const int SKID_DZ[5] = {0, 0, 0, +1, -1};

}  // namespace

class FallingTest : public BoardTest {};

TEST_F(FallingTest, RandomRangeIsRandModuloNPlusOne) {
  for (int n : {1, 4, 5, 7}) {
    std::srand(42);
    std::vector<int> raw;
    for (int i = 0; i < 50; ++i) raw.push_back(std::rand());
    std::srand(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(randomRange(n), raw[i] % n + 1) << n;
  }
  std::srand(1);
  bool seen[5] = {};
  for (int i = 0; i < 400; ++i) {
    int r = randomRange(4);
    ASSERT_GE(r, 1);
    ASSERT_LE(r, 4);
    seen[r] = true;
  }
  EXPECT_TRUE(seen[1] && seen[2] && seen[3] && seen[4]);
}

// The generator is never seeded, so a run draws what the default seed 1 gives, every time.
TEST_F(FallingTest, RandomRangeNeverReseeds) {
  std::srand(1);
  int first = std::rand(), second = std::rand();
  std::srand(1);
  EXPECT_EQ(randomRange(1000000), first % 1000000 + 1);
  EXPECT_EQ(std::rand(), second);
}

TEST_F(FallingTest, FloorLandsAtOnceWithoutMovingOrDrawing) {
  testBoard().currentPiece = 7;
  testBoard().topLevel = 4;
  testBoard().topPiece = 3;
  ObjInstance p = makePiece(SHAPE_TSHAPE, 2, 3, 0, 3);
  markShape(testBoard().grid, p, 1, consoleSink);
  const Matrix4 before = p.transform;
  std::srand(1);
  int first = std::rand();
  std::srand(1);
  EXPECT_EQ(dropStep(p, 120, WEATHER_SUNNY), 130);
  EXPECT_EQ(testBoard().currentPiece, 8);
  EXPECT_EQ(testBoard().topLevel, 4);
  EXPECT_EQ(testBoard().topPiece, 3);
  EXPECT_EQ(p.level, 0);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(p.transform.m[k], before.m[k]);
  EXPECT_EQ(std::rand(), first) << "sunny weather draws nothing";
}

TEST_F(FallingTest, FreePieceDescendsOneLevelInEveryOrientation) {
  for (const NamedFootprint& f : namedFootprints()) {
    clearGrid(testBoard().grid);
    movesReported = 0;
    testBoard().currentPiece = 2;
    ObjInstance p = makePiece(f.kind, f.orientation, 3, 5, 3);
    markShape(testBoard().grid, p, 1, consoleSink);
    const float tx = p.transform.m[12], tz = p.transform.m[14];
    std::srand(1);
    const int firstDraw = std::rand();
    std::srand(1);
    EXPECT_EQ(dropStep(p, 50, WEATHER_ICY), 50) << f.name;
    EXPECT_EQ(std::rand(), firstDraw) << f.name << ": a free fall draws nothing, ice or not";
    EXPECT_EQ(p.level, 4) << f.name;
    EXPECT_EQ(p.transform.m[12], tx) << f.name;
    EXPECT_FLOAT_EQ(p.transform.m[13], 16.0f) << f.name;
    EXPECT_EQ(p.transform.m[14], tz) << f.name;
    EXPECT_EQ(occupiedAround(3, 5, 3), OffsetSet{}) << f.name;
    EXPECT_EQ(occupiedAround(3, 4, 3), asSet(FOOTPRINTS[f.id].cells)) << f.name;
    EXPECT_EQ(testBoard().currentPiece, 2) << f.name;
    EXPECT_EQ(movesReported, 1) << f.name;
  }
}

TEST_F(FallingTest, BlockedPieceLandsAndMayBecomeTheTop) {
  struct Case {
    int topLevel;
    bool becomesTop;
  } cases[] = {{3, true}, {2, true}, {0, true}, {4, false}, {9, false}};
  for (const Case& c : cases) {
    clearGrid(testBoard().grid);
    movesReported = 0;
    testBoard().currentPiece = 11;
    testBoard().topLevel = c.topLevel;
    testBoard().topPiece = 5;
    ObjInstance p = makePiece(SHAPE_CROSS, 1, 3, 3, 3);
    markShape(testBoard().grid, p, 1, consoleSink);
    cell(4, 2, 3) = 1;  // under one arm
    EXPECT_EQ(dropStep(p, 70, WEATHER_SUNNY), 80) << c.topLevel;
    EXPECT_EQ(p.level, 3);
    EXPECT_EQ(testBoard().currentPiece, 12);
    EXPECT_EQ(testBoard().topLevel, c.becomesTop ? 3 : c.topLevel);
    EXPECT_EQ(testBoard().topPiece, c.becomesTop ? 11 : 5);
    EXPECT_EQ(occupiedAround(3, 3, 3), asSet(FOOTPRINTS[FOOT_CROSS].cells));
  }
}

// Each draw of the ice slides a cube on the floor its own way, and it lands in the same step.
TEST_F(FallingTest, IceOnTheFloorSkidsThenLands) {
  for (int r = 1; r <= 4; ++r) {
    clearGrid(testBoard().grid);
    testBoard().currentPiece = 0;
    ObjInstance p = makePiece(SHAPE_CUBE, 1, 3, 0, 3);
    markShape(testBoard().grid, p, 1, consoleSink);
    seedDrawing(r);
    EXPECT_EQ(dropStep(p, 0, WEATHER_ICY), 10) << r;
    EXPECT_EQ(p.gridX, 3 + SKID_DX[r]) << r;
    EXPECT_EQ(p.gridZ, 3 + SKID_DZ[r]) << r;
    EXPECT_EQ(p.transform.m[12], 4.0f * p.gridX) << r;
    EXPECT_EQ(p.transform.m[14], 4.0f * p.gridZ) << r;
    EXPECT_EQ(testBoard().currentPiece, 1) << r;
    EXPECT_EQ(testBoard().topLevel, 0) << r;
    EXPECT_EQ(occupiedAround(p.gridX, 0, p.gridZ), asSet(FOOTPRINTS[FOOT_CUBE].cells)) << r;
  }
}

// A cube resting on a single cell under its trailing corner skids off it and falls on, while
// the top record already names it at the level it left.
TEST_F(FallingTest, IceCarriesAPieceOffItsSupport) {
  for (int r = 1; r <= 4; ++r) {
    clearGrid(testBoard().grid);
    testBoard().currentPiece = 6;
    testBoard().topLevel = 2;
    testBoard().topPiece = 1;
    ObjInstance p = makePiece(SHAPE_CUBE, 1, 3, 5, 3);
    markShape(testBoard().grid, p, 1, consoleSink);
    // The cube covers x 2-3, z 2-3; the support sits under the cell the skid leaves behind.
    int sx = SKID_DX[r] < 0 ? 3 : SKID_DX[r] > 0 ? 2 : 3;
    int sz = SKID_DZ[r] < 0 ? 3 : SKID_DZ[r] > 0 ? 2 : 3;
    cell(sx, 4, sz) = 1;
    seedDrawing(r);
    EXPECT_EQ(dropStep(p, 40, WEATHER_ICY), 40) << r;
    EXPECT_EQ(p.level, 4) << r;
    EXPECT_EQ(p.gridX, 3 + SKID_DX[r]) << r;
    EXPECT_EQ(p.gridZ, 3 + SKID_DZ[r]) << r;
    EXPECT_FLOAT_EQ(p.transform.m[13], 16.0f) << r;
    EXPECT_EQ(testBoard().currentPiece, 6) << r;
    EXPECT_EQ(testBoard().topLevel, 5) << r;
    EXPECT_EQ(testBoard().topPiece, 6) << r;
    EXPECT_EQ(occupiedAround(p.gridX, 4, p.gridZ),
              OffsetSet({{-1, -1}, {-1, 0}, {0, -1}, {0, 0}, {sx - p.gridX, sz - p.gridZ}}))
        << r;
    EXPECT_EQ(occupiedCount(), 5) << r;
  }
}

// A skid that is refused, by the board's edge or by a neighbour, leaves the piece to land.
TEST_F(FallingTest, RefusedSkidLandsWhereItWas) {
  for (int r = 1; r <= 4; ++r)
    for (bool byEdge : {true, false}) {
      clearGrid(testBoard().grid);
      testBoard().currentPiece = 3;
      // At the edge the skid points off the board; inside, a neighbour fills its way.
      int x = byEdge ? (SKID_DX[r] < 0 ? 1 : SKID_DX[r] > 0 ? 5 : 3) : 3;
      int z = byEdge ? (SKID_DZ[r] < 0 ? 1 : SKID_DZ[r] > 0 ? 5 : 3) : 3;
      ObjInstance p = makePiece(SHAPE_CUBE, 1, x, 2, z);
      markShape(testBoard().grid, p, 1, consoleSink);
      cell(x, 1, z) = 1;  // the support
      if (!byEdge)
        cell(SKID_DX[r] < 0 ? x - 2 : x + SKID_DX[r], 2, SKID_DZ[r] < 0 ? z - 2 : z + SKID_DZ[r]) =
            1;
      const Matrix4 before = p.transform;
      seedDrawing(r);
      EXPECT_EQ(dropStep(p, 0, WEATHER_ICY), 10) << r << " edge " << byEdge;
      EXPECT_EQ(p.gridX, x);
      EXPECT_EQ(p.gridZ, z);
      EXPECT_EQ(p.level, 2);
      for (int k = 0; k < 16; ++k) EXPECT_EQ(p.transform.m[k], before.m[k]);
      EXPECT_EQ(testBoard().currentPiece, 4);
      EXPECT_EQ(testBoard().topLevel, 2);
      EXPECT_EQ(testBoard().topPiece, 3);
    }
}

// Ice that slides a piece off one support onto another still lands it, in the new place.
TEST_F(FallingTest, SkidOntoAnotherSupportLands) {
  seedDrawing(2);                                       // toward higher x
  ObjInstance p = makePiece(SHAPE_OBLONG, 1, 1, 6, 3);  // x 0-3
  markShape(testBoard().grid, p, 1, consoleSink);
  cell(0, 5, 3) = 1;  // under the near end, left behind by the skid
  cell(4, 5, 3) = 1;  // under the far end once it has moved to x 1-4
  testBoard().currentPiece = 9;
  EXPECT_EQ(dropStep(p, 30, WEATHER_ICY), 40);
  EXPECT_EQ(p.gridX, 2);
  EXPECT_EQ(p.level, 6);
  EXPECT_EQ(testBoard().currentPiece, 10);
  EXPECT_EQ(testBoard().topLevel, 6);
  EXPECT_EQ(testBoard().topPiece, 9);
}
