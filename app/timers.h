// The game clock (one per game) and the fall tick (one for the program's life).
#pragma once

// What ends the one-player game when a tick's step says it is over (start-up hands it the
// game's end).
void useGameEnd(void (*end)());
// Arms the clock for a new game: its first tick comes 1000 ms later, carrying the new game's
// number. A tick that carries any other number, or comes after the play screen was left, stops.
void startClock();
// Arms the clock for the game in progress when no tick of it is waiting, so that a game
// restarted in place counts down; never a second clock. A guard: the tick that runs the time
// out ends the game there, so a game on the screen has its tick waiting.
void keepClockArmed();
// The number of the game the clock was last started for (0 before the first game).
int clockGame();

// GLUT timer callbacks: each hands its tick to the rules and ends the game when the step says
// it is over. `value` of clockTick is the game number it was armed for; fallTick's value is
// unused (0).
void clockTick(int value);
void fallTick(int value);
// What one fall tick does to the game, without arming the next: a caller that drives the ticks
// itself adds no second chain of ticks to the program's one.
void fallTickStep();
