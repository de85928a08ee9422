// The game clock and the fall tick: GLUT timers that hand each tick to the rules. They post no
// redraw: the frame timer's next frame shows what a tick changed.
#include "app/timers.h"

#include <GL/freeglut.h>

#include "app/game_sounds.h"
#include "app/game_state.h"
#include "app/weather_view.h"
#include "game/rules.h"
#include "sound/sound.h"

namespace {

constexpr unsigned int CLOCK_INTERVAL_MS = 1000;

int currentClockGame = 0;
// Whether a tick for the current game waits in GLUT's timer list: the clock stops at time up,
// and a game restarted after that has none until one is armed.
bool clockArmed = false;

void armClock() {
  glutTimerFunc(CLOCK_INTERVAL_MS, clockTick, currentClockGame);
  clockArmed = true;
}

}  // namespace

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
  // A tick of an earlier game, or one that comes after the game screen was left, stops.
  if (value != currentClockGame || gameState.screen != SCREEN_GAME) return;
  int strikes = gameState.match.strikes;
  bool struck = false;
  ClockOutcome outcome = clockStep(gameState.match, playerOne(), gameState.weatherOn, &struck);
  // The game view shows a strike for a moment from when it came.
  if (gameState.match.strikes != strikes) gameState.match.strikeMs = weatherClockMs();
  hearEvents(clockEvents(outcome, struck, gameState.match), PAN_CENTRE);
  followWind(PLAYER_ONE, gameState.match, PAN_CENTRE);
  if (outcome == CLOCK_STOPS) return;
  armClock();
}

void fallTickStep() {
  // A match's boards fall on timers of their own.
  if (gameState.screen != SCREEN_MATCH)
    hearEvents(fallEvents(fallStep(gameState.match, playerOne())), PAN_CENTRE);
}

void fallTick(int value) {
  fallTickStep();
  glutTimerFunc(static_cast<unsigned int>(playerOne().board.fallInterval), fallTick, value);
}
