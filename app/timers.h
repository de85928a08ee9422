// The one number of the game being played, which every timer of a game carries, and the game's
// clock tick and each board's fall tick, for one board or two.
#pragma once

#include "game/match_timers.h"
#include "game/play.h"

// The number of the game being played (0 before the first). Every timer of a game (the clock,
// each board's fall, the held keys, the computer) carries the number it was armed for and stops
// once it has changed.
int playGameNumber();
// A new number: every timer of the game before it stops.
void newPlayGameNumber();

// How lightning striking a board is heard.
enum StrikeHeard {
  STRIKE_WITH_THE_CLOCK,  // among the clock's own sounds, in the middle (one board)
  STRIKE_ON_ITS_SIDE,     // after the clock's sounds, on the side of each board it hit
};

// What the ticks of one way to play do beyond the rules' step: where each board is heard, how a
// strike is heard, the session's end of the game, the winds it follows.
struct PlayTimers {
  int boards;
  float pans[MAX_BOARDS];
  StrikeHeard strike;
  // The game is over (every board stopped, or the time is up).
  void (*gameEnds)();
  // Each board's wind as the game's weather and the boards now stand.
  void (*followWinds)();
};

// Whether a one-board game arms its own fall timer (start-up's choice: drivers that call the
// ticks themselves arm none). A match's falls are always armed: the computer's finish of a board
// goes by when they fall due.
void useFallTimer(bool armed);

// Arms the clock and each board's fall tick of a new game played by `timers`: a new number, the
// clock's first tick 1000 ms later, each first fall one fall interval later, each carrying that
// number. A tick that carries any other number, or comes after the play screen was left, stops.
void startPlayTimers(const PlayTimers& timers);
// Arms the clock for the game in progress when no tick of it is waiting, so that a game
// restarted in place counts down; never a second clock. A guard: the tick that runs the time
// out ends the game there, so a game on the screen has its tick waiting.
void keepClockArmed();

// What a step's end report asks of `timers`: the game's end once every board has stopped (true),
// else the end of each board that stopped heard on its side. The winds follow either way.
bool afterPlayStep(const PlayTimers& timers, const EndReport& end);

// Plays `timers` with no tick armed, for a driver that calls the steps itself (a replay): a new
// game number stops every tick of the game before.
void usePlayTimers(const PlayTimers& timers);
// What the screen makes of each step's report under the timers played: a strike stamped on its
// board's view, the sounds on each board's side, the winds followed, the game's end. The
// clock's is true once the game has ended or the time is up.
bool afterClockStep(const PlayClockReport& report);
void afterFallStep(int who, const PlayFallReport& report);
void afterCommandStep(int who, Command command, const PlayCommandReport& report);

// GLUT timer callbacks: each hands its tick to the rules and ends the game when the step says
// it is over. The clock's `game` is the game number it was armed for; a fall tick's `value`
// is fallTickValue of its game and board.
void clockTick(int game);
void fallTick(int value);
int fallTickValue(int game, int who);
// What one fall tick does to board `who`, without arming the next: a caller that drives the
// ticks itself adds no second chain of ticks.
void fallTickStep(int who);

// When the game's clock and each board's fall next fall due, in GLUT's elapsed time (the
// computers' look: now), for a board played to its end at once.
MatchTimers matchTimersDue();
