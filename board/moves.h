// Sliding and turning a piece, its model moving in step with its grid fields and marks.
#pragma once

#include "board/board.h"

// What a move did: a refused move changes nothing.
enum MoveOutcome { MOVE_REFUSED = 0, MOVE_MOVED = 1 };

MoveOutcome moveShapeXMinus(Board& board, ObjInstance& piece, MessageSink say);
MoveOutcome moveShapeXPlus(Board& board, ObjInstance& piece, MessageSink say);
MoveOutcome moveShapeZMinus(Board& board, ObjInstance& piece, MessageSink say);
MoveOutcome moveShapeZPlus(Board& board, ObjInstance& piece, MessageSink say);
MoveOutcome rotateShapeClockwise(Board& board, ObjInstance& piece, MessageSink say);
MoveOutcome rotateShapeAnticlockwise(Board& board, ObjInstance& piece, MessageSink say);
