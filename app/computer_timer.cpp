// The computer's timer step: the game-number guard the match's timers have, then one step of
// the computer on its board.
#include "app/computer_timer.h"

#include <GL/freeglut.h>

#include "app/game_state.h"
#include "app/play_clock.h"

namespace {

ComputerState computer;
int computerPlayer = 1;
ComputerHooks hooks = {};

void arm(int game) { glutTimerFunc(COMPUTER_TICK_MS, computerTick, game); }

}  // namespace

void startComputerTimer(int playerIndex, ComputerLevel level, uint64_t seed, int game,
                        const ComputerHooks& given) {
  hooks = given;
  startComputer(computer, level, seed);
  computerPlayer = playerIndex;
  arm(game);
}

const ComputerState& computerState() { return computer; }

void finishComputerBoard() {
  MatchTimers timers = hooks.timersDue();
  ComputerState* computers[VERSUS_PLAYERS] = {};
  computers[computerPlayer] = &computer;
  runMatchTimers(gameState.play, gameState.match, gameState.players, computers, gameState.weatherOn,
                 timers, computerPlayer);
}

void computerTick(int value) {
  // A tick before any game was armed has no game to play.
  if (!hooks.gameNumber || value != hooks.gameNumber() || gameState.screen != SCREEN_PLAY) return;
  // A paused game keeps the computer's hands still, and a stopped board needs none; it steps
  // on when play resumes. What it moved shows in the frame timer's next frame.
  Player& player = gameState.players[computerPlayer];
  if (gameState.match.running == 1 && gameState.play.ended[computerPlayer] == END_NONE) {
    Command command = computerChoose(computer, player, gameState.match, playClockMs());
    if (command != CMD_NONE) {
      hooks.command(computerPlayer, command);
      computerApplied(computer, player);
    }
  }
  arm(value);
}
