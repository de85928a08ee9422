// The game clock and the fall tick: GLUT timers that hand each tick to the rules, and end the
// game when the step says it is over. They post no redraw: the frame timer's next frame shows
// what a tick changed.
#include "app/timers.h"

#include <GL/freeglut.h>

#include "app/game_sounds.h"
#include "app/game_state.h"
#include "app/weather_view.h"
#include "game/play.h"
#include "sound/sound.h"

namespace {

constexpr unsigned int CLOCK_INTERVAL_MS = 1000;

int currentClockGame = 0;
// Whether a tick for the current game waits in GLUT's timer list: the clock stops at time up,
// and a game restarted after that has none until one is armed.
bool clockArmed = false;

void (*gameEnd)() = nullptr;

void endTheGame() {
  if (gameEnd) gameEnd();
}

void armClock() {
  glutTimerFunc(CLOCK_INTERVAL_MS, clockTick, currentClockGame);
  clockArmed = true;
}

}  // namespace

void useGameEnd(void (*end)()) { gameEnd = end; }

void startClock() {
  ++currentClockGame;
  armClock();
}

void keepClockArmed() {
  if (!clockArmed) armClock();
}

int clockGame() { return currentClockGame; }

void clockTick(int value) {
  if (value == currentClockGame) clockArmed = false;
  // A tick of an earlier game, or one that comes after the play screen was left, stops.
  if (value != currentClockGame || gameState.screen != SCREEN_PLAY) return;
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

void fallTick(int value) {
  fallTickStep();
  glutTimerFunc(static_cast<unsigned int>(playerOne().board.fallInterval), fallTick, value);
}
