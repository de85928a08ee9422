// The board's invariants, for random play: its grid holds exactly the cells of its pieces in
// play, no two pieces share a cell, and its score counts its landings.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "board/falling.h"
#include "board/grid.h"
#include "game/player.h"

// The cells a board's pieces in play cover, each counted; a cell covered twice is a fault.
inline ::testing::AssertionResult gridMatchesPieces(const Board& board, int who) {
  static unsigned char cover[GRID_CELLS];
  std::memset(cover, 0, sizeof cover);
  int last = board.currentPiece < MAXOBJECTS ? board.currentPiece : MAXOBJECTS - 1;
  for (int k = 0; k <= last; ++k) {
    const ObjInstance& p = board.pieces[k];
    bool isActive = k == board.currentPiece;
    if (isActive && !hasActivePiece(board)) continue;
    if (!isActive && p.active != 1) continue;
    Grid alone;
    markShape(alone, p, 1, nullptr);
    for (int cell = 0; cell < GRID_CELLS; ++cell) {
      if (!alone.cells[cell]) continue;
      if (cover[cell])
        return ::testing::AssertionFailure()
               << "player " << who + 1 << ": pieces " << cover[cell] - 1 << " and " << k
               << " share cell " << cell;
      cover[cell] = static_cast<unsigned char>(k + 1);
    }
  }
  for (int cell = 0; cell < GRID_CELLS; ++cell)
    if ((cover[cell] != 0) != (board.grid.cells[cell] != 0))
      return ::testing::AssertionFailure()
             << "player " << who + 1 << ": cell " << cell << " is " << int(board.grid.cells[cell])
             << " but covered by " << int(cover[cell]);
  if (board.score != LANDING_POINTS * board.currentPiece)
    return ::testing::AssertionFailure() << "player " << who + 1 << ": score " << board.score
                                         << " after " << board.currentPiece << " landings";
  return ::testing::AssertionSuccess();
}
