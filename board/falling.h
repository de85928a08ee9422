// One tick of gravity for the active piece, landing and scoring, and the game's one die.
#pragma once

#include "board/board.h"

constexpr int LANDING_POINTS = 10;

// What a drop step did: the piece fell a level or landed (and the next piece became the
// current one); on ice it may have skidded first; the next piece may have found no room.
struct DropReport {
  bool landed = false;
  bool skidded = false;
  bool entryBlocked = false;
};

// Moves `piece` (the board's current piece) one level down or lands it, adding the landing's
// points to the board's score. On ice a landing piece skids one cell in a random direction.
DropReport dropShapeStep(Board& board, ObjInstance& piece, bool icy, MessageSink say);
// One drop step of the board's active piece, marked first; a landing whose next piece finds
// its start cells taken sets entryBlocked. The board must have an active piece.
DropReport dropActivePiece(Board& board, bool icy, MessageSink say);
// rand() % n + 1; the generator is never seeded.
int randomRange(int n);
