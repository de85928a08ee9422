// A copy of player one in a real game, played on with a hundred random commands: the game on
// the screen, the console and the windows' redraws are as they were.
#include <gtest/gtest.h>

#include <random>

#include "app/game_state.h"
#include "app/one_player_run.h"
#include "app/shell.h"
#include "game/commands.h"
#include "game/rules.h"
#include "tests/gl/game_support.h"
#include "tests/support/board_compare.h"
#include "tests/support/capture.h"

namespace {

int displayCalls = 0;
void countDisplay() { ++displayCalls; }

// Every window of the game draws nothing and asks for nothing: a redraw that arrives was asked
// for by the code under test.
void countDisplaysOfEveryWindow() {
  const int windows[] = {gameState.mainWindow, playerOne().panels.score, playerOne().panels.weather,
                         playerOne().panels.character};
  for (int w : windows) {
    glutSetWindow(w);
    glutDisplayFunc(countDisplay);
  }
  glutSetWindow(gameState.mainWindow);
}

int deliveredRedisplays() {
  displayCalls = 0;
  pumpEvents(3);
  return displayCalls;
}

class TrialBoardTest : public testing::Test {
 protected:
  void SetUp() override {
    resetForGame();
    startGameAsCharacterScreen();
  }
  void TearDown() override {
    glutSetWindow(gameState.mainWindow);
    glutDisplayFunc(dispatchDisplay);
    leaveGame();
    resetMainWindow();
  }
};

TEST_F(TrialBoardTest, ACopyPlaysAHundredCommandsAndNothingElseChanges) {
  // Some way into the game through the key handler: slides, turns, camera, landings.
  for (const char* k = "<g1mmmmmmmmmmmmmmmmmmmm>>fhmmmmmmmmmmmmmmmmmmmm"; *k; ++k) {
    glutSetWindow(gameState.mainWindow);
    playKeys(static_cast<unsigned char>(*k), 0, 0);
  }
  ASSERT_GE(playerOne().board.currentPiece, 2);
  // Paused, so that a clock tick that comes while events are pumped changes nothing and asks
  // for no redraw; the trial plays on a running copy of the match.
  gameState.match.running = -1;
  countDisplaysOfEveryWindow();
  for (int i = 0; i < 20 && deliveredRedisplays() != 0; ++i) {
  }
  ASSERT_EQ(deliveredRedisplays(), 0);

  const Player before = playerOne();
  const Match matchBefore = gameState.match;
  Player trial = playerOne();
  trial.say = nullptr;
  Match match = gameState.match;
  match.running = 1;
  std::mt19937 rng(11);
  int moved = 0;
  beginCapture();
  for (int i = 0; i < 100; ++i) {
    Command c = static_cast<Command>(1 + rng() % (CMD_COUNT - 1));
    moved += applyCommand(trial, c, i % 3 ? WEATHER_ICY : WEATHER_WINDY).moved;
    if (i % 5 == 4) fallStep(match, trial);
  }
  EXPECT_EQ(endCapture(), "");
  EXPECT_EQ(deliveredRedisplays(), 0);
  EXPECT_TRUE(samePlayer(playerOne(), before));
  EXPECT_EQ(gameState.match.timeLeft, matchBefore.timeLeft);
  EXPECT_EQ(gameState.match.weather, matchBefore.weather);
  EXPECT_GT(moved, 20);
  EXPECT_FALSE(sameBoard(trial.board, before.board));

  // The counter sees a redraw when one is asked for: the frame step posts one.
  gameState.match.running = 1;
  glutSetWindow(gameState.mainWindow);
  idleMain();
  EXPECT_GE(deliveredRedisplays(), 1);
}

}  // namespace
