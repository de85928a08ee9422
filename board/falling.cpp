// One tick of gravity for the active piece: down a level, or land, score and hand over.
#include "board/falling.h"

#include <cstdlib>

#include "board/draws.h"
#include "board/move_checks.h"
#include "board/moves.h"

// The generator is never seeded on purpose: every run draws the same sequence.
int randomRange(int n) { return std::rand() % n + 1; }

// A landing piece on ice slides one cell in a random direction, if the slide is allowed.
static bool icySkid(Board& board, ObjInstance& piece, MessageSink say) {
  switch (drawRange(board.draws, 4)) {
    case 1:
      return moveShapeXMinus(board, piece, say) == MOVE_MOVED;
    case 2:
      return moveShapeXPlus(board, piece, say) == MOVE_MOVED;
    case 3:
      return moveShapeZPlus(board, piece, say) == MOVE_MOVED;
    default:
      return moveShapeZMinus(board, piece, say) == MOVE_MOVED;
  }
}

// Straight down: turns never tilt a piece's own y axis, so one vector serves every orientation.
static void descend(Board& board, ObjInstance& piece, MessageSink say) {
  translateInstance(piece, 0.0f, -CELL_SIZE, 0.0f);
  markShape(board.grid, piece, 0, say);
  piece.level -= 1;
  markShape(board.grid, piece, 1, say);
}

static void land(Board& board, DropReport& report) {
  board.currentPiece += 1;
  board.score += LANDING_POINTS;
  report.landed = true;
}

DropReport dropShapeStep(Board& board, ObjInstance& piece, bool icy, MessageSink say) {
  DropReport report;
  // The floor; a piece below it is treated the same, so no cell under the board is read.
  if (piece.level <= 0) {
    if (icy) report.skidded = icySkid(board, piece, say);
    land(board, report);
    return report;
  }
  if (canShapeMove(board.grid, piece, DIR_DOWN, say) == 1) {
    descend(board, piece, say);
    return report;
  }
  // Resting on something: on a tie the newer piece becomes the top piece.
  if (piece.level >= board.topLevel) {
    board.topPiece = board.currentPiece;
    board.topLevel = piece.level;
  }
  if (icy) {
    report.skidded = icySkid(board, piece, say);
    // A skid off its support keeps it falling; the top record stays as set above.
    if (canShapeMove(board.grid, piece, DIR_DOWN, say) == 1) {
      descend(board, piece, say);
      return report;
    }
  }
  land(board, report);
  return report;
}

DropReport dropActivePiece(Board& board, bool icy, MessageSink say) {
  ObjInstance& piece = board.pieces[board.currentPiece];
  // The game view marks the active piece at every frame; a drop that comes before the piece's
  // first frame marks it here, or it would land holding no cells and be fallen through.
  markShape(board.grid, piece, 1, say);
  DropReport report = dropShapeStep(board, piece, icy, say);
  // A landing hands over to the next piece, which enters at its start cell. Where a landed
  // piece already holds one of those cells, two pieces would share it and the newcomer's
  // first move would free the other's cells: it never becomes active and the game ends.
  if (report.landed && board.currentPiece < MAXOBJECTS &&
      shapeHasRoom(board.grid, board.pieces[board.currentPiece]) == 0) {
    board.entryBlocked = 1;
    report.entryBlocked = true;
  }
  return report;
}
