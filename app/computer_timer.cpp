// The computer's timer step: the game-number guard the clock has, then one step of the
// computer on its player, and a redraw when it moved something.
#include "app/computer_timer.h"

#include <GL/freeglut.h>

#include "app/game_state.h"
#include "app/timers.h"

namespace {

ComputerState computer;
int computerPlayer = 0;

void arm(int game) {
  glutTimerFunc(static_cast<unsigned int>(computerSetting(computer.level).periodMs), computerTick,
                game);
}

}  // namespace

void startComputerTimer(int playerIndex, ComputerLevel level, uint64_t seed) {
  startComputer(computer, level, seed);
  computerPlayer = playerIndex;
  arm(clockGame());
}

const ComputerState& computerState() { return computer; }

void computerTick(int value) {
  if (value != clockGame() || gameState.screen != SCREEN_GAME) return;
  Player& player = gameState.players[computerPlayer];
  // A paused or ended game keeps the computer's hands still; it steps on when play resumes.
  if (gameState.match.running == 1 && computerStep(computer, player, gameState.match.weather,
                                                   glutGet(GLUT_ELAPSED_TIME)) != CMD_NONE)
    glutPostWindowRedisplay(gameState.mainWindow);
  arm(value);
}
