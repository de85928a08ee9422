// The computer's GLUT timer: it plays its player's pieces down at its rate while its game runs,
// and a step of an earlier game stops.
#include "app/computer_timer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

#include "app/game_flow.h"
#include "app/game_state.h"
#include "app/shell.h"
#include "app/timers.h"
#include "tests/gl/game_support.h"

namespace {

void noFrame() {}

class ComputerTimerTest : public testing::Test {
 protected:
  void SetUp() override {
    resetForGame();
    glutDisplayFunc(noFrame);
    gameState.screen = SCREEN_GAME;
    gameState.match.running = 1;
    gameState.match.weather = WEATHER_SUNNY;
    playerOne().say = nullptr;
    startClock();
  }
  void TearDown() override {
    gameState.screen = SCREEN_TITLE;
    playerOne().say = consoleSink;
    glutDisplayFunc(dispatchDisplay);
    resetMainWindow();
  }
  template <typename F>
  bool pumpUntil(F done, double seconds) {
    auto start = std::chrono::steady_clock::now();
    while (!done()) {
      if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds)
        return false;
      glutMainLoopEvent();
      usleep(2000);
    }
    return true;
  }
};

TEST_F(ComputerTimerTest, ThePiecesAreSlidTurnedAndDroppedToTheFloorByTheTimer) {
  Board& board = playerOne().board;
  const int startLevel = board.pieces[0].level;
  startComputerTimer(PLAYER_ONE, CPU_HARD, 1);
  // The first piece on an empty board: the plan the computer starts from lands it on the floor.
  Placement best;
  ASSERT_GT(findPlacements(board, TUNED_WEIGHTS, &best, 1), 0);
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(pumpUntil([&] { return board.currentPiece >= 2; }, 15.0));
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(board.pieces[0].level, 0);
  EXPECT_EQ(pieceStateOf(board.pieces[0]).x, best.target.x);
  EXPECT_EQ(pieceStateOf(board.pieces[0]).z, best.target.z);
  // Two pieces from level `startLevel` at one command per period, each after its thinking.
  const ComputerSetting& hard = computerSetting(CPU_HARD);
  EXPECT_GE(seconds * 1000, 2 * (hard.thinkMs + startLevel * hard.periodMs));
}

TEST_F(ComputerTimerTest, AStepOfAnEarlierGameStops) {
  startComputerTimer(PLAYER_ONE, CPU_HARD, 1);
  ASSERT_TRUE(pumpUntil([&] { return computerState().plans > 0; }, 5.0));
  startClock();  // the next game: the computer's armed step carries the old number
  const int nextAt = computerState().nextAt;
  const int plans = computerState().plans;
  pumpUntil([] { return false; }, 1.0);
  EXPECT_EQ(computerState().nextAt, nextAt);
  EXPECT_EQ(computerState().plans, plans);
}

}  // namespace
