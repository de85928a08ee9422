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
  FEATURE_CONTACTS,     // faces of the piece against stone, a wall or the floor
  FEATURE_DEAD,         // empty cells below the top rows that no piece can reach and cover any more
  FEATURE_HOLES,        // empty cells with stone somewhere above them
  FEATURE_LEVEL,        // the landing level
  FEATURE_BUMPS,        // height differences between neighbouring columns
  FEATURE_HIGH,         // cells of the piece at the upper top row or above
  FEATURE_LEVEL_EDGES,  // sides between an empty cell and stone or a wall, within levels 0-8
  FEATURE_COLUMN_EDGES,  // changes between stone and empty up each column, the floor as stone
  FEATURE_COUNT
};

struct PlanWeights {
  double w[FEATURE_COUNT];
};
// The weights the computer plays with (found by bench/cpu_tune): the hard level's, which judge
// one landing, and the expert's, which judge a landing with the next piece's best after it.
extern const PlanWeights TUNED_WEIGHTS;
extern const PlanWeights EXPERT_WEIGHTS;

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
// On ice (`icy`) a landing's value is the mean over the four ways its skid may go.
int findPlacements(const Board& board, const PlanWeights& weights, Placement* out, int max,
                   bool icy = false);

// The same landings, the best `candidates` of them judged again by what the next piece could do
// after them: each shape the board's stones deal is taken as equally likely (the dealt next
// piece is never read); the mean of the shapes' best straight drops (valued by `weights`) is
// added, and the worst shape's once more at a small weight. Those come first, best first; the
// rest follow as findPlacements orders them.
int findPlacementsLookingAhead(const Board& board, const PlanWeights& weights, int candidates,
                               Placement* out, int max, bool icy = false);

// The empty cells of levels 0 to the lower top row that a piece could still reach and cover
// (coming down onto open cells, then sliding and turning on its level), the active piece left
// out: the room the tower has left.
int roomLeft(const Board& board);

// The features of the board after `piece` (the board's active piece) lands at `at`.
void placementFeatures(const Board& board, const ObjInstance& piece, const PieceState& at,
                       double features[FEATURE_COUNT]);
