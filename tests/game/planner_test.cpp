// The planner: its reaches follow the player's own commands (tucks under overhangs included),
// no path or landing meets the top rows, the features count what they say, and nothing after
// the active piece changes a choice.
#include "game/planner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "board/footprints.h"
#include "board/move_checks.h"
#include "game/headless_game.h"
#include "models/catalogue.h"

namespace {

Placement found[MAX_PLACEMENTS];

// A board holding one active piece of `kind` at (x, z, level), the grid empty.
Board boardWith(ShapeKind kind, int x, int z, int level) {
  Board board;
  for (ObjInstance& piece : board.pieces) {
    piece = ObjInstance{};
    piece.kind = SHAPE_CUBE;
    piece.orientation = 1;
    piece.active = 1;
    piece.level = level;
  }
  ObjInstance& piece = board.pieces[0];
  piece.kind = kind;
  piece.gridX = x;
  piece.gridZ = z;
  piece.level = level;
  markShape(board.grid, piece, 1, nullptr);
  return board;
}

void fillLevel(Board& board, int level) {
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int z = 0; z < GRID_SIZE; ++z) gridCell(board.grid, x, level, z) = 1;
}

// A game some way in, from the headless game's seeded deal.
Board midGame(uint64_t seed, int pieces) {
  static HeadlessGame game;
  HeadlessConfig config;
  config.seed = seed;
  startHeadless(game, config);
  while (game.player.board.currentPiece < pieces && stepHeadless(game) != EVENT_OVER) {
  }
  return game.player.board;
}

// Carries the placement's commands out on a copy through applyCommand, checking each step.
void expectPathReaches(const Board& board, const Placement& p) {
  Player player;
  player.board = board;
  player.say = nullptr;
  for (int i = 0; i < p.length; ++i) {
    ASSERT_TRUE(applyCommand(player, p.commands[i], WEATHER_SUNNY).moved) << "command " << i;
    ASSERT_EQ(pieceStateOf(player.board.pieces[board.currentPiece]), p.after[i]) << "command " << i;
    EXPECT_EQ(topRowsReached(player.board.grid), 0) << "command " << i;
  }
  const ObjInstance& piece = player.board.pieces[board.currentPiece];
  EXPECT_EQ(pieceStateOf(piece), p.target);
  // A landing: stone or the floor right under it; the next drop lands it where it stands.
  EXPECT_TRUE(piece.level == 0 || canShapeMove(player.board.grid, piece, DIR_DOWN, nullptr) == 0);
  CommandReport last = applyCommand(player, CMD_DROP, WEATHER_SUNNY);
  EXPECT_TRUE(last.drop.landed);
  EXPECT_EQ(player.board.pieces[board.currentPiece].level, p.target.level);
}

TEST(PlannerTest, EveryPathOfAMidGameBoardIsCarriedOutByTheCommandsAndLandsWhereItSays) {
  for (uint64_t seed : {3u, 8u, 21u}) {
    Board board = midGame(seed, 25);
    const Board before = board;
    int count = findPlacements(board, TUNED_WEIGHTS, found, MAX_PLACEMENTS);
    ASSERT_GT(count, 0) << "seed " << seed;
    EXPECT_EQ(std::memcmp(before.grid.cells, board.grid.cells, sizeof board.grid.cells), 0);
    for (int i = 0; i + 1 < count; ++i) EXPECT_GE(found[i].value, found[i + 1].value);
    for (int i = 0; i < count; ++i) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " placement " << i);
      expectPathReaches(board, found[i]);
    }
  }
}

TEST(PlannerTest, FindsATuckUnderAnOverhangThatNoStraightDropReaches) {
  // Level 1 is stone everywhere but column x = 0, z = 0; level 0 is empty. The only way to the
  // floor is down that column, then sideways under the roof.
  Board board = boardWith(SHAPE_CUBE, 1, 1, 4);
  markShape(board.grid, board.pieces[0], 0, nullptr);
  fillLevel(board, 1);
  gridCell(board.grid, 0, 1, 0) = 0;
  gridCell(board.grid, 1, 1, 0) = 0;
  gridCell(board.grid, 0, 1, 1) = 0;
  gridCell(board.grid, 1, 1, 1) = 0;
  markShape(board.grid, board.pieces[0], 1, nullptr);
  int count = findPlacements(board, TUNED_WEIGHTS, found, MAX_PLACEMENTS);
  bool tuck = false;
  for (int i = 0; i < count; ++i) {
    const PieceState& t = found[i].target;
    if (t.level == 0 && (t.x > 1 || t.z > 1)) {
      tuck = true;
      expectPathReaches(board, found[i]);
    }
  }
  EXPECT_TRUE(tuck) << count << " landings, none under the roof";
}

TEST(PlannerTest, NoPathPassesAndNoLandingMeetsTheTopRows) {
  // Stone up to the lower top row over the whole board but one 2 x 2 corner, open from level
  // 3: a piece may land at the upper top row only where it does not stand over that stone, and
  // may not even pass through it elsewhere on its way down the corner. On every tower height.
  for (int height : {8, TOWER_STANDARD_HEIGHT, 12}) {
    SCOPED_TRACE(testing::Message() << "height " << height);
    Board board = boardWith(SHAPE_CUBE, 3, 3, height + 4);
    board.grid.height = height;
    for (int l = 0; l <= height - 2; ++l) fillLevel(board, l);
    for (int l = 0; l <= height - 2; ++l)
      for (int x = 4; x < GRID_SIZE; ++x)
        for (int z = 4; z < GRID_SIZE; ++z) gridCell(board.grid, x, l, z) = l < 3 ? 1 : 0;
    int count = findPlacements(board, TUNED_WEIGHTS, found, MAX_PLACEMENTS);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(found[0].target, (PieceState{5, 5, 3, 1}));
    expectPathReaches(board, found[0]);
  }
}

TEST(PlannerTest, FeaturesCountContactsDeadCellsHolesLevelsAndBumps) {
  struct Case {
    const char* what;
    ShapeKind kind;
    PieceState at;
    void (*stone)(Board& board);
    // contacts, dead, holes, level, bumps, high, level edges, column edges
    double expect[FEATURE_COUNT];
  };
  const Case cases[] = {
      // 4 faces on the floor, 2 on each wall; heights 1 at the corner's 4 columns: 4 bumps.
      // Every empty level 1 to 8 has 24 wall sides; level 0 has 20 and 4 sides against the
      // cube. Up the columns: 32 empty cells over the floor, 4 empty cells over the cube.
      {"cube in a corner", SHAPE_CUBE, {1, 1, 0, 1}, [](Board&) {}, {8, 0, 0, 0, 4, 0, 216, 36}},
      // In the middle: only the floor; its 8 neighbouring columns differ by 1. Level 0 keeps
      // its 24 wall sides and has 8 against the cube.
      {"cube in the middle", SHAPE_CUBE, {3, 3, 0, 1}, [](Board&) {}, {4, 0, 0, 0, 8, 0, 224, 36}},
      // The oblong over a gap of one cell at level 0: a covered hole no shape can fill.
      {"oblong over a gap",
       SHAPE_OBLONG,
       {1, 0, 1, 1},
       [](Board& b) {
         for (int x = 0; x < GRID_SIZE; ++x)
           for (int z = 0; z < GRID_SIZE; ++z) gridCell(b.grid, x, 0, z) = !(x == 2 && z == 0);
       },
       // Faces: 3 on stone below, 4 on the near wall, 1 on the side wall. Level 0: the gap's
       // 3 sides and its wall; level 1: 5 sides against the oblong and 19 wall sides; up the
       // columns: the gap over the floor, 33 cells over level 0, the oblong's 4 under level 2.
       {8, 1, 1, 1, 5, 0, 4 + 24 + 7 * 24, 1 + 33 + 4}},
      // At level 9 over a 2 x 2 gap in level 8, levels 0 to 6 empty under a full level 7: its
      // cells count as high; all of levels 0 to 6 are covered and no piece can reach them any
      // more, nor the gap under the cube: all dead.
      {"cube at level 9",
       SHAPE_CUBE,
       {1, 1, 9, 1},
       [](Board& b) {
         fillLevel(b, 7);
         for (int x = 0; x < GRID_SIZE; ++x)
           for (int z = 0; z < GRID_SIZE; ++z) gridCell(b.grid, x, 8, z) = x >= 2 || z >= 2;
       },
       // The levels counted are 0 to 8: seven empty ones, the full level 7 with no sides, and
       // the gap's 8 at level 8; up the columns 36, 36 and the gap's 4.
       {4, 7 * 36 + 4, 7 * 36 + 4, 9, 4, 4, 7 * 24 + 8, 36 + 36 + 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board board = boardWith(c.kind, c.at.x, c.at.z, c.at.level);
    markShape(board.grid, board.pieces[0], 0, nullptr);
    c.stone(board);
    double f[FEATURE_COUNT];
    placementFeatures(board, board.pieces[0], c.at, f);
    for (int i = 0; i < FEATURE_COUNT; ++i) EXPECT_EQ(f[i], c.expect[i]) << "feature " << i;
  }
}

TEST(PlannerTest, OverwritingThePiecesAfterTheActiveOneChangesNoChoice) {
  Board board = midGame(5, 30);
  Board changed = board;
  for (int k = changed.currentPiece + 1; k < MAXOBJECTS; ++k) {
    ObjInstance& p = changed.pieces[k];
    p.kind = (p.kind + 1 + k % 3) % SHAPE_COUNT;
    p.gridX = k % GRID_SIZE;
    p.gridZ = (k / 2) % GRID_SIZE;
    p.level = k % 7;
    p.orientation = 1 + k % 4;
  }
  static Placement other[MAX_PLACEMENTS];
  int a = findPlacements(board, TUNED_WEIGHTS, found, MAX_PLACEMENTS);
  int b = findPlacements(changed, TUNED_WEIGHTS, other, MAX_PLACEMENTS);
  ASSERT_EQ(a, b);
  ASSERT_GT(a, 0);
  for (int i = 0; i < a; ++i) {
    EXPECT_EQ(found[i].target, other[i].target);
    EXPECT_EQ(found[i].value, other[i].value);
    ASSERT_EQ(found[i].length, other[i].length);
    for (int k = 0; k < found[i].length; ++k) EXPECT_EQ(found[i].commands[k], other[i].commands[k]);
  }
  // Nor the look ahead, which takes the next piece's shapes from their distribution.
  a = findPlacementsLookingAhead(board, TUNED_WEIGHTS, 12, found, MAX_PLACEMENTS);
  b = findPlacementsLookingAhead(changed, TUNED_WEIGHTS, 12, other, MAX_PLACEMENTS);
  ASSERT_EQ(a, b);
  for (int i = 0; i < a; ++i) {
    EXPECT_EQ(found[i].target, other[i].target);
    EXPECT_EQ(found[i].value, other[i].value);
  }
}

TEST(PlannerTest, TheLookAheadJudgesTheBestLandingsByTheNextPiecesBestAfterThem) {
  Board board = midGame(7, 20);
  static Placement plain[MAX_PLACEMENTS];
  const int judged = 12;
  int a = findPlacements(board, TUNED_WEIGHTS, plain, MAX_PLACEMENTS);
  int b = findPlacementsLookingAhead(board, TUNED_WEIGHTS, judged, found, MAX_PLACEMENTS);
  ASSERT_EQ(a, b);
  ASSERT_GT(a, judged);
  // The judged are the plain search's best, reordered by what the next piece's shapes can do
  // after them; the rest stay where they were.
  std::vector<PieceState> best, reordered;
  for (int i = 0; i < judged; ++i) {
    best.push_back(plain[i].target);
    reordered.push_back(found[i].target);
    if (i + 1 < judged) {
      EXPECT_GE(found[i].value, found[i + 1].value);
    }
  }
  EXPECT_TRUE(std::is_permutation(best.begin(), best.end(), reordered.begin()));
  EXPECT_NE(best, reordered) << "the next piece changed no order";
  for (int i = judged; i < a; ++i) EXPECT_EQ(found[i].target, plain[i].target);
}

TEST(PlannerTest, RoomLeftCountsTheCellsAFootprintCanStillCover) {
  Board board = boardWith(SHAPE_CUBE, 3, 3, 12);
  // Nine levels of 36 cells below the top rows; the active piece takes none of them.
  EXPECT_EQ(roomLeft(board), 9 * 36);
  // Level 0 full but for one cell, which no footprint can cover; level 1 full but a 2 x 2.
  markShape(board.grid, board.pieces[0], 0, nullptr);
  fillLevel(board, 0);
  fillLevel(board, 1);
  gridCell(board.grid, 5, 0, 5) = 0;
  for (int x = 0; x < 2; ++x)
    for (int z = 0; z < 2; ++z) gridCell(board.grid, x, 1, z) = 0;
  markShape(board.grid, board.pieces[0], 1, nullptr);
  EXPECT_EQ(roomLeft(board), 4 + 7 * 36);
}

}  // namespace
