// One tick of gravity for the active piece, landing and scoring, and the game's one die.
#pragma once

#include "models/instance.h"

constexpr int LANDING_POINTS = 10;

// Moves the piece one level down or lands it; returns the new score.
int dropShapeStep(ObjInstance& piece, int score, int weather);
// rand() % n + 1; the generator is never seeded.
int randomRange(int n);
