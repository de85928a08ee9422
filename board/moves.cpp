// Sliding the active piece one cell and turning it a quarter turn: guard, cell test, then the
// model, the grid fields and the marks move together and a redraw is asked for.
#include "board/moves.h"

#include <cstdio>

#include "board/footprints.h"
#include "platform/redisplay.h"

static constexpr float QUARTER_TURN = 90.0f;

static bool insideRange(const BoardRange& r, int x, int z) {
  return x >= r.xLow && x <= r.xHigh && z >= r.zLow && z <= r.zHigh;
}

static void slide(ObjInstance& piece, int slideIndex) {
  if (!isPieceKind(piece.kind)) {
    std::fputs("*******************unknown shape************************", stdout);
    return;
  }
  FootprintId f = footprintFor(piece.kind, piece.orientation);
  const BoardRange& r = DERIVED.ranges[f];
  const SlideStep& step = SLIDE_STEPS[slideIndex];
  // A piece at the end of its footprint's range stays put; the comparison also refuses a
  // piece that somehow stands beyond that end.
  if ((step.sx < 0 && piece.gridX <= r.xLow) || (step.sx > 0 && piece.gridX >= r.xHigh) ||
      (step.sz < 0 && piece.gridZ <= r.zLow) || (step.sz > 0 && piece.gridZ >= r.zHigh))
    return;
  if (canShapeMove(piece, step.direction) == 0) return;
  ModelStep v = modelStepFor(f, slideIndex);
  translateInstance(piece, v.x, v.y, v.z);
  markShape(piece, 0);
  piece.gridX += step.sx;
  piece.gridZ += step.sz;
  markShape(piece, 1);
  requestRedisplay();
}

void moveShapeXMinus(ObjInstance& piece) { slide(piece, SLIDE_X_MINUS); }
void moveShapeXPlus(ObjInstance& piece) { slide(piece, SLIDE_X_PLUS); }
void moveShapeZMinus(ObjInstance& piece) { slide(piece, SLIDE_Z_MINUS); }
void moveShapeZPlus(ObjInstance& piece) { slide(piece, SLIDE_Z_PLUS); }

struct TurnChoice {
  bool turns;
  int orientation;
  float degrees;
};

// The new orientation and angle. The oblong toggles whichever way it is turned; a T or L with
// an orientation outside 1 to 4 turns clockwise as from 1 and anticlockwise as from 4.
static TurnChoice chooseTurn(const ObjInstance& piece, bool clockwise) {
  int o = piece.orientation;
  switch (piece.kind) {
    case SHAPE_OBLONG:
      return o == 1 ? TurnChoice{true, 2, +QUARTER_TURN} : TurnChoice{true, 1, -QUARTER_TURN};
    case SHAPE_TSHAPE:
    case SHAPE_LSHAPE:
      if (clockwise) {
        if (o < 1 || o > 4) o = 1;
        return {true, o == 1 ? 4 : o - 1, -QUARTER_TURN};
      }
      if (o < 1 || o > 4) o = 4;
      return {true, o == 4 ? 1 : o + 1, +QUARTER_TURN};
    default:
      return {false, o, 0.0f};
  }
}

static void turn(ObjInstance& piece, bool clockwise) {
  TurnChoice choice = chooseTurn(piece, clockwise);
  if (!choice.turns) return;
  FootprintId from = footprintFor(piece.kind, piece.orientation);
  FootprintId to = footprintFor(piece.kind, choice.orientation);
  if (!insideRange(DERIVED.ranges[to], piece.gridX, piece.gridZ)) return;
  const CellList& entered = DERIVED.turns[from][to];
  for (int i = 0; i < entered.count; ++i)
    if (occupancyGrid[gridIndex(piece.gridX + entered.cells[i].dx, piece.level,
                                piece.gridZ + entered.cells[i].dz)] == 1)
      return;
  markShape(piece, 0);
  piece.orientation = choice.orientation;
  turnAndRedisplay(piece, choice.degrees);
  markShape(piece, 1);
}

void rotateShapeClockwise(ObjInstance& piece) { turn(piece, true); }
void rotateShapeAnticlockwise(ObjInstance& piece) { turn(piece, false); }

void turnAndRedisplay(ObjInstance& piece, float degrees) {
  turnInstanceY(piece, degrees);
  requestRedisplay();
}
