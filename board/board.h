// The Board record: the grid, the ninety pieces of a game and the figures of its tower. A plain
// value: copying it and trying moves on the copy touches nothing else.
#pragma once

#include "board/draws.h"
#include "board/grid.h"
#include "board/messages.h"
#include "models/instance.h"

// Pieces dealt per game.
constexpr int MAXOBJECTS = 90;

// The set of stones a board is dealt from.
enum StoneSet : int {
  STONES_STANDARD,  // all five shapes
  STONES_NO_CROSS   // the cross is never dealt
};

struct Board {
  Grid grid;
  StoneSet stones = STONES_STANDARD;
  // Each piece carries its model's transform, moved in step with its cell fields.
  ObjInstance pieces[MAXOBJECTS] = {};
  int currentPiece = 0;
  int topLevel = 0;
  int topPiece = 0;
  // 1 once the piece that should enter finds its start cells taken (the tower has reached the
  // start level without meeting the top rows); it never becomes active, and the game ends.
  int entryBlocked = -1;
  int score = 0;
  int startLevel = 15;
  int fallInterval = 1000;
  // The draws of the wind's pushes and the ice's skids: the program's generator in a one-player
  // game, a stream of the board's own in a match.
  DrawStream draws;
};

// True while there is a piece to move: one is left and it could enter the board.
inline bool hasActivePiece(const Board& board) {
  return board.currentPiece < MAXOBJECTS && board.entryBlocked != 1;
}
