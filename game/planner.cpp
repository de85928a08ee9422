// Breadth-first search over the active piece's states through the player's own commands on a
// silent copy of the board, and an evaluation of each landing on bit masks, one per level.
#include "game/planner.h"

#include <algorithm>
#include <cstdint>

#include "board/footprints.h"
#include "board/move_checks.h"

// Found by bench/cpu_tune: a random local search, each candidate played by the hard computer on
// seeds 1 to 30 for 240 s at difficulty 3 with the weather on and kept when its mean score beat
// the best so far. `cpu_tune 80 30` from the hand-set {1, -4, -3, -1.5, -0.5, -20} (mean 595)
// reached 659.7; `cpu_tune 60 30` from there, on the seeded streams the games now draw from,
// reached 666.0.
const PlanWeights TUNED_WEIGHTS = {{1.492, -3.348, -2.947, -2.131, -1.541, -6.973}};

bool operator==(const PieceState& a, const PieceState& b) {
  return a.x == b.x && a.z == b.z && a.level == b.level && a.orientation == b.orientation;
}

PieceState pieceStateOf(const ObjInstance& piece) {
  return {piece.gridX, piece.gridZ, piece.level, piece.orientation};
}

namespace {

// One bit per cell of a level, bit x * GRID_SIZE + z.
typedef uint64_t LevelMask;
constexpr int LEVEL_CELLS = GRID_SIZE * GRID_SIZE;
static_assert(LEVEL_CELLS <= 64, "a level must fit one mask");
constexpr LevelMask FULL_LEVEL = (LevelMask(1) << LEVEL_CELLS) - 1;
constexpr int ORIENTATIONS = 4;
constexpr int STATES = ORIENTATIONS * GRID_LEVELS * LEVEL_CELLS;

constexpr LevelMask bitOf(int x, int z) { return LevelMask(1) << (x * GRID_SIZE + z); }

bool onBoard(int x, int z) { return x >= 0 && x < GRID_SIZE && z >= 0 && z < GRID_SIZE; }

// The cells of footprint `f` with its reference cell at (x, z); 0 when a cell is off the board.
LevelMask footprintMask(FootprintId f, int x, int z) {
  LevelMask m = 0;
  const CellList& cells = FOOTPRINTS[f].cells;
  for (int i = 0; i < cells.count; ++i) {
    int cx = x + cells.cells[i].dx, cz = z + cells.cells[i].dz;
    if (!onBoard(cx, cz)) return 0;
    m |= bitOf(cx, cz);
  }
  return m;
}

// Every on-board placement of every footprint a piece can take, as masks.
struct PlacementTable {
  int count = 0;
  LevelMask masks[FOOT_COUNT * LEVEL_CELLS];
};

PlacementTable makePlacementTable() {
  PlacementTable t;
  for (int f = 0; f < FOOT_COUNT; ++f) {
    if (f == FOOT_T_ODD || f == FOOT_L_ODD) continue;  // no move leads there
    for (int x = 0; x < GRID_SIZE; ++x)
      for (int z = 0; z < GRID_SIZE; ++z)
        if (LevelMask m = footprintMask(FootprintId(f), x, z)) t.masks[t.count++] = m;
  }
  return t;
}

const PlacementTable& placementTable() {
  static const PlacementTable table = makePlacementTable();
  return table;
}

// The cells of a level that some footprint could still cover.
LevelMask fillable(LevelMask occupied) {
  const PlacementTable& t = placementTable();
  LevelMask can = 0;
  for (int i = 0; i < t.count; ++i)
    if ((t.masks[i] & occupied) == 0) can |= t.masks[i];
  return can;
}

struct Occupancy {
  int levels = GRID_LEVELS;
  // The tower's top rows; the room a player builds in is levels 0 to the lower one.
  int topLow = TOP_ROW_LOW;
  int topHigh = TOP_ROW_HIGH;
  LevelMask level[GRID_LEVELS] = {};
};

// The grid's stone, level by level; the caller has cleared the active piece from it.
Occupancy occupancyOf(const Grid& grid) {
  Occupancy o;
  o.levels = grid.levels;
  o.topLow = grid.height - 2;
  o.topHigh = grid.height - 1;
  for (int l = 0; l < grid.levels; ++l)
    for (int x = 0; x < GRID_SIZE; ++x)
      for (int z = 0; z < GRID_SIZE; ++z)
        if (gridCell(grid, x, l, z) == 1) o.level[l] |= bitOf(x, z);
  return o;
}

int contactsOf(const Occupancy& o, LevelMask piece, int level) {
  int contacts = 0;
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int z = 0; z < GRID_SIZE; ++z) {
      if ((piece & bitOf(x, z)) == 0) continue;
      contacts += level == 0 || (o.level[level - 1] & bitOf(x, z)) != 0;
      contacts += level + 1 < o.levels && (o.level[level + 1] & bitOf(x, z)) != 0;
      const int side[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
      for (const auto& s : side) {
        int nx = x + s[0], nz = z + s[1];
        contacts += !onBoard(nx, nz) || (o.level[level] & bitOf(nx, nz)) != 0;
      }
    }
  return contacts;
}

// The features of `o` (stone without the piece) once `piece` lies at `level`.
void featuresOf(const Occupancy& o, LevelMask piece, int level, double f[FEATURE_COUNT]) {
  Occupancy after = o;
  after.level[level] |= piece;
  f[FEATURE_CONTACTS] = contactsOf(o, piece, level);
  int dead = 0;
  for (int l = 0; l <= after.topLow && l < after.levels; ++l)
    dead += __builtin_popcountll(~after.level[l] & ~fillable(after.level[l]) & FULL_LEVEL);
  f[FEATURE_DEAD] = dead;
  int holes = 0;
  LevelMask above = 0;
  for (int l = after.levels - 1; l >= 0; --l) {
    holes += __builtin_popcountll(~after.level[l] & above & FULL_LEVEL);
    above |= after.level[l];
  }
  f[FEATURE_HOLES] = holes;
  f[FEATURE_LEVEL] = level;
  int height[GRID_SIZE][GRID_SIZE] = {};
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int z = 0; z < GRID_SIZE; ++z)
      for (int l = after.levels - 1; l >= 0; --l)
        if (after.level[l] & bitOf(x, z)) {
          height[x][z] = l + 1;
          break;
        }
  int bumps = 0;
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int z = 0; z < GRID_SIZE; ++z) {
      if (x + 1 < GRID_SIZE) bumps += std::abs(height[x][z] - height[x + 1][z]);
      if (z + 1 < GRID_SIZE) bumps += std::abs(height[x][z] - height[x][z + 1]);
    }
  f[FEATURE_BUMPS] = bumps;
  f[FEATURE_HIGH] = level >= o.topHigh ? __builtin_popcountll(piece) : 0;
}

LevelMask pieceMask(const ObjInstance& piece, const PieceState& at) {
  return footprintMask(footprintFor(piece.kind, at.orientation), at.x, at.z);
}

// Whether the piece's cells at `level` complete a column held at both top rows.
bool meetsTopRows(const Occupancy& stone, LevelMask piece, int level) {
  LevelMask low = stone.level[stone.topLow] | (level == stone.topLow ? piece : 0);
  LevelMask high = stone.level[stone.topHigh] | (level == stone.topHigh ? piece : 0);
  return (low & high) != 0;
}

int stateIndex(const PieceState& s) {
  return ((s.orientation - 1) * GRID_LEVELS + s.level) * LEVEL_CELLS + s.x * GRID_SIZE + s.z;
}

// Moves the copy's piece to `s`, its marks with it; the model is not moved: nothing draws it.
void place(Grid& grid, ObjInstance& piece, const PieceState& s) {
  markShape(grid, piece, 0, nullptr);
  piece.gridX = s.x;
  piece.gridZ = s.z;
  piece.level = s.level;
  piece.orientation = s.orientation;
  markShape(grid, piece, 1, nullptr);
}

constexpr Command MOVES[] = {CMD_SLIDE_X_MINUS, CMD_SLIDE_X_PLUS,   CMD_SLIDE_Z_MINUS,
                             CMD_SLIDE_Z_PLUS,  CMD_TURN_CLOCKWISE, CMD_TURN_ANTICLOCKWISE};

bool validState(const PieceState& s) {
  return s.orientation >= 1 && s.orientation <= ORIENTATIONS && s.level >= 0 &&
         s.level < GRID_LEVELS && onBoard(s.x, s.z);
}

}  // namespace

void placementFeatures(const Board& board, const ObjInstance& piece, const PieceState& at,
                       double features[FEATURE_COUNT]) {
  Grid grid = board.grid;
  markShape(grid, piece, 0, nullptr);
  featuresOf(occupancyOf(grid), pieceMask(piece, at), at.level, features);
}

int findPlacements(const Board& board, const PlanWeights& weights, Placement* out, int max) {
  if (!hasActivePiece(board)) return 0;
  Player trial;
  trial.board = board;
  trial.say = nullptr;
  Grid& grid = trial.board.grid;
  ObjInstance& piece = trial.board.pieces[trial.board.currentPiece];
  const PieceState start = pieceStateOf(piece);
  if (!validState(start)) return 0;
  markShape(grid, piece, 0, nullptr);
  const Occupancy stone = occupancyOf(grid);
  markShape(grid, piece, 1, nullptr);

  static thread_local int parent[STATES];
  static thread_local Command via[STATES];
  static thread_local PieceState stateAt[STATES];
  static thread_local bool seen[STATES];
  std::fill(seen, seen + STATES, false);
  int queue[STATES];
  int head = 0, tail = 0;
  int first = stateIndex(start);
  seen[first] = true;
  parent[first] = -1;
  stateAt[first] = start;
  queue[tail++] = first;
  auto visit = [&](const PieceState& s, int from, Command c) {
    int i = stateIndex(s);
    if (seen[i]) return;
    seen[i] = true;
    parent[i] = from;
    via[i] = c;
    stateAt[i] = s;
    queue[tail++] = i;
  };

  // Landings found, scored; the paths are written out only for those returned.
  struct Landing {
    int state;
    double value;
    double features[FEATURE_COUNT];
  };
  static thread_local Landing landings[STATES];
  int found = 0;
  while (head < tail) {
    int at = queue[head++];
    const PieceState s = stateAt[at];
    place(grid, piece, s);
    const LevelMask m = pieceMask(piece, s);
    // The top rows are tested at every frame with the falling piece marked: a piece merely
    // passing level 9 over stone at level 8 ends the game, so no path goes through there.
    if (meetsTopRows(stone, m, s.level)) continue;
    bool landing = s.level <= 0 || canShapeMove(grid, piece, DIR_DOWN, nullptr) == 0;
    // Nor through a state the next fall tick would take there.
    if (!landing && meetsTopRows(stone, m, s.level - 1) && at != first) continue;
    if (landing) {
      {
        Landing& l = landings[found++];
        l.state = at;
        featuresOf(stone, m, s.level, l.features);
        l.value = 0;
        for (int f = 0; f < FEATURE_COUNT; ++f) l.value += weights.w[f] * l.features[f];
      }
    }
    // Slides and turns before the drop: of the shortest reaches, the one that moves high up
    // and then drops is found first, out of the way of the stack.
    for (Command c : MOVES) {
      if (!applyCommand(trial, c, WEATHER_SUNNY).moved) continue;
      PieceState next = pieceStateOf(piece);
      if (validState(next)) visit(next, at, c);
      place(grid, piece, s);
    }
    if (!landing) visit({s.x, s.z, s.level - 1, s.orientation}, at, CMD_DROP);
  }
  // Best first; among equals the one found first (the shortest reach), so choices repeat.
  std::stable_sort(landings, landings + found,
                   [](const Landing& a, const Landing& b) { return a.value > b.value; });
  int written = 0;
  for (int n = 0; n < found && written < max; ++n) {
    const Landing& l = landings[n];
    int length = 0;
    for (int i = l.state; parent[i] >= 0; i = parent[i]) ++length;
    if (length > MAX_PLAN) continue;
    Placement& p = out[written++];
    p.target = stateAt[l.state];
    p.value = l.value;
    std::copy(l.features, l.features + FEATURE_COUNT, p.features);
    p.length = length;
    for (int i = l.state, k = length - 1; parent[i] >= 0; i = parent[i], --k) {
      p.commands[k] = via[i];
      p.after[k] = stateAt[i];
    }
  }
  return written;
}
