// The computer's timer: one command per step at its level's rate, through the same
// applyCommand the keys use, for the game the clock was last started for.
#pragma once

#include "game/computer.h"

// Arms the computer for player `playerIndex` of the game the clock was started for (start the
// clock first): its first step comes one period later, carrying that game's number.
void startComputerTimer(int playerIndex, ComputerLevel level, uint64_t seed);
// The computer's state, for the dump and the tests.
const ComputerState& computerState();

// GLUT timer callback; `value` is the game number it was armed for. A step that carries any
// other number, or comes after the game screen was left, stops.
void computerTick(int value);
