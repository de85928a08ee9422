// The game clock counts the time down and brings the weather; the fall tick pushes (in the
// wind) and drops the active piece. Both post their redraws to the main window by id, so
// they never depend on which window happens to be current.
#include "app/timers.h"

#include <GL/freeglut.h>

#include <cmath>
#include <cstdio>

#include "app/game_state.h"
#include "app/pieces.h"
#include "board/falling.h"
#include "board/grid.h"
#include "board/moves.h"

namespace {

constexpr unsigned int CLOCK_INTERVAL_MS = 1000;
constexpr int WEATHER_DRAWS = 5;
// Weather changes only once six pieces have landed, on the multiples of this many seconds.
constexpr int LANDINGS_BEFORE_WEATHER = 5;
constexpr double WEATHER_PERIOD = 15.0;

// One push per value of the wind draw, 1 to 4.
void (*const windPushes[])(ObjInstance& piece) = {
    moveShapeXMinus,
    moveShapeXPlus,
    moveShapeZPlus,
    moveShapeZMinus,
};
constexpr int WIND_DRAWS = sizeof(windPushes) / sizeof(windPushes[0]);

int currentClockGame = 0;
// Whether a tick for the current game waits in GLUT's timer list: the clock stops at time up,
// and a game restarted after that has none until one is armed.
bool clockArmed = false;

void armClock() {
  glutTimerFunc(CLOCK_INTERVAL_MS, clockTick, currentClockGame);
  clockArmed = true;
}

void strikeLightning() {
  std::printf("\nLightning Strikes\n");
  ObjInstance& target = pieces[gameState.topPiece];
  // A target already knocked out keeps no cells of its own: clearing its footprint again
  // would free cells that a later piece has come to cover. A target that has not landed (an
  // icy skid left the falling piece recorded as the top) is spared too: the falling piece is
  // marked again at every frame, so knocking it out would leave invisible cells behind.
  bool landed = gameState.topPiece < gameState.currentPiece;
  if (landed && target.active != -1) {
    target.active = -1;
    markShape(target, 0);
  }
  gameState.weather = static_cast<Weather>(randomRange(WEATHER_DRAWS));
}

enum ClockOutcome { CLOCK_STOPS, CLOCK_WAITS, CLOCK_TICKS };

ClockOutcome clockStep(int game) {
  if (game != currentClockGame || gameState.screen != SCREEN_GAME) return CLOCK_STOPS;
  if (gameState.running != 1) return CLOCK_WAITS;
  --gameState.timeLeft;
  if (gameState.timeLeft <= 0) {
    std::printf("time up");  // no line break: the game view ends the line at its next frame
    gameState.running = -1;
    return CLOCK_STOPS;
  }
  if (gameState.weatherOn == 1) {
    if (gameState.currentPiece > LANDINGS_BEFORE_WEATHER &&
        std::fmod(gameState.timeLeft, WEATHER_PERIOD) == 0) {
      gameState.weather = static_cast<Weather>(randomRange(WEATHER_DRAWS));
    }
    if (gameState.weather == WEATHER_LIGHTNING) strikeLightning();
  }
  return CLOCK_TICKS;
}

void fallStep() {
  if (gameState.running != 1 || !hasActivePiece()) return;
  ObjInstance& piece = pieces[gameState.currentPiece];
  if (gameState.weather == WEATHER_WINDY) windPushes[randomRange(WIND_DRAWS) - 1](piece);
  dropActivePiece();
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
  ClockOutcome outcome = clockStep(value);
  if (outcome == CLOCK_STOPS) return;
  armClock();
  if (outcome == CLOCK_TICKS) glutPostWindowRedisplay(gameState.mainWindow);
}

void fallTick(int value) {
  fallStep();
  glutTimerFunc(static_cast<unsigned int>(gameState.fallInterval), fallTick, value);
  glutPostWindowRedisplay(gameState.mainWindow);
}
