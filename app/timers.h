// The one number of the game being played, which every timer of a game carries, the
// one-player game's clock and its fall tick.
#pragma once

// The number of the game being played (0 before the first). Every timer of a game (the clock,
// each board's fall, the held keys, the computer) carries the number it was armed for and stops
// once it has changed.
int playGameNumber();
// A new number: every timer of the game before it stops.
void newPlayGameNumber();

// Whether a one-player game arms its own fall timer (start-up's choice: drivers that call the
// ticks themselves arm none).
void useFallTimer(bool armed);

// What ends the one-player game when a tick's step says it is over (start-up hands it the
// game's end).
void useGameEnd(void (*end)());
// Arms the clock and the fall tick of a new game: a new number, the clock's first tick 1000 ms
// later, the first fall one fall interval later, each carrying that number. A tick that carries
// any other number, or comes after the play screen was left, stops.
void startClock();
// Arms the clock for the game in progress when no tick of it is waiting, so that a game
// restarted in place counts down; never a second clock. A guard: the tick that runs the time
// out ends the game there, so a game on the screen has its tick waiting.
void keepClockArmed();
// GLUT timer callbacks: each hands its tick to the rules and ends the game when the step says
// it is over. `value` is the game number it was armed for.
void clockTick(int value);
void fallTick(int value);
// What one fall tick does to the game, without arming the next: a caller that drives the ticks
// itself adds no second chain of ticks.
void fallTickStep();
