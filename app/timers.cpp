// The game number, the one-player clock and its fall tick: GLUT timers that hand each tick to the
// rules, and end the game when the step says it is over. They post no redraw: the frame timer's
// next frame shows what a tick changed.
#include "app/timers.h"

#include <GL/freeglut.h>

#include "app/game_sounds.h"
#include "app/game_state.h"
#include "app/weather_view.h"
#include "game/play.h"
#include "sound/sound.h"

namespace {

constexpr unsigned int CLOCK_INTERVAL_MS = 1000;

int currentGame = 0;
bool fallTimerArmed = true;
// Whether a tick for the current game waits in GLUT's timer list: the clock stops at time up,
// and a game restarted after that has none until one is armed.
bool clockArmed = false;

void (*gameEnd)() = nullptr;

void endTheGame() {
  if (gameEnd) gameEnd();
}

void armClock() {
  glutTimerFunc(CLOCK_INTERVAL_MS, clockTick, currentGame);
  clockArmed = true;
}

void armFall(int game) {
  glutTimerFunc(static_cast<unsigned int>(playerOne().board.fallInterval), fallTick, game);
}

}  // namespace

void useGameEnd(void (*end)()) { gameEnd = end; }

int playGameNumber() { return currentGame; }

void newPlayGameNumber() { ++currentGame; }

void useFallTimer(bool armed) { fallTimerArmed = armed; }

void startClock() {
  newPlayGameNumber();
  armClock();
  if (fallTimerArmed) armFall(currentGame);
}

void keepClockArmed() {
  if (!clockArmed) armClock();
}

void clockTick(int value) {
  if (value == currentGame) clockArmed = false;
  // A tick of an earlier game, or one that comes after the play screen was left, stops.
  if (value != currentGame || gameState.screen != SCREEN_PLAY) return;
  PlayClockReport report =
      playClockStep(gameState.play, gameState.match, gameState.players, gameState.weatherOn);
  bool struck = report.struck[PLAYER_ONE];
  // The game view shows a strike for a moment from when it came.
  if (struck) gameState.play.strikeMs[PLAYER_ONE] = weatherClockMs();
  hearEvents(clockEvents(report.outcome, struck, gameState.match), PAN_CENTRE);
  followWind(PLAYER_ONE, gameState.match, PAN_CENTRE);
  if (report.end.over) endTheGame();
  if (report.outcome == CLOCK_STOPS || report.end.over) return;
  armClock();
}

void fallTickStep() {
  // A match's boards fall on timers of their own.
  if (gameState.screen == SCREEN_PLAY && gameState.play.boards > 1) return;
  PlayFallReport report = playFallStep(gameState.play, gameState.match, gameState.players, 0);
  hearEvents(fallEvents(report.fall), PAN_CENTRE);
  if (report.end.over && gameState.screen == SCREEN_PLAY) endTheGame();
}

// A tick of an earlier game stops; a paused or ended game's ticks change nothing and go on.
void fallTick(int value) {
  if (value != currentGame) return;
  fallTickStep();
  armFall(value);
}
