// One tick of gravity for the active piece: down a level, or land, score and hand over.
#include "board/falling.h"

#include <cstdlib>

#include "app/game_state.h"
#include "board/grid.h"
#include "board/move_checks.h"
#include "board/moves.h"
#include "platform/redisplay.h"

// The generator is never seeded on purpose: every run draws the same sequence.
int randomRange(int n) { return std::rand() % n + 1; }

// A landing piece on ice slides one cell in a random direction, if the slide is allowed.
static void icySkid(ObjInstance& piece) {
  switch (randomRange(4)) {
    case 1:
      moveShapeXMinus(piece);
      break;
    case 2:
      moveShapeXPlus(piece);
      break;
    case 3:
      moveShapeZPlus(piece);
      break;
    default:
      moveShapeZMinus(piece);
      break;
  }
}

// Straight down: turns never tilt a piece's own y axis, so one vector serves every orientation.
static void descend(ObjInstance& piece) {
  translateInstance(piece, 0.0f, -CELL_SIZE, 0.0f);
  markShape(piece, 0);
  piece.level -= 1;
  markShape(piece, 1);
  requestRedisplay();
}

static int land(int score) {
  gameState.currentPiece += 1;
  return score + LANDING_POINTS;
}

int dropShapeStep(ObjInstance& piece, int score, int weather) {
  // The floor; a piece below it is treated the same, so no cell under the board is read.
  if (piece.level <= 0) {
    if (weather == WEATHER_ICY) icySkid(piece);
    return land(score);
  }
  if (canShapeMove(piece, DIR_DOWN) == 1) {
    descend(piece);
    return score;
  }
  // Resting on something: on a tie the newer piece becomes the top piece.
  if (piece.level >= gameState.topLevel) {
    gameState.topPiece = gameState.currentPiece;
    gameState.topLevel = piece.level;
  }
  if (weather == WEATHER_ICY) {
    icySkid(piece);
    // A skid off its support keeps it falling; the top record stays as set above.
    if (canShapeMove(piece, DIR_DOWN) == 1) {
      descend(piece);
      return score;
    }
  }
  return land(score);
}
