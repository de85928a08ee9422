// The board's rules written out by hand, cell by cell, as the tests' reference: the footprint
// of every shape, the cells each move tests, the on-board reference ranges, the model vector
// of each slide and the cells each turn enters. The code derives all but the first; the tests
// hold what it derives against these.
#pragma once

#include <vector>

#include "board/footprints.h"
#include "tests/board/board_fixture.h"

// The twelve footprints of the pieces in their regular orientations.
struct NamedFootprint {
  // The spelling is the key that joins the tables: footprintNamed and rangeOf compare it as text
  // with the names in moveRows, rangeRows and vectorRows, so a name changed here must change there
  // too.
  const char* name;
  int kind;
  int orientation;
  FootprintId id;
};

// Holds regular orientations only; the one-cell footprints of a T or L outside 1 to 4 have no row,
// so tests name those ids directly. The list must not be empty, because footprintNamed falls back
// on its first row. Being a function-local static, it outlives the references handed out.
inline const std::vector<NamedFootprint>& namedFootprints() {
  static const std::vector<NamedFootprint> v = {
      {"cube", SHAPE_CUBE, 1, FOOT_CUBE},           {"oblong 1", SHAPE_OBLONG, 1, FOOT_OBLONG_1},
      {"oblong 2", SHAPE_OBLONG, 2, FOOT_OBLONG_2}, {"cross", SHAPE_CROSS, 1, FOOT_CROSS},
      {"T 1", SHAPE_TSHAPE, 1, FOOT_T_1},           {"T 2", SHAPE_TSHAPE, 2, FOOT_T_2},
      {"T 3", SHAPE_TSHAPE, 3, FOOT_T_3},           {"T 4", SHAPE_TSHAPE, 4, FOOT_T_4},
      {"L 1", SHAPE_LSHAPE, 1, FOOT_L_1},           {"L 2", SHAPE_LSHAPE, 2, FOOT_L_2},
      {"L 3", SHAPE_LSHAPE, 3, FOOT_L_3},           {"L 4", SHAPE_LSHAPE, 4, FOOT_L_4},
  };
  return v;
}

// Cells covered besides the reference cell, for every kind and orientation a piece can have.
struct FootprintRow {
  int kind;
  int orientation;
  // Pairs of (dx, dz) from the reference cell. The reference cell (0, 0) is left out, so a test
  // adds it before comparing with a whole footprint.
  OffsetSet offsets;
};

// Also fixes what unusual input gives. The cube and the cross ignore the orientation, an unknown
// kind such as 5 or -1 covers the cube's cells, and an oblong in any listed orientation but 1 lies
// as in 2. A T or L at 0 or 5 has no offsets and so covers its reference cell alone.
inline const std::vector<FootprintRow>& footprintRows() {
  static const std::vector<FootprintRow> v = {
      {SHAPE_CUBE, 1, {{-1, 0}, {-1, -1}, {0, -1}}},
      {SHAPE_CUBE, 3, {{-1, 0}, {-1, -1}, {0, -1}}},
      {SHAPE_OTHER, 1, {{-1, 0}, {-1, -1}, {0, -1}}},
      {5, 2, {{-1, 0}, {-1, -1}, {0, -1}}},
      {-1, 1, {{-1, 0}, {-1, -1}, {0, -1}}},
      {SHAPE_OBLONG, 1, {{+1, 0}, {-1, 0}, {+2, 0}}},
      {SHAPE_OBLONG, 2, {{0, +1}, {0, -1}, {0, -2}}},
      {SHAPE_OBLONG, 0, {{0, +1}, {0, -1}, {0, -2}}},
      {SHAPE_OBLONG, 3, {{0, +1}, {0, -1}, {0, -2}}},
      {SHAPE_CROSS, 1, {{+1, 0}, {-1, 0}, {0, +1}, {0, -1}}},
      {SHAPE_CROSS, 4, {{+1, 0}, {-1, 0}, {0, +1}, {0, -1}}},
      {SHAPE_TSHAPE, 1, {{+1, 0}, {0, +1}, {-1, 0}}},
      {SHAPE_TSHAPE, 2, {{+1, 0}, {0, -1}, {0, +1}}},
      {SHAPE_TSHAPE, 3, {{0, -1}, {+1, 0}, {-1, 0}}},
      {SHAPE_TSHAPE, 4, {{0, -1}, {0, +1}, {-1, 0}}},
      {SHAPE_TSHAPE, 0, {}},
      {SHAPE_TSHAPE, 5, {}},
      {SHAPE_LSHAPE, 1, {{+1, 0}, {0, +1}, {0, +2}}},
      {SHAPE_LSHAPE, 2, {{0, -1}, {+1, 0}, {+2, 0}}},
      {SHAPE_LSHAPE, 3, {{-1, 0}, {0, -1}, {0, -2}}},
      {SHAPE_LSHAPE, 4, {{0, +1}, {-1, 0}, {-2, 0}}},
      {SHAPE_LSHAPE, 0, {}},
      {SHAPE_LSHAPE, 5, {}},
  };
  return v;
}

// The cells a move tests, per footprint: sideways on the piece's level, DIR_DOWN one below.
struct MoveRow {
  const char* name;
  // Offsets are taken from the reference cell before the move. The four sideways sets leave out
  // cells the piece already covers, since it would otherwise block itself; down is the whole
  // footprint, (0, 0) included, because a piece covers nothing on the level below.
  OffsetSet xMinus, xPlus, zMinus, zPlus, down;
};

// To work out a sideways set, shift the footprint one cell and drop what it covered before. T 1
// covers (0, 0), (+1, 0), (0, +1) and (-1, 0); shifted toward higher x it covers (+1, 0), (+2, 0),
// (+1, +1) and (0, 0), of which only (+2, 0) and (+1, +1) are new.
inline const std::vector<MoveRow>& moveRows() {
  static const std::vector<MoveRow> v = {
      {"cube",
       {{-2, -1}, {-2, 0}},
       {{+1, -1}, {+1, 0}},
       {{-1, -2}, {0, -2}},
       {{-1, +1}, {0, +1}},
       {{-1, -1}, {-1, 0}, {0, -1}, {0, 0}}},
      {"oblong 1",
       {{-2, 0}},
       {{+3, 0}},
       {{-1, -1}, {0, -1}, {+1, -1}, {+2, -1}},
       {{-1, +1}, {0, +1}, {+1, +1}, {+2, +1}},
       {{-1, 0}, {0, 0}, {+1, 0}, {+2, 0}}},
      {"oblong 2",
       {{-1, -2}, {-1, -1}, {-1, 0}, {-1, +1}},
       {{+1, -2}, {+1, -1}, {+1, 0}, {+1, +1}},
       {{0, -3}},
       {{0, +2}},
       {{0, -2}, {0, -1}, {0, 0}, {0, +1}}},
      {"cross",
       {{-2, 0}, {-1, -1}, {-1, +1}},
       {{+1, -1}, {+1, +1}, {+2, 0}},
       {{-1, -1}, {0, -2}, {+1, -1}},
       {{-1, +1}, {0, +2}, {+1, +1}},
       {{-1, 0}, {0, -1}, {0, 0}, {0, +1}, {+1, 0}}},
      {"T 1",
       {{-2, 0}, {-1, +1}},
       {{+1, +1}, {+2, 0}},
       {{-1, -1}, {0, -1}, {+1, -1}},
       {{-1, +1}, {0, +2}, {+1, +1}},
       {{-1, 0}, {0, 0}, {0, +1}, {+1, 0}}},
      {"T 2",
       {{-1, -1}, {-1, 0}, {-1, +1}},
       {{+1, -1}, {+1, +1}, {+2, 0}},
       {{0, -2}, {+1, -1}},
       {{0, +2}, {+1, +1}},
       {{0, -1}, {0, 0}, {0, +1}, {+1, 0}}},
      {"T 3",
       {{-2, 0}, {-1, -1}},
       {{+1, -1}, {+2, 0}},
       {{-1, -1}, {0, -2}, {+1, -1}},
       {{-1, +1}, {0, +1}, {+1, +1}},
       {{-1, 0}, {0, -1}, {0, 0}, {+1, 0}}},
      {"T 4",
       {{-2, 0}, {-1, -1}, {-1, +1}},
       {{+1, -1}, {+1, 0}, {+1, +1}},
       {{-1, -1}, {0, -2}},
       {{-1, +1}, {0, +2}},
       {{-1, 0}, {0, -1}, {0, 0}, {0, +1}}},
      {"L 1",
       {{-1, 0}, {-1, +1}, {-1, +2}},
       {{+1, +1}, {+1, +2}, {+2, 0}},
       {{0, -1}, {+1, -1}},
       {{0, +3}, {+1, +1}},
       {{0, 0}, {0, +1}, {0, +2}, {+1, 0}}},
      {"L 2",
       {{-1, -1}, {-1, 0}},
       {{+1, -1}, {+3, 0}},
       {{0, -2}, {+1, -1}, {+2, -1}},
       {{0, +1}, {+1, +1}, {+2, +1}},
       {{0, -1}, {0, 0}, {+1, 0}, {+2, 0}}},
      {"L 3",
       {{-2, 0}, {-1, -2}, {-1, -1}},
       {{+1, -2}, {+1, -1}, {+1, 0}},
       {{-1, -1}, {0, -3}},
       {{-1, +1}, {0, +1}},
       {{-1, 0}, {0, -2}, {0, -1}, {0, 0}}},
      {"L 4",
       {{-3, 0}, {-1, +1}},
       {{+1, 0}, {+1, +1}},
       {{-2, -1}, {-1, -1}, {0, -1}},
       {{-2, +1}, {-1, +1}, {0, +2}},
       {{-2, 0}, {-1, 0}, {0, 0}, {0, +1}}},
  };
  return v;
}

// Reference positions at which each footprint lies wholly on the board.
struct RangeRow {
  const char* name;
  // Both ends are inclusive. On a board of cells 0 to 5 the low end is minus the smallest offset
  // and the high end is 5 minus the largest.
  int xLow, xHigh, zLow, zHigh;
};

// Oblong 1 reaches from dx -1 to +2 and has no dz, which gives x 1 to 3 and z 0 to 5. A footprint
// in namedFootprints without a row here makes rangeOf fail.
inline const std::vector<RangeRow>& rangeRows() {
  static const std::vector<RangeRow> v = {
      {"cube", 1, 5, 1, 5},  {"oblong 1", 1, 3, 0, 5}, {"oblong 2", 0, 5, 2, 4},
      {"cross", 1, 4, 1, 4}, {"T 1", 1, 4, 0, 4},      {"T 2", 0, 4, 1, 4},
      {"T 3", 1, 4, 1, 5},   {"T 4", 1, 5, 1, 4},      {"L 1", 0, 4, 0, 3},
      {"L 2", 0, 3, 1, 5},   {"L 3", 1, 5, 2, 5},      {"L 4", 2, 5, 0, 4},
  };
  return v;
}

// The vector handed to translateInstance for each slide, in the order x-, x+, z-, z+.
struct VectorRow {
  const char* name;
  // Indexed by slide, then by x, y, z. A slide is one cell, 4 model units, and never changes y.
  float v[4][3];
};

// The vector depends on how far the piece is turned as well as on the slide, so the twelve
// footprints share four sets, one for each number of quarter turns.
inline const std::vector<VectorRow>& vectorRows() {
  static const float plain[4][3] = {{-4, 0, 0}, {+4, 0, 0}, {0, 0, -4}, {0, 0, +4}};
  // After a quarter turn a slide along board x is given along z, and one along board z along x
  // with its sign reversed.
  static const float quarter[4][3] = {{0, 0, -4}, {0, 0, +4}, {+4, 0, 0}, {-4, 0, 0}};
  // Half a turn negates each plain vector, just as three quarters negates each quarter vector.
  static const float half[4][3] = {{+4, 0, 0}, {-4, 0, 0}, {0, 0, +4}, {0, 0, -4}};
  static const float threeQuarters[4][3] = {{0, 0, +4}, {0, 0, -4}, {-4, 0, 0}, {+4, 0, 0}};
  struct Pick {
    const char* name;
    // Points at the first of four rows; the type does not carry the four, so the copy loop below
    // relies on it.
    const float (*v)[3];
  };
  static const Pick picks[] = {
      {"cube", plain}, {"cross", plain},      {"oblong 1", plain},    {"T 1", plain},
      {"L 1", plain},  {"oblong 2", quarter}, {"T 2", quarter},       {"L 2", quarter},
      {"T 3", half},   {"L 3", half},         {"T 4", threeQuarters}, {"L 4", threeQuarters},
  };
  static std::vector<VectorRow> v;
  // The vector is static and keeps its rows between calls, so without this test each later call
  // would append the twelve rows again.
  if (v.empty())
    for (const Pick& p : picks) {
      VectorRow row{p.name, {}};
      // Arrays cannot be assigned whole, so the twelve numbers are copied one at a time.
      for (int d = 0; d < 4; ++d)
        for (int k = 0; k < 3; ++k) row.v[d][k] = p.v[d][k];
      v.push_back(row);
    }
  return v;
}

// The cells a turn enters, on the piece's level, with the operation that makes each turn.
struct TurnRow {
  int kind;
  // Orientations before and after the turn. The direction matters: oblong 1 to 2 enters cells
  // along z, 2 to 1 cells along x.
  int from, to;
  bool clockwise;
  // The sign does not follow from clockwise alone: the T and L rows use -90 for clockwise and +90
  // otherwise, but the oblong turns clockwise by +90 from 1 to 2 and by -90 back.
  float degrees;
  OffsetSet cells;
};

// The cells are those of the new footprint that the old one did not cover; cells merely swept on
// the way are not listed. L 1 to 2 keeps (0, 0) and (+1, 0) and enters (0, -1) and (+2, 0).
inline const std::vector<TurnRow>& turnRows() {
  static const std::vector<TurnRow> v = {
      {SHAPE_OBLONG, 1, 2, true, +90, {{0, -2}, {0, -1}, {0, +1}}},
      {SHAPE_OBLONG, 2, 1, true, -90, {{-1, 0}, {+1, 0}, {+2, 0}}},
      {SHAPE_TSHAPE, 1, 4, true, -90, {{0, -1}}},
      {SHAPE_TSHAPE, 1, 2, false, +90, {{0, -1}}},
      {SHAPE_TSHAPE, 2, 1, true, -90, {{-1, 0}}},
      {SHAPE_TSHAPE, 2, 3, false, +90, {{-1, 0}}},
      {SHAPE_TSHAPE, 3, 2, true, -90, {{0, +1}}},
      {SHAPE_TSHAPE, 3, 4, false, +90, {{0, +1}}},
      {SHAPE_TSHAPE, 4, 3, true, -90, {{+1, 0}}},
      {SHAPE_TSHAPE, 4, 1, false, +90, {{+1, 0}}},
      {SHAPE_LSHAPE, 1, 4, true, -90, {{-2, 0}, {-1, 0}}},
      {SHAPE_LSHAPE, 2, 1, true, -90, {{0, +1}, {0, +2}}},
      {SHAPE_LSHAPE, 3, 2, true, -90, {{+1, 0}, {+2, 0}}},
      {SHAPE_LSHAPE, 4, 3, true, -90, {{0, -2}, {0, -1}}},
      {SHAPE_LSHAPE, 1, 2, false, +90, {{0, -1}, {+2, 0}}},
      {SHAPE_LSHAPE, 2, 3, false, +90, {{-1, 0}, {0, -2}}},
      {SHAPE_LSHAPE, 3, 4, false, +90, {{-2, 0}, {0, +1}}},
      {SHAPE_LSHAPE, 4, 1, false, +90, {{0, +2}, {+1, 0}}},
  };
  return v;
}

// Finds a row by the text of its name, not by the pointer, so equal literals from different tables
// match.
inline const NamedFootprint& footprintNamed(const char* name) {
  for (const NamedFootprint& f : namedFootprints())
    if (std::string(f.name) == name) return f;
  // ADD_FAILURE records the failure and carries on, which a function returning a value needs; the
  // first row is then returned only to keep the reference valid.
  ADD_FAILURE() << "no footprint " << name;
  return namedFootprints()[0];
}

// The range row of a piece in a regular orientation (the cube and the cross under 1).
inline const RangeRow& rangeOf(int kind, int orientation) {
  // Joins in two steps, from kind and orientation to a name and from the name to its range: an L
  // in orientation 4 gives "L 4" and so x 2 to 5, z 0 to 4.
  for (const NamedFootprint& f : namedFootprints())
    if (f.kind == kind && f.orientation == orientation)
      for (const RangeRow& r : rangeRows())
        if (std::string(r.name) == f.name) return r;
  // Reached by irregular orientations too, such as a cube under 3 or a T under 0, even though the
  // board accepts them.
  ADD_FAILURE() << "no range for kind " << kind << " orientation " << orientation;
  return rangeRows()[0];
}

// Forgets order and repeats, so a comparison through it shows which cells are listed but not
// whether one is listed twice.
inline OffsetSet asSet(const CellList& list) {
  OffsetSet out;
  // Only the first count entries belong to the list.
  for (int i = 0; i < list.count; ++i) out.insert({list.cells[i].dx, list.cells[i].dz});
  return out;
}
