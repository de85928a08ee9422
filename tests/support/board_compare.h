// Field-by-field equality of boards and players, for tests that check a copy left the
// original untouched.
#pragma once

#include <cstring>

#include "game/player.h"

// The matrix is compared by its bytes, with no tolerance, so even a tiny numeric drift makes two
// pieces differ.
inline bool samePiece(const ObjInstance& a, const ObjInstance& b) {
  return a.name == b.name && a.geometry == b.geometry && a.material == b.material &&
         a.kind == b.kind && a.gridX == b.gridX && a.level == b.level && a.gridZ == b.gridZ &&
         a.active == b.active && a.orientation == b.orientation &&
         std::memcmp(a.transform.m, b.transform.m, sizeof a.transform.m) == 0;
}

// Sizes and the whole cells array must match, including any cells outside the size in use.
inline bool sameBoard(const Board& a, const Board& b) {
  if (a.grid.size != b.grid.size || a.grid.levels != b.grid.levels ||
      a.grid.height != b.grid.height || a.stones != b.stones ||
      std::memcmp(a.grid.cells, b.grid.cells, sizeof a.grid.cells) != 0)
    return false;
  // Goes through all MAXOBJECTS slots, not just those up to currentPiece, so a stray write to a
  // slot not yet in play is caught too.
  for (int k = 0; k < MAXOBJECTS; ++k)
    if (!samePiece(a.pieces[k], b.pieces[k])) return false;
  return a.currentPiece == b.currentPiece && a.topLevel == b.topLevel && a.topPiece == b.topPiece &&
         a.entryBlocked == b.entryBlocked && a.score == b.score && a.startLevel == b.startLevel &&
         a.fallInterval == b.fallInterval && a.draws.seeded == b.draws.seeded &&
         a.draws.state == b.draws.state;
}

// Both boards, cameras and panels must match exactly. The fields are listed by hand here and in
// the two helpers above, so a field missing from these lists can differ unnoticed.
inline bool samePlayer(const Player& a, const Player& b) {
  const Camera &c = a.camera, &d = b.camera;
  return sameBoard(a.board, b.board) && c.x == d.x && c.y == d.y && c.zoom == d.zoom &&
         c.tilt == d.tilt && c.turn == d.turn && c.roll == d.roll && c.turnSteps == d.turnSteps &&
         a.character == b.character && a.panels.score == b.panels.score &&
         a.panels.weather == b.panels.weather && a.panels.character == b.panels.character &&
         a.driver == b.driver && a.say == b.say;
}
