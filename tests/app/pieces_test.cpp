// The difficulty table and the piece supply a new game deals.
#include "app/pieces.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/catalogue.h"
#include "app/game_state.h"
#include "board/grid.h"

namespace {

class PiecesTest : public testing::Test {
 protected:
  void SetUp() override {
    clearGrid();
    resetGameState();
    srand(1);
  }
};

TEST(DifficultyTest, EachSettingGivesItsStartLevelFallIntervalAndName) {
  struct Row {
    int difficulty;
    const char* name;
    int startLevel, fallInterval;
  };
  const Row rows[] = {{1, "Very Easy", 19, 2000}, {2, "Easy", 17, 1500}, {3, "Medium", 14, 1000},
                      {4, "Hard", 12, 750},       {5, "Very Hard", 10, 500}};
  for (const Row& row : rows) {
    EXPECT_EQ(startLevelFor(row.difficulty), row.startLevel) << row.difficulty;
    EXPECT_EQ(fallIntervalFor(row.difficulty), row.fallInterval) << row.difficulty;
    ASSERT_NE(findDifficulty(row.difficulty), nullptr);
    EXPECT_STREQ(findDifficulty(row.difficulty)->name, row.name);
  }
  for (int unknown : {0, 6, -1, 100}) {
    EXPECT_EQ(startLevelFor(unknown), 14) << unknown;
    EXPECT_EQ(fallIntervalFor(unknown), 500) << unknown;
    EXPECT_EQ(findDifficulty(unknown), nullptr);
  }
}

TEST_F(PiecesTest, NewGameTakesTheFallIntervalFromTheDifficulty) {
  for (int d : {1, 3, 5, 0}) {
    gameState.difficulty = d;
    newGame();
    EXPECT_EQ(gameState.fallInterval, fallIntervalFor(d)) << d;
  }
}

TEST_F(PiecesTest, AFreshSupplyStartsEveryPieceUnturnedAtTheStartCell) {
  gameState.startLevel = 12;
  newGame();
  for (int k = 0; k < MAXOBJECTS; ++k) {
    const ObjInstance& p = pieces[k];
    EXPECT_EQ(p.level, 12) << k;
    EXPECT_EQ(p.gridX, 3) << k;
    EXPECT_EQ(p.gridZ, 3) << k;
    EXPECT_EQ(p.orientation, 1) << k;
    EXPECT_EQ(p.active, 1) << k;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(p.transform.m[i], i % 5 == 0 ? 1.0f : 0.0f) << k;
    ASSERT_GE(p.kind, SHAPE_CUBE);
    ASSERT_LE(p.kind, SHAPE_LSHAPE);
    // Pieces share the shape's model records; nothing is copied.
    EXPECT_EQ(p.geometry, &shapeModels[p.kind].geometry) << k;
    EXPECT_EQ(p.material, &shapeModels[p.kind].material) << k;
  }
}

TEST_F(PiecesTest, EachPieceFollowsOneDrawOfTheGenerator) {
  // Draw 1 oblong, 2 cross, 3 tshape, 4 lshape, 5 cube.
  struct Expected {
    const char* name;
    int kind;
  };
  const Expected byDraw[] = {{"oblong", SHAPE_OBLONG}, {"cross", SHAPE_CROSS},
                             {"tshape", SHAPE_TSHAPE}, {"lshape", SHAPE_LSHAPE},
                             {"cube", SHAPE_CUBE}};
  srand(1);
  std::vector<int> draws;
  for (int k = 0; k < MAXOBJECTS; ++k) draws.push_back(rand() % 5 + 1);
  srand(1);
  newGame();
  for (int k = 0; k < MAXOBJECTS; ++k) {
    const Expected& e = byDraw[draws[k] - 1];
    EXPECT_STREQ(pieces[k].name, e.name) << k;
    EXPECT_EQ(pieces[k].kind, e.kind) << k;
  }
  // The deal uses exactly one draw per piece.
  int next = rand();
  srand(1);
  for (int k = 0; k < MAXOBJECTS; ++k) rand();
  EXPECT_EQ(next, rand());
}

std::vector<int> kindsOfThirdDeal() {
  // Start-up, the player-mode menu and the game each deal a supply.
  srand(1);
  newGame();
  std::vector<int> first;
  for (const ObjInstance& p : pieces) first.push_back(p.kind);
  newGame();
  newGame();
  std::vector<int> third;
  for (const ObjInstance& p : pieces) third.push_back(p.kind);
  EXPECT_NE(first, third);
  return third;
}

TEST_F(PiecesTest, TheSamePathToAGameDealsTheSamePieces) {
  std::vector<int> once = kindsOfThirdDeal();
  EXPECT_EQ(kindsOfThirdDeal(), once);
}

TEST_F(PiecesTest, NewGameResetsTheGameAndLeavesTheRestAlone) {
  gameState.gameTime = 120;
  gameState.score = 70;
  gameState.timeLeft = 3;
  gameState.weather = WEATHER_WINDY;
  gameState.currentPiece = 40;
  gameState.topLevel = 6;
  gameState.topPiece = 33;
  std::strcpy(gameState.typedInitials, "XYZ");
  gameState.screen = SCREEN_GAME;
  gameState.running = -1;
  gameState.startLevel = 17;
  gameState.camTurn = 30;
  gameState.turnSteps = 3;
  gameState.round = 2;
  gameState.targetScore = 300;
  gameState.totalScore = 450;
  gameState.scorePanel = 4;
  occupancyGrid[gridIndex(2, 5, 1)] = 1;

  newGame();

  EXPECT_EQ(gameState.score, 0);
  EXPECT_EQ(gameState.timeLeft, 120);
  EXPECT_EQ(gameState.weather, WEATHER_SUNNY);
  EXPECT_EQ(gameState.currentPiece, 0);
  EXPECT_EQ(gameState.topLevel, 0);
  EXPECT_EQ(gameState.topPiece, 0);
  EXPECT_STREQ(gameState.typedInitials, "AAA");
  for (int i = 0; i < GRID_CELLS; ++i) ASSERT_EQ(occupancyGrid[i], 0) << i;

  EXPECT_EQ(gameState.screen, SCREEN_GAME);
  EXPECT_EQ(gameState.running, -1);
  EXPECT_EQ(gameState.startLevel, 17);
  EXPECT_EQ(gameState.camTurn, 30);
  EXPECT_EQ(gameState.turnSteps, 3);
  EXPECT_EQ(gameState.round, 2);
  EXPECT_EQ(gameState.targetScore, 300);
  EXPECT_EQ(gameState.totalScore, 450);
  EXPECT_EQ(gameState.scorePanel, 4);
  EXPECT_EQ(pieces[0].level, 17);
}

}  // namespace

namespace {

// A stack that has reached the start level: every start cell of the next piece's footprint
// at (3, startLevel, 3) is held by landed pieces.
class BlockedEntryTest : public PiecesTest {
 protected:
  void SetUp() override {
    PiecesTest::SetUp();
    gameState.startLevel = 10;
    newGame();
    gameState.running = 1;
    ObjInstance& next = pieces[1];
    for (int x = 0; x < GRID_SIZE; ++x)
      for (int z = 0; z < GRID_SIZE; ++z) occupancyGrid[gridIndex(x, next.level, z)] = 1;
    // The active piece rests just above the full level, already marked as the game view does.
    pieces[0].level = next.level + 1;
    markShape(pieces[0], 1);
    std::memcpy(before, occupancyGrid, sizeof before);
  }
  unsigned char before[GRID_CELLS];
};

TEST_F(BlockedEntryTest, ALandingThatHandsOverToABlockedEntryEndsThePlay) {
  ASSERT_TRUE(hasActivePiece());
  dropActivePiece();
  EXPECT_EQ(gameState.currentPiece, 1);
  EXPECT_EQ(gameState.score, 10);
  EXPECT_EQ(gameState.entryBlocked, 1);
  EXPECT_FALSE(hasActivePiece());
  // Nothing the newcomer could do has touched the cells the landed pieces hold.
  EXPECT_EQ(std::memcmp(before, occupancyGrid, sizeof before), 0);
}

TEST_F(BlockedEntryTest, AnEntryWithRoomLeavesThePlayGoing) {
  ObjInstance& next = pieces[1];
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int z = 0; z < GRID_SIZE; ++z) occupancyGrid[gridIndex(x, next.level, z)] = 0;
  dropActivePiece();  // no support below any more: it falls one level instead of landing
  EXPECT_EQ(gameState.currentPiece, 0);
  EXPECT_EQ(gameState.entryBlocked, -1);
  gameState.entryBlocked = 1;
  newGame();
  EXPECT_EQ(gameState.entryBlocked, -1) << "a new game clears the flag";
  EXPECT_TRUE(hasActivePiece());
}

}  // namespace

namespace {

TEST_F(PiecesTest, APieceDroppedBeforeItsFirstFrameLandsHoldingItsCells) {
  // Pieces that enter on the floor land at their first drop, before any frame marked them.
  gameState.startLevel = 0;
  newGame();
  gameState.running = 1;
  dropActivePiece();
  ASSERT_EQ(gameState.currentPiece, 1);
  EXPECT_EQ(shapeHasRoom(pieces[0]), 0) << "the landed piece holds its cells";
  // The next one finds its start cell taken, so it never enters.
  EXPECT_EQ(gameState.entryBlocked, 1);
}

}  // namespace
