// The match of two boards: the same deal and the same draws on both, the shared weather, the
// attack of a filled level, each board's own end, the winner rules and the best of three.
#include "game/versus.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "board/falling.h"
#include "board/grid.h"
#include "game/difficulty.h"
#include "game/vs_cpu.h"
#include "models/catalogue.h"
#include "tests/support/board_compare.h"
#include "tests/support/capture.h"

namespace {

constexpr int GAME_TIME = 120;
constexpr int MEDIUM = 3;

struct MatchWorld {
  Play versus;
  Match match;
  Player players[VERSUS_PLAYERS];
};

// The clock step's outcome, with the boards it struck in `struck` when given.
ClockOutcome clockTick(Play& play, Match& match, Player players[], int weatherOn,
                       bool struck[VERSUS_PLAYERS] = nullptr) {
  PlayClockReport report = playClockStep(play, match, players, weatherOn);
  if (struck)
    for (int who = 0; who < VERSUS_PLAYERS; ++who) struck[who] = report.struck[who];
  return report.outcome;
}

void newMatchGame(MatchWorld& w, std::uint64_t seed) {
  startVersus(w.versus, 1);
  newVersusGame(w.versus, w.match, w.players, GAME_TIME, MEDIUM, seed);
  w.match.running = 1;
  for (Player& p : w.players) p.say = nullptr;
}

std::vector<int> kinds(const Board& board) {
  std::vector<int> out;
  for (const ObjInstance& p : board.pieces) out.push_back(p.kind);
  return out;
}

TEST(VersusDealTest, BothBoardsGetTheSameShapesIndexByIndexForEverySeed) {
  std::vector<std::vector<int>> deals;
  for (std::uint64_t seed : {1ull, 2ull, 77ull, 123456789ull, 0xFFFFFFFFFFFFull}) {
    MatchWorld w;
    newMatchGame(w, seed);
    const Board &one = w.players[0].board, &two = w.players[1].board;
    for (int k = 0; k < MAXOBJECTS; ++k) {
      ASSERT_EQ(one.pieces[k].kind, two.pieces[k].kind) << "seed " << seed << " piece " << k;
      ASSERT_EQ(one.pieces[k].level, startLevelFor(MEDIUM));
    }
    // A deal of all five shapes, not one repeated.
    std::vector<int> counts(SHAPE_COUNT, 0);
    for (int kind : kinds(one)) ++counts[kind];
    for (int kind = 0; kind < SHAPE_COUNT; ++kind) EXPECT_GT(counts[kind], 5) << seed;
    deals.push_back(kinds(one));
  }
  for (size_t a = 0; a < deals.size(); ++a)
    for (size_t b = a + 1; b < deals.size(); ++b) EXPECT_NE(deals[a], deals[b]) << a << " " << b;
}

TEST(VersusDealTest, TheSameSeedDealsTheSameAgainAndTheProgramGeneratorIsNotDrawn) {
  std::srand(9);
  int untouched = std::rand();
  std::srand(9);
  MatchWorld first, second;
  newMatchGame(first, 42);
  EXPECT_EQ(std::rand(), untouched) << "a match deal drew from the one-player generator";
  newMatchGame(second, 42);
  EXPECT_EQ(kinds(first.players[0].board), kinds(second.players[1].board));
}

TEST(VersusDealTest, AOnePlayerDealAfterAMatchDrawsFromTheProgramGeneratorAgain) {
  MatchWorld w;
  newMatchGame(w, 5);
  ASSERT_TRUE(w.players[0].board.draws.seeded);
  Match match;
  newBoardGame(match, w.players[0], GAME_TIME, MEDIUM);
  EXPECT_FALSE(w.players[0].board.draws.seeded);
  // Its pushes draw rand() as before: one draw per push.
  std::srand(3);
  std::rand();
  int second = std::rand();
  std::srand(3);
  pushInWind(w.players[0]);
  EXPECT_EQ(std::rand(), second);
}

// Where each of a board's pieces came to rest or was pushed: the i-th move of each board.
struct Place {
  int x, level, z, orientation;
  bool operator==(const Place& o) const {
    return x == o.x && level == o.level && z == o.z && orientation == o.orientation;
  }
};
Place placeOf(const Board& board) {
  const ObjInstance& p = board.pieces[board.currentPiece];
  return {p.gridX, p.level, p.gridZ, p.orientation};
}

TEST(VersusDrawsTest, TheIthWindPushIsTheSameOnBothBoards) {
  for (std::uint64_t seed : {3ull, 11ull, 2024ull}) {
    MatchWorld w;
    newMatchGame(w, seed);
    w.match.weather = WEATHER_WINDY;
    std::vector<Place> one, two;
    // Player one's pushes come first, player two's later with the program's generator and
    // player one's slides drawn in between: each board's i-th push is its own i-th draw.
    for (int i = 0; i < 20; ++i) {
      pushInWind(w.players[0]);
      one.push_back(placeOf(w.players[0].board));
    }
    for (int i = 0; i < 20; ++i) {
      std::rand();
      pushInWind(w.players[1]);
      two.push_back(placeOf(w.players[1].board));
    }
    EXPECT_EQ(one, two) << seed;
    int moved = 0;
    for (int i = 1; i < 20; ++i) moved += !(one[i] == one[i - 1]);
    EXPECT_GT(moved, 5) << "the wind pushed in several directions";
  }
}

TEST(VersusDrawsTest, TheIthIceSkidIsTheSameOnBothBoards) {
  MatchWorld w;
  newMatchGame(w, 8);
  w.match.weather = WEATHER_ICY;
  // Each board lands ten pieces; player two's drops have the program's generator drawn
  // between them.
  std::vector<Place> places[VERSUS_PLAYERS];
  for (int who = 0; who < VERSUS_PLAYERS; ++who) {
    for (int piece = 0; piece < 10; ++piece) {
      for (int step = 0; step < 40; ++step) {
        if (who == 1) std::rand();
        if (playCommand(w.versus, w.match, w.players, who, CMD_DROP).command.drop.landed) break;
      }
      const ObjInstance& landed = w.players[who].board.pieces[piece];
      places[who].push_back({landed.gridX, landed.level, landed.gridZ, landed.orientation});
    }
  }
  const std::vector<Place>&one = places[0], &two = places[1];
  ASSERT_EQ(one.size(), 10u);
  EXPECT_EQ(one, two);
  int off = 0;
  for (const Place& p : one) off += p.x != 3 || p.z != 3;
  EXPECT_GT(off, 0) << "some landing skidded";
}

// A board whose tower meets the top rows in column (0, 0).
void reachTop(Board& board) {
  gridCell(board.grid, 0, TOP_ROW_LOW, 0) = 1;
  gridCell(board.grid, 0, TOP_ROW_HIGH, 0) = 1;
}

TEST(VersusWinnerTest, HigherScoreThenTheTowerBelowTheTopThenADraw) {
  struct Row {
    const char* name;
    int scoreOne, scoreTwo;
    bool oneAtTop, twoAtTop;
    VersusResult result;
  };
  const Row rows[] = {
      {"a > b", 120, 90, false, false, RESULT_PLAYER_ONE},
      {"a > b, a at the top", 120, 90, true, false, RESULT_PLAYER_ONE},
      {"a < b", 50, 60, false, false, RESULT_PLAYER_TWO},
      {"a < b, b at the top", 50, 60, false, true, RESULT_PLAYER_TWO},
      {"tie, a at the top", 70, 70, true, false, RESULT_PLAYER_TWO},
      {"tie, b at the top", 70, 70, false, true, RESULT_PLAYER_ONE},
      {"tie, both at the top", 70, 70, true, true, RESULT_DRAW},
      {"full tie", 70, 70, false, false, RESULT_DRAW},
  };
  for (const Row& row : rows) {
    Board one, two;
    one.score = row.scoreOne;
    two.score = row.scoreTwo;
    if (row.oneAtTop) reachTop(one);
    if (row.twoAtTop) reachTop(two);
    EXPECT_EQ(versusWinner(one, two), row.result) << row.name;
  }
}

TEST(VersusWinnerTest, TwoWinsTakeTheBestOfThreeDrawsCountForNoOne) {
  MatchWorld w;
  newMatchGame(w, 1);
  struct Game {
    int one, two;
    VersusResult result;
    int champion;
  };
  const Game games[] = {{100, 80, RESULT_PLAYER_ONE, -1},
                        {60, 60, RESULT_DRAW, -1},
                        {40, 90, RESULT_PLAYER_TWO, -1},
                        {110, 100, RESULT_PLAYER_ONE, 0}};
  int totalOne = 0, totalTwo = 0;
  for (const Game& g : games) {
    w.players[0].board.score = g.one;
    w.players[1].board.score = g.two;
    totalOne += g.one;
    totalTwo += g.two;
    EXPECT_EQ(recordVersusGame(w.versus, w.players), g.result);
    EXPECT_EQ(versusChampion(w.versus), g.champion);
  }
  EXPECT_EQ(w.versus.gamesPlayed, 4);
  EXPECT_EQ(w.versus.totals[0], totalOne);
  EXPECT_EQ(w.versus.totals[1], totalTwo);
  int order[VERSUS_PLAYERS];
  entryOrder(w.versus, order);
  EXPECT_EQ(order[0], 1) << "player two's total (330) enters before player one's (310)";
  EXPECT_EQ(order[1], 0);
}

// Player one's level 0 full but for the cells its active piece covers there, so that the
// piece's landing fills the level.
void leaveOneHole(Board& board) {
  ObjInstance probe = board.pieces[board.currentPiece];
  probe.level = 0;
  Grid shape;
  markShape(shape, probe, 1, nullptr);
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int z = 0; z < GRID_SIZE; ++z)
      gridCell(board.grid, x, 0, z) = gridCell(shape, x, 0, z) ? 0 : 1;
}

void dropUntilLanded(MatchWorld& w, int who) {
  for (int i = 0; i < 40; ++i)
    if (playCommand(w.versus, w.match, w.players, who, CMD_DROP).command.drop.landed) return;
  FAIL() << "the piece never landed";
}

class AttackTest : public testing::Test {
 protected:
  void SetUp() override {
    newMatchGame(w, 31);
    // The opponent's next piece is not a cross already, so the change shows.
    for (int k = 0; k < MAXOBJECTS; ++k)
      if (w.players[1].board.pieces[k].kind == SHAPE_CROSS) {
        w.players[1].board.pieces[k] = w.players[1].board.pieces[k == 0 ? 1 : 0];
        w.players[1].board.pieces[k].level = w.players[1].board.startLevel;
      }
    // The opponent is part-way into its game.
    dropUntilLanded(w, 1);
    playCommand(w.versus, w.match, w.players, 1, CMD_SLIDE_X_MINUS);
    leaveOneHole(w.players[0].board);
  }
  MatchWorld w;
};

TEST_F(AttackTest, ALandingThatFillsALevelTurnsExactlyTheOpponentsNextPieceIntoACross) {
  const Board before = w.players[1].board;
  int next = before.currentPiece + 1;
  beginCapture();
  dropUntilLanded(w, 0);
  std::string out = endCapture();
  EXPECT_EQ(out, "\nPlayer 1 filled a level: Player 2's next piece is a cross\n");
  Board after = w.players[1].board;
  EXPECT_EQ(after.pieces[next].kind, SHAPE_CROSS);
  EXPECT_STREQ(after.pieces[next].name, "cross");
  EXPECT_EQ(after.pieces[next].level, before.startLevel);
  EXPECT_EQ(after.pieces[next].gridX, 3);
  EXPECT_EQ(after.pieces[next].gridZ, 3);
  EXPECT_EQ(w.versus.attacksReceived[1], 1);
  EXPECT_EQ(w.versus.attacksReceived[0], 0);
  // Nothing else of the opponent's board changed.
  after.pieces[next] = before.pieces[next];
  EXPECT_TRUE(sameBoard(after, before));
}

TEST_F(AttackTest, NoCrossWithAttacksOffOrForALandingThatFillsNothing) {
  const Board before = w.players[1].board;
  w.versus.attacks = -1;
  dropUntilLanded(w, 0);
  EXPECT_TRUE(sameBoard(w.players[1].board, before)) << "attacks off";
  // Level 0 is full now; the next landing rests on it and fills no level.
  w.versus.attacks = 1;
  dropUntilLanded(w, 0);
  EXPECT_TRUE(sameBoard(w.players[1].board, before)) << "a landing that fills nothing";
  EXPECT_EQ(w.versus.attacksReceived[1], 0);
}

// A board dealt without the cross is sent the hardest shape its stones hold, the T, and its
// panel counts them under their own name; a board with every stone still gets the cross.
TEST(AttackPieceTest, ABoardWithoutTheCrossIsSentAT) {
  struct Case {
    StoneSet stones;
    ShapeKind kind;
    const char* name;
    const char* line;
    const char* label;
  };
  const Case cases[] = {
      {STONES_STANDARD, SHAPE_CROSS, "cross",
       "\nPlayer 1 filled a level: Player 2's next piece is a cross\n", "Crosses:"},
      {STONES_NO_CROSS, SHAPE_TSHAPE, "tshape",
       "\nPlayer 1 filled a level: Player 2's next piece is a T\n", "T pieces:"},
  };
  for (const Case& c : cases) {
    MatchWorld w;
    for (Player& p : w.players) p.board.stones = c.stones;
    newMatchGame(w, 31);
    // The opponent's next piece is not of the attack's shape already, so the change shows.
    Board& target = w.players[1].board;
    int next = target.currentPiece + 1;
    for (int k = 0; k < MAXOBJECTS; ++k)
      if (target.pieces[k].kind == c.kind) makePiece(target, k, SHAPE_CUBE);
    ASSERT_NE(target.pieces[next].kind, c.kind);
    leaveOneHole(w.players[0].board);
    beginCapture();
    dropUntilLanded(w, 0);
    EXPECT_EQ(endCapture(), c.line);
    EXPECT_EQ(target.pieces[next].kind, c.kind) << c.name;
    EXPECT_STREQ(target.pieces[next].name, c.name);
    EXPECT_EQ(target.pieces[next].level, target.startLevel);
    EXPECT_EQ(w.versus.attacksReceived[1], 1);
    EXPECT_STREQ(attackPieceFor(c.stones).label, c.label);
    if (c.stones == STONES_NO_CROSS) {
      for (const ObjInstance& piece : target.pieces)
        EXPECT_NE(piece.kind, SHAPE_CROSS) << "a board without the cross never holds one";
    }
  }
}

TEST(VersusWeatherTest, TheSharedWeatherIsDrawnOnceEitherBoardHasSixLandings) {
  MatchWorld w;
  newMatchGame(w, 4);
  w.match.timeLeft = 16;  // the next second is a multiple of 15
  w.players[1].board.currentPiece = 6;
  ASSERT_EQ(clockTick(w.versus, w.match, w.players, 1), CLOCK_TICKS);
  EXPECT_NE(w.match.weather, WEATHER_SUNNY);
  // Before six landings on either board the weather stays.
  MatchWorld early;
  newMatchGame(early, 4);
  early.match.timeLeft = 16;
  early.players[0].board.currentPiece = 5;
  early.players[1].board.currentPiece = 5;
  clockTick(early.versus, early.match, early.players, 1);
  EXPECT_EQ(early.match.weather, WEATHER_SUNNY);
}

TEST(VersusWeatherTest, LightningKnocksOffEachBoardsOwnTopPiece) {
  MatchWorld w;
  newMatchGame(w, 6);
  for (int who = 0; who < VERSUS_PLAYERS; ++who) {
    dropUntilLanded(w, who);
    if (who == 1) dropUntilLanded(w, who);
  }
  const int tops[] = {w.players[0].board.topPiece, w.players[1].board.topPiece};
  EXPECT_EQ(tops[0], 0);
  EXPECT_EQ(tops[1], 1);
  w.match.weather = WEATHER_LIGHTNING;
  bool struck[VERSUS_PLAYERS] = {false, false};
  beginCapture();
  clockTick(w.versus, w.match, w.players, 1, struck);
  EXPECT_EQ(endCapture(), "\nLightning Strikes\n");
  for (int who = 0; who < VERSUS_PLAYERS; ++who) {
    const Board& board = w.players[who].board;
    for (int k = 0; k < board.currentPiece; ++k)
      EXPECT_EQ(board.pieces[k].active, k == tops[who] ? -1 : 1) << who << " piece " << k;
    // Each board keeps its own strike for its view, as a one-player game keeps it.
    EXPECT_TRUE(struck[who]) << who;
    EXPECT_EQ(w.versus.strikes[who], 1) << who;
    EXPECT_EQ(w.versus.struckPiece[who], tops[who]) << who;
  }
}

// A board that has stopped is frozen: lightning spares it and it records no strike, while the
// board that plays on is struck; a strike that finds nothing landed is still a strike.
TEST(VersusWeatherTest, LightningSparesAStoppedBoardAndRecordsPerBoard) {
  MatchWorld w;
  newMatchGame(w, 6);
  dropUntilLanded(w, 0);
  dropUntilLanded(w, 1);
  w.versus.ended[0] = END_TOP_ROWS;
  const Board frozen = w.players[0].board;
  w.match.weather = WEATHER_LIGHTNING;
  bool struck[VERSUS_PLAYERS] = {true, false};
  clockTick(w.versus, w.match, w.players, 1, struck);
  EXPECT_FALSE(struck[0]);
  EXPECT_TRUE(sameBoard(w.players[0].board, frozen));
  EXPECT_EQ(w.versus.strikes[0], 0);
  EXPECT_EQ(w.versus.struckPiece[0], -1);
  EXPECT_TRUE(struck[1]);
  EXPECT_EQ(w.versus.struckPiece[1], 0);

  // The next game starts with no strike on record, and a strike over an empty board spares it.
  newMatchGame(w, 6);
  EXPECT_EQ(w.versus.strikes[1], 0);
  EXPECT_EQ(w.versus.struckPiece[1], -1);
  w.match.weather = WEATHER_LIGHTNING;
  clockTick(w.versus, w.match, w.players, 1, struck);
  EXPECT_TRUE(struck[0]);
  EXPECT_EQ(w.versus.strikes[0], 1);
  EXPECT_EQ(w.versus.struckPiece[0], -1);
  // A paused game waits: nothing struck.
  w.match.running = -1;
  w.match.weather = WEATHER_LIGHTNING;
  EXPECT_EQ(clockTick(w.versus, w.match, w.players, 1, struck), CLOCK_WAITS);
  EXPECT_FALSE(struck[0]);
  EXPECT_FALSE(struck[1]);
}

// The fall tick tells what it did on its board, as the one-player fall step does: the wind's
// push and the drop step's landing; a stopped board's tick does nothing.
TEST(VersusFallTest, TheFallTickReportsThePushAndTheLanding) {
  MatchWorld w;
  newMatchGame(w, 9);
  int landings = 0, steps = 0;
  for (; steps < 60 && landings == 0; ++steps) {
    FallReport report = playFallStep(w.versus, w.match, w.players, 1).fall;
    EXPECT_FALSE(report.pushed) << "no wind";
    landings += report.drop.landed;
  }
  EXPECT_EQ(landings, 1);
  EXPECT_EQ(w.players[1].board.currentPiece, 1);
  EXPECT_EQ(w.players[0].board.currentPiece, 0) << "only player two's board fell";

  w.match.weather = WEATHER_WINDY;
  int pushes = 0;
  for (int i = 0; i < 10; ++i) {
    Place before = placeOf(w.players[0].board);
    FallReport report = playFallStep(w.versus, w.match, w.players, 0).fall;
    Place after = placeOf(w.players[0].board);
    bool slid = after.x != before.x || after.z != before.z;
    if (!report.drop.landed) {
      EXPECT_EQ(report.pushed, slid) << "tick " << i;
    }
    pushes += report.pushed;
  }
  EXPECT_GT(pushes, 0);

  w.versus.ended[0] = END_NO_ROOM;
  const Board frozen = w.players[0].board;
  FallReport stopped = playFallStep(w.versus, w.match, w.players, 0).fall;
  EXPECT_FALSE(stopped.pushed);
  EXPECT_FALSE(stopped.drop.landed);
  EXPECT_TRUE(sameBoard(w.players[0].board, frozen));
}

TEST(VersusEndTest, EachBoardStopsOnItsOwnAndTheGameEndsWhenBothHave) {
  MatchWorld w;
  newMatchGame(w, 12);
  reachTop(w.players[0].board);
  beginCapture();
  EXPECT_FALSE(playEndChecks(w.versus, w.match, w.players).over);
  EXPECT_EQ(endCapture(), "\nPlayer 1\nTop 2 rows met\n");
  EXPECT_EQ(w.versus.ended[0], END_TOP_ROWS);
  EXPECT_EQ(w.versus.ended[1], END_NONE);
  EXPECT_EQ(w.match.running, 1);
  // The stopped board is frozen: no command or fall step moves it; the other plays on.
  const Board frozen = w.players[0].board;
  for (Command c : {CMD_SLIDE_X_MINUS, CMD_TURN_CLOCKWISE, CMD_DROP})
    EXPECT_FALSE(playCommand(w.versus, w.match, w.players, 0, c).command.moved);
  playFallStep(w.versus, w.match, w.players, 0);
  EXPECT_TRUE(sameBoard(w.players[0].board, frozen));
  EXPECT_TRUE(playCommand(w.versus, w.match, w.players, 1, CMD_DROP).command.moved);
  // The cameras are fixed in a match.
  Camera camera = w.players[1].camera;
  playCommand(w.versus, w.match, w.players, 1, CMD_TILT_UP);
  EXPECT_EQ(w.players[1].camera.tilt, camera.tilt);

  w.players[1].board.entryBlocked = 1;
  EXPECT_TRUE(playEndChecks(w.versus, w.match, w.players).over);
  EXPECT_EQ(w.versus.ended[1], END_NO_ROOM);
  EXPECT_EQ(w.match.running, -1);
}

TEST(VersusEndTest, TimeUpEndsEveryBoardStillPlaying) {
  MatchWorld w;
  newMatchGame(w, 13);
  w.players[1].board.currentPiece = MAXOBJECTS;
  playEndChecks(w.versus, w.match, w.players);
  ASSERT_EQ(w.versus.ended[1], END_ALL_PIECES);
  w.match.timeLeft = 1;
  EXPECT_EQ(clockTick(w.versus, w.match, w.players, 1), CLOCK_STOPS);
  EXPECT_EQ(w.versus.ended[0], END_TIME_UP);
  EXPECT_EQ(w.versus.ended[1], END_ALL_PIECES);
  EXPECT_EQ(w.match.running, -1);
}

TEST(VersusDumpTest, TheDumpNamesTheSeedAndBothPlayers) {
  MatchWorld w;
  newMatchGame(w, 987654321);
  beginCapture();
  printVersusDump(w.versus, w.players, w.match);
  std::string out = endCapture();
  EXPECT_EQ(out.rfind("Match seed:987654321\nPlayer 1\n", 0), 0u) << out;
  size_t two = out.find("Player 2\n");
  ASSERT_NE(two, std::string::npos);
  EXPECT_NE(out.find("Score:0\n"), std::string::npos);
  EXPECT_NE(out.find("Score:0\n", two), std::string::npos);
}

// The console lines name the players as the match was started with: the two players at one
// keyboard by number, and in a run against the computer the human as "You" and the other board
// as the computer, each line in the grammar of its names.
TEST(VersusNamesTest, EveryMatchLineNamesThePlayersOfItsMode) {
  struct Case {
    const PlayerName* names;
    const char* attack[VERSUS_PLAYERS];  // the line when this player fills a level
    const char* end[VERSUS_PLAYERS];     // the line when this player's tower meets the top
    const char* scores;
    const char* heading[VERSUS_PLAYERS];
  };
  const Case cases[] = {
      {MATCH_NAMES,
       {"\nPlayer 1 filled a level: Player 2's next piece is a cross\n",
        "\nPlayer 2 filled a level: Player 1's next piece is a cross\n"},
       {"\nPlayer 1\nTop 2 rows met\n", "\nPlayer 2\nTop 2 rows met\n"},
       "\nPlayer 1: 12 points, Player 2: 7 points\n",
       {"Player 1", "Player 2"}},
      {VS_CPU_NAMES,
       {"\nYou filled a level: the computer's next piece is a cross\n",
        "\nThe computer filled a level: your next piece is a cross\n"},
       {"\nYou\nTop 2 rows met\n", "\nThe computer\nTop 2 rows met\n"},
       "\nYou: 12 points, The computer: 7 points\n",
       {"You", "The computer"}},
  };
  for (const Case& c : cases) {
    for (int who = 0; who < VERSUS_PLAYERS; ++who) {
      SCOPED_TRACE(c.heading[who]);
      MatchWorld w;
      startVersus(w.versus, 1, c.names);
      newVersusGame(w.versus, w.match, w.players, GAME_TIME, MEDIUM, 31);
      w.match.running = 1;
      for (Player& p : w.players) p.say = nullptr;
      leaveOneHole(w.players[who].board);
      beginCapture();
      dropUntilLanded(w, who);
      EXPECT_EQ(endCapture(), c.attack[who]);
      reachTop(w.players[who].board);
      beginCapture();
      playEndChecks(w.versus, w.match, w.players);
      EXPECT_EQ(endCapture(), c.end[who]);
    }
    MatchWorld w;
    startVersus(w.versus, 1, c.names);
    newVersusGame(w.versus, w.match, w.players, GAME_TIME, MEDIUM, 5);
    w.players[0].board.score = 12;
    w.players[1].board.score = 7;
    beginCapture();
    printVersusScores(w.versus, w.players);
    EXPECT_EQ(endCapture(), c.scores);
    beginCapture();
    printVersusDump(w.versus, w.players, w.match);
    std::string dump = endCapture();
    std::string first = std::string("Match seed:5\n") + c.heading[0] + "\n";
    EXPECT_EQ(dump.rfind(first, 0), 0u) << dump;
    EXPECT_NE(dump.find(std::string("\n") + c.heading[1] + "\n", first.size()), std::string::npos)
        << dump;
  }
}

}  // namespace
