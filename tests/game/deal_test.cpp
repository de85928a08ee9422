// The difficulty table, the piece supply a new game deals and a drop's hand-over to the next
// piece.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "board/falling.h"
#include "board/grid.h"
#include "game/difficulty.h"
#include "game/player.h"
#include "models/catalogue.h"

namespace {

// What a new game of one player deals into, with the settings it reads.
struct DealWorld {
  Match match;
  Player player;
  int gameTime = 240;
  int difficulty = 3;
};
DealWorld world;

void newGame() { newBoardGame(world.match, world.player, world.gameTime, world.difficulty); }

class PiecesTest : public testing::Test {
 protected:
  void SetUp() override {
    world = DealWorld{};
    srand(1);
  }
};

TEST(DifficultyTest, EachSettingGivesItsStartLevelFallIntervalAndName) {
  struct Row {
    int difficulty;
    const char* name;
    int startLevel, fallInterval;
  };
  const Row rows[] = {{1, "Very Easy", 19, 2000},
                      {2, "Easy", 17, 1500},
                      {3, "Medium", 14, 1000},
                      {4, "Hard", 12, 750},
                      {5, "Very Hard", 10, 500}};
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
    world.difficulty = d;
    newGame();
    EXPECT_EQ(world.player.board.fallInterval, fallIntervalFor(d)) << d;
  }
}

TEST_F(PiecesTest, AFreshSupplyStartsEveryPieceUnturnedAtTheStartCell) {
  world.player.board.startLevel = 12;
  newGame();
  for (int k = 0; k < MAXOBJECTS; ++k) {
    const ObjInstance& p = world.player.board.pieces[k];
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
  const Expected byDraw[] = {{"oblong", SHAPE_OBLONG},
                             {"cross", SHAPE_CROSS},
                             {"tshape", SHAPE_TSHAPE},
                             {"lshape", SHAPE_LSHAPE},
                             {"cube", SHAPE_CUBE}};
  srand(1);
  std::vector<int> draws;
  for (int k = 0; k < MAXOBJECTS; ++k) draws.push_back(rand() % 5 + 1);
  srand(1);
  newGame();
  for (int k = 0; k < MAXOBJECTS; ++k) {
    const Expected& e = byDraw[draws[k] - 1];
    EXPECT_STREQ(world.player.board.pieces[k].name, e.name) << k;
    EXPECT_EQ(world.player.board.pieces[k].kind, e.kind) << k;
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
  for (const ObjInstance& p : world.player.board.pieces) first.push_back(p.kind);
  newGame();
  newGame();
  std::vector<int> third;
  for (const ObjInstance& p : world.player.board.pieces) third.push_back(p.kind);
  EXPECT_NE(first, third);
  return third;
}

TEST_F(PiecesTest, TheSamePathToAGameDealsTheSamePieces) {
  std::vector<int> once = kindsOfThirdDeal();
  EXPECT_EQ(kindsOfThirdDeal(), once);
}

}  // namespace

namespace {

// A stack that has reached the start level: every start cell of the next piece's footprint
// at (3, startLevel, 3) is held by landed pieces.
class BlockedEntryTest : public PiecesTest {
 protected:
  void SetUp() override {
    PiecesTest::SetUp();
    world.player.board.startLevel = 10;
    newGame();
    world.match.running = 1;
    ObjInstance& next = world.player.board.pieces[1];
    for (int x = 0; x < GRID_SIZE; ++x)
      for (int z = 0; z < GRID_SIZE; ++z) gridCell(world.player.board.grid, x, next.level, z) = 1;
    // The active piece rests just above the full level, already marked as the game view does.
    world.player.board.pieces[0].level = next.level + 1;
    markShape(world.player.board.grid, world.player.board.pieces[0], 1, consoleSink);
    std::memcpy(before, world.player.board.grid.cells, sizeof before);
  }
  unsigned char before[GRID_CELLS];
};

TEST_F(BlockedEntryTest, ALandingThatHandsOverToABlockedEntryEndsThePlay) {
  ASSERT_TRUE(hasActivePiece(world.player.board));
  dropActivePiece(world.player.board, false, consoleSink);
  EXPECT_EQ(world.player.board.currentPiece, 1);
  EXPECT_EQ(world.player.board.score, 10);
  EXPECT_EQ(world.player.board.entryBlocked, 1);
  EXPECT_FALSE(hasActivePiece(world.player.board));
  // Nothing the newcomer could do has touched the cells the landed pieces hold.
  EXPECT_EQ(std::memcmp(before, world.player.board.grid.cells, sizeof before), 0);
}

TEST_F(BlockedEntryTest, AnEntryWithRoomLeavesThePlayGoing) {
  ObjInstance& next = world.player.board.pieces[1];
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int z = 0; z < GRID_SIZE; ++z) gridCell(world.player.board.grid, x, next.level, z) = 0;
  dropActivePiece(world.player.board, false,
                  consoleSink);  // no support below any more: it falls one level instead of landing
  EXPECT_EQ(world.player.board.currentPiece, 0);
  EXPECT_EQ(world.player.board.entryBlocked, -1);
  world.player.board.entryBlocked = 1;
  newGame();
  EXPECT_EQ(world.player.board.entryBlocked, -1) << "a new game clears the flag";
  EXPECT_TRUE(hasActivePiece(world.player.board));
}

}  // namespace

namespace {

TEST_F(PiecesTest, APieceDroppedBeforeItsFirstFrameLandsHoldingItsCells) {
  // Pieces that enter on the floor land at their first drop, before any frame marked them.
  world.player.board.startLevel = 0;
  newGame();
  world.match.running = 1;
  dropActivePiece(world.player.board, false, consoleSink);
  ASSERT_EQ(world.player.board.currentPiece, 1);
  EXPECT_EQ(shapeHasRoom(world.player.board.grid, world.player.board.pieces[0]), 0)
      << "the landed piece holds its cells";
  // The next one finds its start cell taken, so it never enters.
  EXPECT_EQ(world.player.board.entryBlocked, 1);
}

}  // namespace
