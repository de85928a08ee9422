// Breadth-first search over the active piece's states through the player's own commands on a
// silent copy of the board, and an evaluation of each landing on bit masks, one per level.
#include "game/planner.h"

#include <algorithm>
#include <cstdint>

#include "board/footprints.h"
#include "board/move_checks.h"

// Found by bench/cpu_tune: a random local search, each candidate played on seeded headless
// games for 240 s at difficulty 3 with the weather on and kept when its mean score beat the
// best so far. Hard's: `cpu_tune 80 30` from the hand-set {1, -4, -3, -1.5, -0.5, -20} (mean
// 595) reached 659.7 on seeds 1 to 30, then `cpu_tune 60 30` 666.0; the two edge counts came
// later and stay out of its choice. The expert's, on the tuning seeds from 1001 (the benchmark
// reports on 1 to 100): five `cpu_tune expert 70 40` runs from hard's weights (683.4 on seeds
// 1001 to 1100) led to 686.7 there; five `cpu_tune expert 30 60` runs from that, with the dead
// cells counting what no piece can reach, reached 704.2 on 1001 to 1060 (697.5 on 1061 to 1100,
// which it did not see).
const PlanWeights TUNED_WEIGHTS = {{1.492, -3.348, -2.947, -2.131, -1.541, -6.973, 0, 0}};
const PlanWeights EXPERT_WEIGHTS = {{2.102, -3.348, -3.620, -1.091, -1.613, -7.039, -0.149, 0.268}};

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

// The cells of a level with a neighbour in -z, +z, -x or +x on the board.
constexpr LevelMask rowMask(int skip) {
  LevelMask m = 0;
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int z = 0; z < GRID_SIZE; ++z)
      if ((skip == 0 && z > 0) || (skip == 1 && z + 1 < GRID_SIZE) || (skip == 2 && x > 0) ||
          (skip == 3 && x + 1 < GRID_SIZE))
        m |= bitOf(x, z);
  return m;
}
constexpr LevelMask HAS_Z_MINUS = rowMask(0);
constexpr LevelMask HAS_Z_PLUS = rowMask(1);
constexpr LevelMask HAS_X_MINUS = rowMask(2);
constexpr LevelMask HAS_X_PLUS = rowMask(3);

// Shifts a level's mask by (dx, dz) cells; what leaves the board on one side is the caller's
// to mask off.
LevelMask shifted(LevelMask m, int dx, int dz) {
  int k = dx * GRID_SIZE + dz;
  return (k >= 0 ? m << k : m >> -k) & FULL_LEVEL;
}

// Each footprint's on-board reference positions.
struct FootprintPlaces {
  LevelMask onBoard[FOOT_COUNT] = {};
};
FootprintPlaces makeFootprintPlaces() {
  FootprintPlaces p;
  for (int f = 0; f < FOOT_COUNT; ++f)
    for (int x = 0; x < GRID_SIZE; ++x)
      for (int z = 0; z < GRID_SIZE; ++z)
        if (footprintMask(FootprintId(f), x, z)) p.onBoard[f] |= bitOf(x, z);
  return p;
}

// The footprints of each kind (in ShapeKind order), as a turn goes through them.
struct KindTurns {
  int count;
  FootprintId footprints[4];
};
constexpr KindTurns KIND_TURNS[] = {
    {1, {FOOT_CUBE}},
    {2, {FOOT_OBLONG_1, FOOT_OBLONG_2}},
    {1, {FOOT_CROSS}},
    {4, {FOOT_T_1, FOOT_T_2, FOOT_T_3, FOOT_T_4}},
    {4, {FOOT_L_1, FOOT_L_2, FOOT_L_3, FOOT_L_4}},
};
static_assert(sizeof(KIND_TURNS) / sizeof(KIND_TURNS[0]) == SHAPE_LSHAPE + 1 &&
                  KIND_TURNS[SHAPE_CROSS].footprints[0] == footprintFor(SHAPE_CROSS, 1) &&
                  KIND_TURNS[SHAPE_TSHAPE].footprints[1] == footprintFor(SHAPE_TSHAPE, 2),
              "one row per shape, in ShapeKind order");

// The reference positions where footprint `f` lies on cells all in `cells`.
LevelMask positionsWithin(FootprintId f, LevelMask cells) {
  static const FootprintPlaces places = makeFootprintPlaces();
  LevelMask pos = places.onBoard[f];
  const CellList& list = FOOTPRINTS[f].cells;
  for (int i = 0; i < list.count && pos; ++i)
    pos &= shifted(cells, -list.cells[i].dx, -list.cells[i].dz);
  return pos;
}

// The cells of footprint `f` over all of `positions`.
LevelMask cellsAt(FootprintId f, LevelMask positions) {
  LevelMask m = 0;
  const CellList& list = FOOTPRINTS[f].cells;
  for (int i = 0; i < list.count; ++i) m |= shifted(positions, list.cells[i].dx, list.cells[i].dz);
  return m;
}

// The empty cells of a level that a piece can still come to cover: it comes straight down
// onto cells with nothing above them (`sky`), then slides and turns on that level through
// empty cells, as a tuck under an overhang does.
LevelMask reachable(LevelMask stone, LevelMask sky) {
  const LevelMask empty = ~stone & FULL_LEVEL;
  if (empty == 0) return 0;
  LevelMask covered = 0;
  for (const KindTurns& kind : KIND_TURNS) {
    const int n = kind.count;
    LevelMask free[4], reach[4];
    for (int o = 0; o < n; ++o) {
      free[o] = positionsWithin(kind.footprints[o], empty);
      reach[o] = free[o] & positionsWithin(kind.footprints[o], empty & sky);
    }
    for (bool grew = true; grew;) {
      grew = false;
      for (int o = 0; o < n; ++o) {
        LevelMask r = reach[o];
        LevelMask next = r | ((r << 1) & HAS_Z_MINUS) | ((r >> 1) & HAS_Z_PLUS) |
                         ((r << GRID_SIZE) & FULL_LEVEL) | (r >> GRID_SIZE);
        next |= reach[(o + 1) % n] | reach[(o + n - 1) % n];
        next &= free[o];
        if (next != r) {
          reach[o] = next;
          grew = true;
        }
      }
    }
    for (int o = 0; o < n; ++o) covered |= cellsAt(kind.footprints[o], reach[o]);
  }
  return covered & empty;
}

struct Occupancy {
  int levels = GRID_LEVELS;
  // The tower's top rows; the room a player builds in is levels 0 to the lower one.
  int topLow = TOP_ROW_LOW;
  int topHigh = TOP_ROW_HIGH;
  LevelMask level[GRID_LEVELS] = {};
  // The dead cells of each level 0 to topLow: a landing changes one level, so the others are
  // counted once per search.
  int dead[GRID_LEVELS] = {};
};

int deadCells(LevelMask occupied, LevelMask sky) {
  return __builtin_popcountll(~occupied & ~reachable(occupied, sky) & FULL_LEVEL);
}

// The dead cells of every level 0 to topLow from `top` down; the levels above `top` keep theirs.
void countDead(Occupancy& o, int top) {
  LevelMask above = 0;
  for (int l = o.levels - 1; l > top; --l) above |= o.level[l];
  for (int l = top; l >= 0; --l) {
    if (l <= o.topLow) o.dead[l] = deadCells(o.level[l], ~above & FULL_LEVEL);
    above |= o.level[l];
  }
}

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
  countDead(o, o.levels - 1);
  return o;
}

// `o` with `piece` added at `level`, its dead cells kept up to date.
Occupancy withPiece(const Occupancy& o, LevelMask piece, int level) {
  Occupancy after = o;
  after.level[level] |= piece;
  countDead(after, level);
  return after;
}

int contactsOf(const Occupancy& o, LevelMask piece, int level) {
  const LevelMask below = level == 0 ? FULL_LEVEL : o.level[level - 1];
  const LevelMask above = level + 1 < o.levels ? o.level[level + 1] : 0;
  // Stone or a wall beside each cell, side by side.
  const LevelMask here = o.level[level];
  auto side = [&](LevelMask has, int shift, bool up) {
    LevelMask neighbour = up ? (here >> shift) : (here << shift);
    LevelMask blocked = (~has & FULL_LEVEL) | (neighbour & has);
    return __builtin_popcountll(piece & blocked);
  };
  return __builtin_popcountll(piece & below) + __builtin_popcountll(piece & above) +
         side(HAS_Z_MINUS, 1, false) + side(HAS_Z_PLUS, 1, true) +
         side(HAS_X_MINUS, GRID_SIZE, false) + side(HAS_X_PLUS, GRID_SIZE, true);
}

// Sides between an empty cell and stone or a wall within one level.
int levelEdges(LevelMask stone) {
  const LevelMask empty = ~stone & FULL_LEVEL;
  int edges = 0;
  // Each pair of neighbours once: the cell and its +z and +x neighbour.
  edges += __builtin_popcountll((stone ^ (stone >> 1)) & HAS_Z_PLUS);
  edges += __builtin_popcountll((stone ^ (stone >> GRID_SIZE)) & HAS_X_PLUS);
  edges += __builtin_popcountll(empty & ~HAS_Z_MINUS & FULL_LEVEL) +
           __builtin_popcountll(empty & ~HAS_Z_PLUS & FULL_LEVEL) +
           __builtin_popcountll(empty & ~HAS_X_MINUS & FULL_LEVEL) +
           __builtin_popcountll(empty & ~HAS_X_PLUS & FULL_LEVEL);
  return edges;
}

// Each column's height (the level above its highest stone, 0 when empty), by its cell's bit;
// returns the holes: empty cells with stone above them.
int columnHeights(const Occupancy& o, int height[LEVEL_CELLS]) {
  int holes = 0;
  LevelMask above = 0;
  for (int i = 0; i < LEVEL_CELLS; ++i) height[i] = 0;
  for (int l = o.levels - 1; l >= 0; --l) {
    holes += __builtin_popcountll(~o.level[l] & above & FULL_LEVEL);
    for (LevelMask top = o.level[l] & ~above; top; top &= top - 1)
      height[__builtin_ctzll(top)] = l + 1;
    above |= o.level[l];
  }
  return holes;
}

// The features of `o` (stone without the piece) once `piece` lies at `level`.
void featuresOf(const Occupancy& o, LevelMask piece, int level, double f[FEATURE_COUNT]) {
  const Occupancy after = withPiece(o, piece, level);
  f[FEATURE_CONTACTS] = contactsOf(o, piece, level);
  int dead = 0, edges = 0, columnEdges = 0;
  LevelMask lower = FULL_LEVEL;  // the floor
  for (int l = 0; l <= after.topLow && l < after.levels; ++l) {
    dead += after.dead[l];
    edges += levelEdges(after.level[l]);
    columnEdges += __builtin_popcountll(after.level[l] ^ lower);
    lower = after.level[l];
  }
  f[FEATURE_DEAD] = dead;
  f[FEATURE_LEVEL_EDGES] = edges;
  f[FEATURE_COLUMN_EDGES] = columnEdges;
  int height[LEVEL_CELLS];
  f[FEATURE_HOLES] = columnHeights(after, height);
  f[FEATURE_LEVEL] = level;
  int bumps = 0;
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int z = 0; z < GRID_SIZE; ++z) {
      int h = height[x * GRID_SIZE + z];
      if (x + 1 < GRID_SIZE) bumps += std::abs(h - height[(x + 1) * GRID_SIZE + z]);
      if (z + 1 < GRID_SIZE) bumps += std::abs(h - height[x * GRID_SIZE + z + 1]);
    }
  f[FEATURE_BUMPS] = bumps;
  f[FEATURE_HIGH] = level >= o.topHigh ? __builtin_popcountll(piece) : 0;
}

double valueOf(const PlanWeights& weights, const double f[FEATURE_COUNT]) {
  double v = 0;
  for (int i = 0; i < FEATURE_COUNT; ++i) v += weights.w[i] * f[i];
  return v;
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

// The footprints each shape can take, with every on-board place of each, for the next piece's
// straight drops.
struct KindPlaces {
  int count = 0;
  LevelMask masks[4 * LEVEL_CELLS];
};

KindPlaces makeKindPlaces(int kind) {
  KindPlaces k;
  const KindTurns& turns = KIND_TURNS[kind];
  for (int t = 0; t < turns.count; ++t) {
    FootprintId f = turns.footprints[t];
    for (int x = 0; x < GRID_SIZE; ++x)
      for (int z = 0; z < GRID_SIZE; ++z)
        if (LevelMask m = footprintMask(f, x, z)) k.masks[k.count++] = m;
  }
  return k;
}

const KindPlaces& kindPlaces(int kind) {
  static const KindPlaces places[] = {makeKindPlaces(SHAPE_CUBE), makeKindPlaces(SHAPE_OBLONG),
                                      makeKindPlaces(SHAPE_CROSS), makeKindPlaces(SHAPE_TSHAPE),
                                      makeKindPlaces(SHAPE_LSHAPE)};
  return places[kind];
}

// The shapes a board's stones deal, each as likely as the others.
struct DealtKinds {
  int count;
  int kinds[5];  // at most the five shapes
};
DealtKinds dealtKinds(StoneSet stones) {
  if (stones == STONES_NO_CROSS) return {4, {SHAPE_CUBE, SHAPE_OBLONG, SHAPE_TSHAPE, SHAPE_LSHAPE}};
  return {5, {SHAPE_CUBE, SHAPE_OBLONG, SHAPE_CROSS, SHAPE_TSHAPE, SHAPE_LSHAPE}};
}

// What a next piece that meets the top rows is worth: the game would end there.
constexpr double ENDS_THE_GAME = -1000;
// The shape that would fit worst counts once more at this weight: a landing that leaves some
// shape nowhere good is a risk the mean alone hides.
constexpr double WORST_NEXT_WEIGHT = 0.3;

// The best value a piece of `kind` reaches on `o` by a straight drop: it comes to rest on the
// highest stone under its cells and may not meet the top rows.
double bestStraightDrop(const Occupancy& o, int kind, const PlanWeights& weights) {
  int height[LEVEL_CELLS];
  columnHeights(o, height);
  const KindPlaces& places = kindPlaces(kind);
  double best = ENDS_THE_GAME;
  for (int i = 0; i < places.count; ++i) {
    LevelMask m = places.masks[i];
    int level = 0;
    for (LevelMask b = m; b; b &= b - 1) level = std::max(level, height[__builtin_ctzll(b)]);
    if (level > o.topLow) continue;
    double f[FEATURE_COUNT];
    featuresOf(o, m, level, f);
    best = std::max(best, valueOf(weights, f));
  }
  return best;
}

// What a landing on ice is worth: the skid's four directions are equally likely; a skid moves
// the piece a cell where the cells are free, and a piece skidded off its support falls
// straight down until it rests.
double skiddingValue(const Occupancy& o, LevelMask piece, int level, const PlanWeights& weights) {
  struct Skid {
    LevelMask from;  // the cells that can move that way
    int shift;       // down (toward bit 0) when negative
  };
  const Skid skids[] = {
      {HAS_X_MINUS, -GRID_SIZE}, {HAS_X_PLUS, GRID_SIZE}, {HAS_Z_PLUS, 1}, {HAS_Z_MINUS, -1}};
  double sum = 0;
  for (const Skid& skid : skids) {
    LevelMask m = piece;
    int l = level;
    if ((piece & ~skid.from) == 0) {
      LevelMask moved = skid.shift < 0 ? piece >> -skid.shift : piece << skid.shift;
      if ((moved & o.level[level]) == 0) {
        m = moved;
        while (l > 0 && (m & o.level[l - 1]) == 0) --l;
      }
    }
    if (meetsTopRows(o, m, l)) {
      sum += ENDS_THE_GAME;
      continue;
    }
    double f[FEATURE_COUNT];
    featuresOf(o, m, l, f);
    sum += valueOf(weights, f);
  }
  return sum / 4;
}

}  // namespace

void placementFeatures(const Board& board, const ObjInstance& piece, const PieceState& at,
                       double features[FEATURE_COUNT]) {
  Grid grid = board.grid;
  markShape(grid, piece, 0, nullptr);
  featuresOf(occupancyOf(grid), pieceMask(piece, at), at.level, features);
}

int roomLeft(const Board& board) {
  Grid grid = board.grid;
  if (hasActivePiece(board)) markShape(grid, board.pieces[board.currentPiece], 0, nullptr);
  const Occupancy o = occupancyOf(grid);
  int room = 0;
  for (int l = 0; l <= o.topLow && l < o.levels; ++l)
    room += __builtin_popcountll(~o.level[l] & FULL_LEVEL) - o.dead[l];
  return room;
}

int findPlacements(const Board& board, const PlanWeights& weights, Placement* out, int max,
                   bool icy) {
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
    // The top rows are tested after every step with the falling piece marked: a piece merely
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
        l.value = icy ? skiddingValue(stone, m, s.level, weights) : valueOf(weights, l.features);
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

int findPlacementsLookingAhead(const Board& board, const PlanWeights& weights, int candidates,
                               Placement* out, int max, bool icy) {
  int count = findPlacements(board, weights, out, max, icy);
  if (count == 0) return 0;
  Grid grid = board.grid;
  const ObjInstance& piece = board.pieces[board.currentPiece];
  markShape(grid, piece, 0, nullptr);
  const Occupancy stone = occupancyOf(grid);
  const DealtKinds next = dealtKinds(board.stones);
  int judged = std::min(count, candidates);
  for (int i = 0; i < judged; ++i) {
    Placement& p = out[i];
    const Occupancy after = withPiece(stone, pieceMask(piece, p.target), p.target.level);
    double sum = 0, worst = 0;
    for (int k = 0; k < next.count; ++k) {
      double v = bestStraightDrop(after, next.kinds[k], weights);
      sum += v;
      worst = k == 0 ? v : std::min(worst, v);
    }
    p.value += sum / next.count + WORST_NEXT_WEIGHT * worst;
  }
  std::stable_sort(out, out + judged,
                   [](const Placement& a, const Placement& b) { return a.value > b.value; });
  return count;
}
