// The piece supply of a game and the difficulty table.
#pragma once

#include "app/game_state.h"
#include "models/instance.h"

extern ObjInstance pieces[MAXOBJECTS];

struct DifficultySetting {
  int difficulty;
  const char* name;
  int startLevel;
  int fallInterval;
};

// The row of a difficulty 1 to 5, or null for any other value.
const DifficultySetting* findDifficulty(int difficulty);
// Start level and fall interval for a difficulty (14 and 500 for an unknown one).
int startLevelFor(int difficulty);
int fallIntervalFor(int difficulty);

// Deals 90 fresh pieces and resets the values of a game. Leaves startLevel, running, the
// screen, the camera, the panels, the timers and the run alone.
void newGame();

// True while there is a piece to move: one is left and it could enter the board.
bool hasActivePiece();
// One drop step of the active piece, the score stored; flags an entry onto taken cells.
void dropActivePiece();
