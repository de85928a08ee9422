// The footprint of every shape in every orientation, and the tables that follow from it: the
// cells a slide or a fall enters, the cells a turn enters, the reference positions that keep a
// footprint on the board and the model vector of each slide.
#pragma once

#include "board/grid.h"
#include "board/move_checks.h"

struct CellOffset {
  int dx;
  int dz;
};

// Enough for the largest derived list: every cell of a five-cell footprint.
constexpr int MAX_FOOTPRINT_CELLS = 5;

struct CellList {
  int count = 0;
  CellOffset cells[MAX_FOOTPRINT_CELLS] = {};
};

enum FootprintId {
  FOOT_CUBE,
  FOOT_OBLONG_1,
  FOOT_OBLONG_2,
  FOOT_CROSS,
  FOOT_T_1,
  FOOT_T_2,
  FOOT_T_3,
  FOOT_T_4,
  FOOT_T_ODD,  // a T whose orientation is outside 1 to 4
  FOOT_L_1,
  FOOT_L_2,
  FOOT_L_3,
  FOOT_L_4,
  FOOT_L_ODD,  // an L whose orientation is outside 1 to 4
  FOOT_COUNT
};

// One row per footprint. The texts are the program's own and stay exactly as they are: the
// literal "/n" pairs, "thsape", and the L 1 row borrowing the T's wording are deliberate.
struct Footprint {
  CellList cells;            // the reference cell (0, 0) first, then the offsets
  int quarterTurns;          // how far the model is turned, in quarter turns about +Y
  const char* markNote;      // printed when the footprint is marked (nullptr: nothing)
  const char* badOrient;     // move checks print this (with the orientation) and answer 1
  const char* badDirection;  // printed for a direction code outside MoveDirection
  int badDirectionAnswer;
};

// clang-format off
constexpr Footprint FOOTPRINTS[FOOT_COUNT] = {
  // cells, model turn, mark note, then the bad-orientation or the bad-direction text and answer
  {{4, {{0, 0}, {-1, 0}, {-1, -1}, {0, -1}}},             0, nullptr, nullptr,
   "/n/n invalid switch in square dir of travel/n/n", 1},
  {{4, {{0, 0}, {+1, 0}, {-1, 0}, {+2, 0}}},              0, nullptr, nullptr,
   "/n/n invalid switch in oblong 1 dir of travel/n/n", 1},
  {{4, {{0, 0}, {0, +1}, {0, -1}, {0, -2}}},              1, nullptr, nullptr,
   "/n/n invalid switch in oblong 2 dir of travel/n/n", 1},
  // The cross answers 0 after its message, unlike every other shape.
  {{5, {{0, 0}, {+1, 0}, {-1, 0}, {0, +1}, {0, -1}}},     0, nullptr, nullptr,
   "/n/n invalid switch in square dir of travel/n/n", 0},
  {{4, {{0, 0}, {+1, 0}, {0, +1}, {-1, 0}}},              0, nullptr, nullptr,
   "/n/n invalid switch in tshape dir of travel/n/n", 1},
  {{4, {{0, 0}, {+1, 0}, {0, -1}, {0, +1}}},              1, nullptr, nullptr,
   "/n/n invalid switch in thsape 2 dir of travel/n/n", 1},
  {{4, {{0, 0}, {0, -1}, {+1, 0}, {-1, 0}}},              2, nullptr, nullptr,
   "/n/n invalid switch in tshape 3 dir of travel/n/n", 1},
  {{4, {{0, 0}, {0, -1}, {0, +1}, {-1, 0}}},              3, nullptr, nullptr,
   "/n/n invalid switch in tshape 4 dir of travel/n/n", 1},
  // Only the reference cell, marked silently; the move check reports it and lets it move.
  {{1, {{0, 0}}},                                         3, nullptr,
   "\n\n bad orientation for T:%d", nullptr, 1},
  {{4, {{0, 0}, {+1, 0}, {0, +1}, {0, +2}}},              0, nullptr, nullptr,
   "/n/n invalid switch in tshape dir of travel/n/n", 1},
  {{4, {{0, 0}, {0, -1}, {+1, 0}, {+2, 0}}},              1, nullptr, nullptr,
   "/n/n invalid switch in Lshape 2 dir of travel/n/n", 1},
  {{4, {{0, 0}, {-1, 0}, {0, -1}, {0, -2}}},              2, nullptr, nullptr,
   "/n/n invalid switch in lshape 3 dir of travel/n/n", 1},
  {{4, {{0, 0}, {0, +1}, {-1, 0}, {-2, 0}}},              3, nullptr, nullptr,
   "/n/n invalid switch in lshape 4 dir of travel/n/n", 1},
  // Only the reference cell, with "err" on the console when marked.
  {{1, {{0, 0}}},                                         3, "err",
   "/n/n bad orientation for L/n/n", nullptr, 1},
};
// clang-format on

// The footprint in use for a kind and orientation. Every kind other than 1 to 4 covers the
// cube's cells; the oblong has one row for orientation 1 and one for all others.
constexpr FootprintId footprintFor(int kind, int orientation) {
  bool inRange = orientation >= 1 && orientation <= 4;
  switch (kind) {
    case SHAPE_OBLONG:
      return orientation == 1 ? FOOT_OBLONG_1 : FOOT_OBLONG_2;
    case SHAPE_CROSS:
      return FOOT_CROSS;
    case SHAPE_TSHAPE:
      return inRange ? FootprintId(FOOT_T_1 + orientation - 1) : FOOT_T_ODD;
    case SHAPE_LSHAPE:
      return inRange ? FootprintId(FOOT_L_1 + orientation - 1) : FOOT_L_ODD;
    default:
      return FOOT_CUBE;
  }
}

constexpr bool isPieceKind(int kind) { return kind >= SHAPE_CUBE && kind <= SHAPE_LSHAPE; }

constexpr bool listHas(const CellList& list, int dx, int dz) {
  for (int i = 0; i < list.count; ++i)
    if (list.cells[i].dx == dx && list.cells[i].dz == dz) return true;
  return false;
}

// The cells of `to`, shifted by (sx, sz), that `from` does not cover: sideways, exactly the
// cells entered.
constexpr CellList enteredCells(const CellList& from, const CellList& to, int sx, int sz) {
  CellList out{};
  for (int i = 0; i < to.count; ++i) {
    int dx = to.cells[i].dx + sx;
    int dz = to.cells[i].dz + sz;
    if (!listHas(from, dx, dz)) {
      out.cells[out.count] = {dx, dz};
      ++out.count;
    }
  }
  return out;
}

// The four sideways directions, in this order in the derived tables.
enum SlideIndex { SLIDE_X_MINUS, SLIDE_X_PLUS, SLIDE_Z_MINUS, SLIDE_Z_PLUS, SLIDE_COUNT };

struct SlideStep {
  int direction;  // the MoveDirection code
  int sx;
  int sz;
};

constexpr SlideStep SLIDE_STEPS[SLIDE_COUNT] = {
    {DIR_X_MINUS, -1, 0}, {DIR_X_PLUS, +1, 0}, {DIR_Z_MINUS, 0, -1}, {DIR_Z_PLUS, 0, +1}};

// Slide index of a sideways direction code, or -1.
constexpr int slideIndexOf(int direction) {
  for (int i = 0; i < SLIDE_COUNT; ++i)
    if (SLIDE_STEPS[i].direction == direction) return i;
  return -1;
}

// The cells a move check tests. Sideways: the cells the moved footprint enters, on the
// piece's level. DIR_DOWN: every cell of the footprint, one level lower.
struct MoveCells {
  CellList slide[SLIDE_COUNT];
  CellList down;
};

constexpr MoveCells deriveMoveCells(const CellList& fp) {
  MoveCells out{};
  for (int i = 0; i < SLIDE_COUNT; ++i)
    out.slide[i] = enteredCells(fp, fp, SLIDE_STEPS[i].sx, SLIDE_STEPS[i].sz);
  out.down = fp;
  return out;
}

// Reference positions at which a footprint lies wholly on the board.
struct BoardRange {
  int xLow, xHigh, zLow, zHigh;
};

constexpr BoardRange deriveRange(const CellList& fp) {
  int minX = 0, maxX = 0, minZ = 0, maxZ = 0;
  for (int i = 0; i < fp.count; ++i) {
    if (fp.cells[i].dx < minX) minX = fp.cells[i].dx;
    if (fp.cells[i].dx > maxX) maxX = fp.cells[i].dx;
    if (fp.cells[i].dz < minZ) minZ = fp.cells[i].dz;
    if (fp.cells[i].dz > maxZ) maxZ = fp.cells[i].dz;
  }
  return {-minX, GRID_SIZE - 1 - maxX, -minZ, GRID_SIZE - 1 - maxZ};
}

struct DerivedTables {
  MoveCells moves[FOOT_COUNT];
  BoardRange ranges[FOOT_COUNT];
  // The cells a turn from one footprint to another enters, on the piece's level.
  CellList turns[FOOT_COUNT][FOOT_COUNT];
};

constexpr DerivedTables deriveTables() {
  DerivedTables t{};
  for (int f = 0; f < FOOT_COUNT; ++f) {
    t.moves[f] = deriveMoveCells(FOOTPRINTS[f].cells);
    t.ranges[f] = deriveRange(FOOTPRINTS[f].cells);
    for (int g = 0; g < FOOT_COUNT; ++g)
      t.turns[f][g] = enteredCells(FOOTPRINTS[f].cells, FOOTPRINTS[g].cells, 0, 0);
  }
  return t;
}

constexpr DerivedTables DERIVED = deriveTables();

// The start cell (3, 3) in orientation 1 lies on the board for every shape.
constexpr bool startCellOnBoard() {
  const FootprintId firsts[] = {FOOT_CUBE, FOOT_OBLONG_1, FOOT_CROSS, FOOT_T_1, FOOT_L_1};
  for (FootprintId f : firsts) {
    const BoardRange& r = DERIVED.ranges[f];
    if (3 < r.xLow || 3 > r.xHigh || 3 < r.zLow || 3 > r.zHigh) return false;
  }
  return true;
}
static_assert(startCellOnBoard(), "every shape must fit at its start cell");

// The vector handed to translateInstance so that the model moves one cell (4 units) along the
// board axis of a slide: the board step turned back by the model's own turn.
struct ModelStep {
  float x, y, z;
};

constexpr ModelStep modelStepFor(FootprintId f, int slide) {
  // Turning by q quarters maps a model vector (x, z) to the board vector
  // (c*x + s*z, -s*x + c*z); its inverse is (c*x - s*z, s*x + c*z).
  const int cosQ[4] = {1, 0, -1, 0};
  const int sinQ[4] = {0, 1, 0, -1};
  int q = FOOTPRINTS[f].quarterTurns;
  int bx = SLIDE_STEPS[slide].sx, bz = SLIDE_STEPS[slide].sz;
  int mx = cosQ[q] * bx - sinQ[q] * bz;
  int mz = sinQ[q] * bx + cosQ[q] * bz;
  return {CELL_SIZE * mx, 0.0f, CELL_SIZE * mz};
}
