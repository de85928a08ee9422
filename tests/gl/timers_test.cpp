// The game clock, the weather it brings and the fall tick, called as GLUT calls them.
#include "app/timers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/one_player_run.h"
#include "app/popup_menu.h"
#include "app/screen_table.h"
#include "app/shell.h"
#include "board/grid.h"
#include "tests/gl/game_support.h"
#include "tests/support/capture.h"

namespace {

void noFrame() {}

class TimersTest : public testing::Test {
 protected:
  void SetUp() override {
    resetForGame();
    // The main window draws nothing here, so that only the timers act on the game.
    glutDisplayFunc(noFrame);
    gameState.screen = SCREEN_PLAY;
    gameState.match.running = 1;
    startPlayTimers(ONE_BOARD_TIMERS);
    game = playGameNumber();
  }
  void TearDown() override {
    glutDisplayFunc(dispatchDisplay);
    resetMainWindow();
  }

  void tick() { clockTick(game); }
  // Places piece k at (x, level, z), unturned, and marks it.
  void place(int k, int x, int level, int z) {
    ObjInstance& p = playerOne().board.pieces[k];
    p.gridX = x;
    p.level = level;
    p.gridZ = z;
    p.orientation = 1;
    markShape(playerOne().board.grid, p, 1, consoleSink);
  }
  int game = 0;
};

// How many values of the generator were drawn since srand(seed), up to `limit`.
int drawsSince(unsigned seed, int limit = 4) {
  int next = rand();
  srand(seed);
  for (int n = 0; n <= limit; ++n) {
    if (rand() == next) return n;
  }
  return -1;
}

// A seed whose first draw of randomRange(n) gives `value`.
unsigned seedDrawing(int n, int value) {
  for (unsigned seed = 1;; ++seed) {
    srand(seed);
    if (rand() % n + 1 == value) return seed;
  }
}

TEST_F(TimersTest, TheClockTicksOnceASecondUntilTimeUpAndThenStops) {
  gameState.weatherOn = -1;
  gameState.match.timeLeft = 2;
  ASSERT_TRUE(pumpEventsUntil([] { return gameState.match.timeLeft == 1; }, 2.0));
  EXPECT_EQ(gameState.match.running, 1);
  beginCapture();
  bool ended = pumpEventsUntil([] { return gameState.match.timeLeft == 0; }, 2.0);
  // The tick's "time up" and the end line of the game it ends.
  EXPECT_EQ(endCapture(), "time up\ntime up\n");
  ASSERT_TRUE(ended);
  EXPECT_EQ(gameState.match.running, -1);
  EXPECT_EQ(gameState.screen, SCREEN_PLAY_END);
  // The tick that ran out was the last: nothing counts once the game runs again.
  gameState.screen = SCREEN_PLAY;
  gameState.match.running = 1;
  gameState.match.timeLeft = 5;
  EXPECT_FALSE(pumpEventsUntil([] { return gameState.match.timeLeft != 5; }, 1.3));
}

// The last second counts down and nothing else: 0 is a multiple of 15 and lightning is in the
// sky, yet the time-up tick draws no weather and strikes nothing, and no tick follows it.
TEST_F(TimersTest, TheTimeUpTickWithWeatherOnBringsNoWeatherAndIsTheLast) {
  place(2, 3, 3, 3);
  std::vector<int> cells = footprintCells(playerOne().board.pieces[2]);
  gameState.weatherOn = 1;
  playerOne().board.topPiece = 2;
  playerOne().board.topLevel = 3;
  playerOne().board.currentPiece = 6;
  gameState.match.weather = WEATHER_LIGHTNING;
  gameState.match.timeLeft = 1;
  srand(7);
  beginCapture();
  bool ended = pumpEventsUntil([] { return gameState.match.timeLeft == 0; }, 2.0);
  EXPECT_EQ(endCapture(), "time up\ntime up\n");
  ASSERT_TRUE(ended);
  EXPECT_EQ(gameState.match.running, -1);
  EXPECT_EQ(drawsSince(7), 0);
  EXPECT_EQ(gameState.match.weather, WEATHER_LIGHTNING);
  EXPECT_EQ(playerOne().board.pieces[2].active, 1);
  for (int c : cells) EXPECT_EQ(playerOne().board.grid.cells[c], 1) << c;
  gameState.screen = SCREEN_PLAY;
  gameState.match.running = 1;
  gameState.match.timeLeft = 5;
  EXPECT_FALSE(pumpEventsUntil([] { return gameState.match.timeLeft != 5; }, 1.3));
}

// The time-up tick ends the game there and then, so no "New Game" can come between the time
// running out and the end. The game after it runs one clock again, and stays one clock however
// often it is restarted: one second of the game's time per second, never two at once.
TEST_F(TimersTest, NewGameAfterTimeUpRunsOneClockAgain) {
  gameState.weatherOn = -1;
  gameState.gameTime = 60;
  gameState.match.timeLeft = 1;
  beginCapture();
  ASSERT_TRUE(pumpEventsUntil([] { return gameState.match.running == -1; }, 2.0));
  EXPECT_EQ(endCapture(), "time up\ntime up\n");
  EXPECT_EQ(gameState.screen, SCREEN_PLAY_END);
  menuSelect(2);  // New Game: the game is over, the end screen has no game to restart
  EXPECT_EQ(gameState.match.timeLeft, 0);
  startGameAsCharacterScreen();
  EXPECT_EQ(gameState.match.timeLeft, 60);
  ASSERT_EQ(gameState.match.running, 1);
  EXPECT_TRUE(pumpEventsUntil([] { return gameState.match.timeLeft == 59; }, 2.0))
      << "the restarted game's clock never ran";
  menuSelect(2);
  menuSelect(2);
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  int seen = gameState.match.timeLeft;
  for (int change = 0; change < 2; ++change) {
    ASSERT_TRUE(pumpEventsUntil([seen] { return gameState.match.timeLeft != seen; }, 2.0));
    auto now = Clock::now();
    EXPECT_EQ(gameState.match.timeLeft, seen - 1) << "two ticks in one pass";
    if (change > 0) {
      EXPECT_GE(std::chrono::duration<double>(now - last).count(), 0.9) << "ticks too close";
    }
    last = now;
    seen = gameState.match.timeLeft;
  }
}

TEST_F(TimersTest, APausedClockKeepsTheTimeAndGoesOnWhenResumed) {
  gameState.match.timeLeft = 100;
  gameState.match.running = -1;
  for (int i = 0; i < 3; ++i) tick();
  EXPECT_EQ(gameState.match.timeLeft, 100);
  gameState.match.running = 1;
  tick();
  EXPECT_EQ(gameState.match.timeLeft, 99);
}

TEST_F(TimersTest, ATickOfAnEndedGameOrAnotherGameDoesNothing) {
  gameState.match.timeLeft = 50;
  gameState.screen = SCREEN_PLAY_END;
  tick();
  EXPECT_EQ(gameState.match.timeLeft, 50);
  gameState.screen = SCREEN_PLAY;
  startPlayTimers(ONE_BOARD_TIMERS);  // the next game
  tick();                             // a tick left over from the one before
  EXPECT_EQ(gameState.match.timeLeft, 50);
  clockTick(playGameNumber());
  EXPECT_EQ(gameState.match.timeLeft, 49);
}

TEST_F(TimersTest, TheWeatherChangesOnlyAtMultiplesOfFifteenAfterSixLandings) {
  for (int landed : {5, 6}) {
    playerOne().board.currentPiece = landed;
    for (int t = 240; t >= 2; --t) {
      gameState.match.timeLeft = t;
      gameState.match.weather = WEATHER_SUNNY;
      srand(7);
      tick();
      int left = t - 1;
      int draws = drawsSince(7);
      if (landed == 6 && left % 15 == 0) {
        EXPECT_GE(draws, 1) << left;  // a draw of 4 strikes and draws once more
        EXPECT_NE(gameState.match.weather, WEATHER_SUNNY) << left;
      } else {
        EXPECT_EQ(draws, 0) << "landed " << landed << ", " << left << " s left";
        EXPECT_EQ(gameState.match.weather, WEATHER_SUNNY) << left;
      }
    }
  }
}

TEST_F(TimersTest, WithWeatherOffTheTimeRunsDownAndTheSkyStaysSunny) {
  gameState.weatherOn = -1;
  playerOne().board.currentPiece = 20;
  gameState.match.timeLeft = 31;
  srand(7);
  for (int i = 0; i < 30; ++i) tick();
  EXPECT_EQ(gameState.match.timeLeft, 1);
  EXPECT_EQ(gameState.match.weather, WEATHER_SUNNY);
  EXPECT_EQ(drawsSince(7), 0);
}

TEST_F(TimersTest, LightningKnocksOutTheTopPieceAndDrawsAgain) {
  place(2, 3, 3, 3);
  place(4, 5, 0, 5);
  std::vector<int> cells = footprintCells(playerOne().board.pieces[2]);
  playerOne().board.topPiece = 2;
  playerOne().board.topLevel = 3;
  playerOne().board.currentPiece = 6;
  gameState.match.timeLeft = 100;  // 99 is no multiple of 15
  gameState.match.weather = WEATHER_LIGHTNING;
  srand(seedDrawing(5, 2));
  beginCapture();
  tick();
  EXPECT_EQ(endCapture(), "\nLightning Strikes\n");
  EXPECT_EQ(playerOne().board.pieces[2].active, -1);
  for (int c : cells) EXPECT_EQ(playerOne().board.grid.cells[c], 0) << c;
  for (int c : footprintCells(playerOne().board.pieces[4]))
    EXPECT_EQ(playerOne().board.grid.cells[c], 1) << c;
  EXPECT_EQ(gameState.match.weather, WEATHER_ICY);
  EXPECT_EQ(playerOne().board.topPiece, 2);
  EXPECT_EQ(playerOne().board.topLevel, 3);
}

TEST_F(TimersTest, ARepeatedStrikeSparesThePieceThatFilledTheGap) {
  place(2, 3, 3, 3);
  playerOne().board.topPiece = 2;
  playerOne().board.topLevel = 3;
  playerOne().board.currentPiece = 6;
  gameState.match.timeLeft = 100;
  gameState.match.weather = WEATHER_LIGHTNING;
  srand(seedDrawing(5, 4));  // lightning again at once
  tick();
  ASSERT_EQ(playerOne().board.pieces[2].active, -1);
  ASSERT_EQ(gameState.match.weather, WEATHER_LIGHTNING);
  place(5, 3, 3, 3);  // a later piece lands in the gap
  beginCapture();
  tick();
  EXPECT_EQ(endCapture(), "\nLightning Strikes\n");
  for (int c : footprintCells(playerOne().board.pieces[5]))
    EXPECT_EQ(playerOne().board.grid.cells[c], 1) << c;
  EXPECT_EQ(playerOne().board.pieces[5].active, 1);
}

TEST_F(TimersTest, AStrikeSparesATopPieceThatIsStillFalling) {
  // An icy skid can leave the active piece recorded as the top piece while it falls on.
  place(6, 3, 7, 3);
  playerOne().board.topPiece = 6;
  playerOne().board.topLevel = 8;
  playerOne().board.currentPiece = 6;
  gameState.match.timeLeft = 100;
  gameState.match.weather = WEATHER_LIGHTNING;
  tick();
  EXPECT_EQ(playerOne().board.pieces[6].active, 1);
  for (int c : footprintCells(playerOne().board.pieces[6]))
    EXPECT_EQ(playerOne().board.grid.cells[c], 1) << c;
}

// The active piece as a cube at (x, its level, z), marked.
ObjInstance& activeCube(int x, int z) {
  ObjInstance& p = playerOne().board.pieces[playerOne().board.currentPiece];
  p.name = "cube";
  p.kind = SHAPE_CUBE;
  p.gridX = x;
  p.gridZ = z;
  markShape(playerOne().board.grid, p, 1, consoleSink);
  return p;
}

TEST_F(TimersTest, TheWindPushesTheActivePieceBeforeItFalls) {
  struct Case {
    int draw, dx, dz;
  };
  const Case cases[] = {{1, -1, 0}, {2, 1, 0}, {3, 0, 1}, {4, 0, -1}};
  for (const Case& c : cases) {
    clearGrid(playerOne().board.grid);
    gameState.match.weather = WEATHER_WINDY;
    playerOne().board.currentPiece = 3;
    ObjInstance& p = activeCube(3, 3);
    int level = p.level;
    srand(seedDrawing(4, c.draw));
    fallTickStep(PLAYER_ONE);
    EXPECT_EQ(p.gridX, 3 + c.dx) << c.draw;
    EXPECT_EQ(p.gridZ, 3 + c.dz) << c.draw;
    EXPECT_EQ(p.level, level - 1) << c.draw;
  }
}

TEST_F(TimersTest, ARefusedWindPushStillLetsThePieceFall) {
  struct Case {
    const char* what;
    int draw, x, z;
    bool blockHigherZ;
  };
  const Case cases[] = {{"against the board's edge", 1, 1, 3, false},
                        {"against another piece", 3, 3, 3, true}};
  for (const Case& c : cases) {
    clearGrid(playerOne().board.grid);
    gameState.match.weather = WEATHER_WINDY;
    playerOne().board.currentPiece = 1;
    ObjInstance& p = activeCube(c.x, c.z);
    if (c.blockHigherZ) {
      gridCell(playerOne().board.grid, c.x - 1, p.level, c.z + 1) = 1;
      gridCell(playerOne().board.grid, c.x, p.level, c.z + 1) = 1;
    }
    int level = p.level;
    srand(seedDrawing(4, c.draw));
    fallTickStep(PLAYER_ONE);
    EXPECT_EQ(p.gridX, c.x) << c.what;
    EXPECT_EQ(p.gridZ, c.z) << c.what;
    EXPECT_EQ(p.level, level - 1) << c.what;
  }
}

TEST_F(TimersTest, TheFallTickLandsAPieceAndScores) {
  ObjInstance& p = playerOne().board.pieces[0];
  p.level = 0;
  playerOne().board.score = 30;
  fallTickStep(PLAYER_ONE);
  EXPECT_EQ(playerOne().board.score, 40);
  EXPECT_EQ(playerOne().board.currentPiece, 1);
}

TEST_F(TimersTest, WithoutARunningGameTheFallTickChangesNothingButReArms) {
  playerOne().board.fallInterval = 30;
  for (ScreenState screen : {SCREEN_TITLE, SCREEN_PLAY, SCREEN_PLAY_END}) {
    gameState.screen = screen;
    gameState.match.running = -1;
    int level = playerOne().board.pieces[0].level;
    fallTick(fallTickValue(playGameNumber(), PLAYER_ONE));
    EXPECT_EQ(playerOne().board.pieces[0].level, level) << screen;
    EXPECT_EQ(playerOne().board.score, 0) << screen;
  }
  // Each of those ticks armed the next: the chains move the piece once the game runs.
  gameState.match.running = 1;
  int level = playerOne().board.pieces[0].level;
  EXPECT_TRUE(pumpEventsUntil([level] { return playerOne().board.pieces[0].level < level; }, 1.0));
}

// Every timer of a game carries its number: a fall or clock tick of the game before acts on
// nothing, and leaving the play screen stops the game's ticks for good.
TEST_F(TimersTest, TicksOfAnEarlierGameOrOfALeftPlayScreenActOnNothing) {
  ObjInstance& p = playerOne().board.pieces[0];
  const int level = p.level;
  const int time = gameState.match.timeLeft;
  const int earlier = playGameNumber();
  startPlayTimers(ONE_BOARD_TIMERS);  // the next game
  fallTick(fallTickValue(earlier, PLAYER_ONE));
  clockTick(earlier);
  EXPECT_EQ(p.level, level);
  EXPECT_EQ(gameState.match.timeLeft, time);
  fallTick(fallTickValue(playGameNumber(), PLAYER_ONE));
  EXPECT_EQ(p.level, level - 1);
  const int game = playGameNumber();
  goToScreen(SCREEN_TITLE);
  EXPECT_NE(playGameNumber(), game);
  // Back on the screen without a new game, the left game's ticks stay stopped.
  gameState.screen = SCREEN_PLAY;
  fallTick(fallTickValue(game, PLAYER_ONE));
  clockTick(game);
  EXPECT_EQ(p.level, level - 1);
  EXPECT_EQ(gameState.match.timeLeft, time);
}

// Every piece in play covers its own cells, no two share one, and the grid marks exactly those.
testing::AssertionResult gridMatchesThePiecesInPlay() {
  std::vector<int> owner(GRID_CELLS, -1);
  int last =
      playerOne().board.currentPiece < MAXOBJECTS ? playerOne().board.currentPiece : MAXOBJECTS - 1;
  for (int k = 0; k <= last; ++k) {
    if (playerOne().board.pieces[k].active != 1) {
      if (k >= playerOne().board.currentPiece)
        return testing::AssertionFailure() << "the active piece " << k << " was knocked out";
      continue;
    }
    for (int c : footprintCells(playerOne().board.pieces[k])) {
      if (owner[c] != -1)
        return testing::AssertionFailure()
               << "pieces " << owner[c] << " and " << k << " share cell " << c;
      owner[c] = k;
    }
  }
  for (int c = 0; c < GRID_CELLS; ++c) {
    if (playerOne().board.grid.cells[c] != (owner[c] != -1 ? 1 : 0))
      return testing::AssertionFailure()
             << "cell " << c << " holds " << int(playerOne().board.grid.cells[c]) << ", owner "
             << owner[c];
  }
  return testing::AssertionSuccess();
}

TEST_F(TimersTest, TheGridMatchesThePiecesInPlayAfterAnyWeather) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    srand(seed);
    clearGrid(playerOne().board.grid);
    newGame();
    gameState.match.running = 1;
    gameState.match.timeLeft = 1000000;
    // The game view ends a game once its pieces are used up or the top rows are met.
    for (int event = 0; event < 6000 && playerOne().board.currentPiece < MAXOBJECTS &&
                        !topRowsReached(playerOne().board.grid);
         ++event) {
      // The game view marks the active piece at every frame.
      markShape(playerOne().board.grid, playerOne().board.pieces[playerOne().board.currentPiece], 1,
                consoleSink);
      int r = rand() % 10;
      if (r < 6) {
        fallTickStep(PLAYER_ONE);
      } else {
        // Lightning far more often than the clock would bring it, repeated strikes included.
        gameState.match.weather = static_cast<Weather>(r < 8 ? rand() % 6 : WEATHER_LIGHTNING);
        tick();
      }
      // As the next frame sees it: with the active piece marked.
      if (playerOne().board.currentPiece < MAXOBJECTS)
        markShape(playerOne().board.grid, playerOne().board.pieces[playerOne().board.currentPiece],
                  1, consoleSink);
      ASSERT_TRUE(gridMatchesThePiecesInPlay()) << "seed " << seed << ", event " << event;
    }
  }
}

}  // namespace
