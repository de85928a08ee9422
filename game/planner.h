// The computer player's planner: every landing the active piece can reach through the player's
// own commands, each scored by the board it leaves, and the commands that get there. It reads
// the grid and the active piece only, never the pieces after it.
#pragma once

#include "game/commands.h"
#include "game/player.h"

// Where a piece stands: its reference cell, its level and its orientation.
struct PieceState {
  int x = 0;
  int z = 0;
  int level = 0;
  int orientation = 1;
};
bool operator==(const PieceState& a, const PieceState& b);
inline bool operator!=(const PieceState& a, const PieceState& b) { return !(a == b); }
PieceState pieceStateOf(const ObjInstance& piece);

// What the evaluation counts on the board a landing leaves.
enum Feature {
  FEATURE_CONTACTS,  // faces of the piece against stone, a wall or the floor
  FEATURE_DEAD,      // empty cells below the top rows that no footprint can cover any more
  FEATURE_HOLES,     // empty cells with stone somewhere above them
  FEATURE_LEVEL,     // the landing level
  FEATURE_BUMPS,     // height differences between neighbouring columns
  FEATURE_HIGH,      // cells of the piece at the upper top row or above
  FEATURE_COUNT
};

struct PlanWeights {
  double w[FEATURE_COUNT];
};
// The weights the computer plays with (found by bench/cpu_tune).
extern const PlanWeights TUNED_WEIGHTS;

// The longest command list a placement may need.
constexpr int MAX_PLAN = 96;
// More landings than any piece has on a 6 x 6 board of 20 levels.
constexpr int MAX_PLACEMENTS = 512;

struct Placement {
  PieceState target;
  double value = 0;
  double features[FEATURE_COUNT] = {};
  int length = 0;
  Command commands[MAX_PLAN];
  PieceState after[MAX_PLAN];  // where the piece stands after each command
};

// The landings the board's active piece can reach from where it stands, best value first, at
// most `max` of them. A landing is a state with stone or the floor right under the piece; one
// that would meet the top rows is left out. Returns the count (0 without an active piece, or
// when every reach meets the top rows). The board is copied; `board` itself is left alone.
int findPlacements(const Board& board, const PlanWeights& weights, Placement* out, int max);

// The features of the board after `piece` (the board's active piece) lands at `at`.
void placementFeatures(const Board& board, const ObjInstance& piece, const PieceState& at,
                       double features[FEATURE_COUNT]);
