// The ways to play, one session row per player mode of the player-mode menu.
#pragma once

#include "app/play_screen.h"

// The session the player mode `playerMode` plays (the one-player run for any mode not chosen).
const PlaySession& sessionForMode(int playerMode);
