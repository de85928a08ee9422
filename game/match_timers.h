// A match's timers run without waiting for the clock: the shared clock with its weather, each
// board's fall and the computers' looks, each at the time it falls due, in the order the
// rules would meet them. The run against the computer finishes the computer's board with it
// once the human's has stopped, and the benchmarks play computer against computer.
#pragma once

#include "game/computer.h"
#include "game/versus.h"

// The shared clock's second.
constexpr int MATCH_CLOCK_MS = 1000;

// When each of the match's timers next falls due, in milliseconds of one clock.
struct MatchTimers {
  int clockMs = MATCH_CLOCK_MS;
  int fallMs[VERSUS_PLAYERS] = {1000, 1000};
  int computerMs = COMPUTER_TICK_MS;  // the computers look together
};

// Runs the timers from `timers` until board `who` has stopped or the game is over, whichever
// comes first: on a tie the clock, then the boards' falls, then the computers. Each board with
// a computer (`computers[i]` not null) is played by it through playCommand; every step runs
// its end checks. The rules' console lines are printed as in play. `timers` is left at the
// next times due.
void runMatchTimers(Play& play, Match& match, Player players[VERSUS_PLAYERS],
                    ComputerState* const computers[VERSUS_PLAYERS], int weatherOn,
                    MatchTimers& timers, int who);
