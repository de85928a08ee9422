// The computer's timer in a match: a look every few milliseconds, a command when its pace allows,
// through the match's own command (the same applyCommand the keys use), for the match game it was
// armed for.
#pragma once

#include "game/computer.h"
#include "game/match_timers.h"

// What the computer plays through, handed over by the screen that arms it: the number of the
// game being played, the screen's command entry for a board, and when its timers fall due.
struct ComputerHooks {
  int (*gameNumber)();
  void (*command)(int who, Command command);
  MatchTimers (*timersDue)();
};

// Arms the computer for player `playerIndex` of game `game` (hooks.gameNumber() of the game
// just started): its first step comes one tick later, carrying that number.
void startComputerTimer(int playerIndex, ComputerLevel level, uint64_t seed, int game,
                        const ComputerHooks& hooks);
// The computer's state, for the dump and the tests.
const ComputerState& computerState();

// Plays the computer's board to its end at once, from the match's timers as they stand: the
// same rules, draws and pace as its timers would bring, without waiting for the clock.
void finishComputerBoard();

// GLUT timer callback; `value` is the match game it was armed for. A step that carries any
// other number, or comes after the play screen was left, stops.
void computerTick(int value);
