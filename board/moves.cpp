// Sliding a piece one cell and turning it a quarter turn: guard, cell test, then the model, the
// grid fields and the marks move together.
#include "board/moves.h"

#include <cstdio>

#include "board/footprints.h"

static constexpr float QUARTER_TURN = 90.0f;

static bool insideRange(const BoardRange& r, int x, int z) {
  return x >= r.xLow && x <= r.xHigh && z >= r.zLow && z <= r.zHigh;
}

static MoveOutcome slide(Board& board, ObjInstance& piece, int slideIndex, MessageSink sink) {
  if (!isPieceKind(piece.kind)) {
    say(sink, "*******************unknown shape************************");
    return MOVE_REFUSED;
  }
  FootprintId f = footprintFor(piece.kind, piece.orientation);
  const BoardRange& r = DERIVED.ranges[f];
  const SlideStep& step = SLIDE_STEPS[slideIndex];
  // A piece at the end of its footprint's range stays put; the comparison also refuses a
  // piece that somehow stands beyond that end.
  if ((step.sx < 0 && piece.gridX <= r.xLow) || (step.sx > 0 && piece.gridX >= r.xHigh) ||
      (step.sz < 0 && piece.gridZ <= r.zLow) || (step.sz > 0 && piece.gridZ >= r.zHigh))
    return MOVE_REFUSED;
  if (canShapeMove(board.grid, piece, step.direction, sink) == 0) return MOVE_REFUSED;
  ModelStep v = modelStepFor(f, slideIndex);
  translateInstance(piece, v.x, v.y, v.z);
  markShape(board.grid, piece, 0, sink);
  piece.gridX += step.sx;
  piece.gridZ += step.sz;
  markShape(board.grid, piece, 1, sink);
  return MOVE_MOVED;
}

MoveOutcome moveShapeXMinus(Board& board, ObjInstance& piece, MessageSink say) {
  return slide(board, piece, SLIDE_X_MINUS, say);
}
MoveOutcome moveShapeXPlus(Board& board, ObjInstance& piece, MessageSink say) {
  return slide(board, piece, SLIDE_X_PLUS, say);
}
MoveOutcome moveShapeZMinus(Board& board, ObjInstance& piece, MessageSink say) {
  return slide(board, piece, SLIDE_Z_MINUS, say);
}
MoveOutcome moveShapeZPlus(Board& board, ObjInstance& piece, MessageSink say) {
  return slide(board, piece, SLIDE_Z_PLUS, say);
}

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

static MoveOutcome turn(Board& board, ObjInstance& piece, bool clockwise, MessageSink sink) {
  TurnChoice choice = chooseTurn(piece, clockwise);
  if (!choice.turns) return MOVE_REFUSED;
  FootprintId from = footprintFor(piece.kind, piece.orientation);
  FootprintId to = footprintFor(piece.kind, choice.orientation);
  if (!insideRange(DERIVED.ranges[to], piece.gridX, piece.gridZ)) return MOVE_REFUSED;
  const CellList& entered = DERIVED.turns[from][to];
  for (int i = 0; i < entered.count; ++i)
    if (gridCell(board.grid, piece.gridX + entered.cells[i].dx, piece.level,
                 piece.gridZ + entered.cells[i].dz) == 1)
      return MOVE_REFUSED;
  markShape(board.grid, piece, 0, sink);
  piece.orientation = choice.orientation;
  turnInstanceY(piece, choice.degrees);
  markShape(board.grid, piece, 1, sink);
  return MOVE_MOVED;
}

MoveOutcome rotateShapeClockwise(Board& board, ObjInstance& piece, MessageSink say) {
  return turn(board, piece, true, say);
}
MoveOutcome rotateShapeAnticlockwise(Board& board, ObjInstance& piece, MessageSink say) {
  return turn(board, piece, false, say);
}
