// The game number, the game's clock and each board's fall tick: GLUT timers that hand each tick
// to the rules, and end the game when the step says it is over. They post no redraw: the frame
// timer's next frame shows what a tick changed.
#include "app/timers.h"

#include <GL/freeglut.h>

#include "app/game_sounds.h"
#include "app/game_state.h"
#include "app/play_clock.h"
#include "app/weather_view.h"
#include "sound/sound.h"

namespace {

int currentGame = 0;
bool fallTimerArmed = true;
// Whether a tick for the current game waits in GLUT's timer list: the clock stops at time up,
// and a game restarted after that has none until one is armed.
bool clockArmed = false;

void noWinds() {}

// Until a game's timers are armed, ticks end nothing and follow no wind.
constexpr PlayTimers NO_TIMERS = {
    1, {PAN_CENTRE, PAN_CENTRE}, STRIKE_WITH_THE_CLOCK, nullptr, noWinds};
const PlayTimers* played = &NO_TIMERS;

// When the armed clock and fall ticks fall due.
MatchTimers timersDue;

// Each tick is armed with the time it falls due noted, for a board finished at once.
void armClock() {
  glutTimerFunc(static_cast<unsigned int>(MATCH_CLOCK_MS), clockTick, currentGame);
  clockArmed = true;
  timersDue.clockMs = playClockMs() + MATCH_CLOCK_MS;
}

void armFall(int game, int who) {
  const int interval = gameState.players[who].board.fallInterval;
  glutTimerFunc(static_cast<unsigned int>(interval), fallTick, fallTickValue(game, who));
  timersDue.fallMs[who] = playClockMs() + interval;
}

}  // namespace

int playGameNumber() { return currentGame; }

void newPlayGameNumber() { ++currentGame; }

void useFallTimer(bool armed) { fallTimerArmed = armed; }

void startPlayTimers(const PlayTimers& timers) {
  played = &timers;
  newPlayGameNumber();
  armClock();
  if (!fallTimerArmed && timers.boards == 1) return;
  for (int who = 0; who < timers.boards; ++who) armFall(currentGame, who);
}

void keepClockArmed() {
  if (!clockArmed) armClock();
}

bool afterPlayStep(const PlayTimers& timers, const EndReport& end) {
  if (end.over) {
    if (timers.gameEnds) timers.gameEnds();
    return true;
  }
  for (int who = 0; who < timers.boards; ++who)
    if (end.stopped[who]) hearEvent(EVENT_GAME_END, timers.pans[who]);
  timers.followWinds();
  return false;
}

void usePlayTimers(const PlayTimers& timers) {
  played = &timers;
  newPlayGameNumber();
}

bool afterClockStep(const PlayClockReport& report) {
  const PlayTimers& timers = *played;
  // Each board's view shows a strike for a moment from when it came.
  bool struck = false;
  for (int who = 0; who < timers.boards; ++who) {
    if (!report.struck[who]) continue;
    gameState.play.strikeMs[who] = weatherClockMs();
    struck = true;
  }
  const bool withClock = timers.strike == STRIKE_WITH_THE_CLOCK;
  hearEvents(clockEvents(report.outcome, withClock && struck, gameState.match), PAN_CENTRE);
  for (int who = 0; who < timers.boards; ++who)
    if (!withClock && report.struck[who]) hearEvent(EVENT_STRIKE, timers.pans[who]);
  timers.followWinds();
  return afterPlayStep(timers, report.end) || report.outcome == CLOCK_STOPS;
}

void clockTick(int game) {
  if (game == currentGame) clockArmed = false;
  // A tick of an earlier game, or one that comes after the play screen was left, stops.
  if (game != currentGame || gameState.screen != SCREEN_PLAY) return;
  PlayClockReport report =
      playClockStep(gameState.play, gameState.match, gameState.players, gameState.weatherOn);
  if (afterClockStep(report)) return;
  armClock();
}

int fallTickValue(int game, int who) { return game * MAX_BOARDS + who; }

void afterFallStep(int who, const PlayFallReport& report) {
  const PlayTimers& timers = *played;
  hearEvents(fallEvents(report.fall), timers.pans[who]);
  if (gameState.screen == SCREEN_PLAY) afterPlayStep(timers, report.end);
}

void afterCommandStep(int who, Command command, const PlayCommandReport& report) {
  const PlayTimers& timers = *played;
  hearEvents(commandEvents(command, report.command), timers.pans[who]);
  afterPlayStep(timers, report.end);
}

void fallTickStep(int who) {
  afterFallStep(who, playFallStep(gameState.play, gameState.match, gameState.players, who));
}

// A tick of an earlier game stops; a paused game's ticks change nothing and go on, and the
// game's end stops them with a new number.
void fallTick(int value) {
  const int game = value / MAX_BOARDS, who = value % MAX_BOARDS;
  if (game != currentGame) return;
  fallTickStep(who);
  if (game == currentGame) armFall(game, who);
}

MatchTimers matchTimersDue() {
  MatchTimers due = timersDue;
  due.computerMs = playClockMs();
  return due;
}
