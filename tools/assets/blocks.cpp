// Stone pieces as one bevelled block per cell, and the board tile as a thin slab.
#include "tools/assets/blocks.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The cube, oblong, cross, T and L shapes in their first orientation, in the game's order.
const PieceShape PIECE_SHAPE_CELLS[PIECE_SHAPES] = {
    {"cube", 4, {{0, 0}, {-1, 0}, {-1, -1}, {0, -1}}},
    {"oblong", 4, {{0, 0}, {1, 0}, {-1, 0}, {2, 0}}},
    {"cross", 5, {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}},
    {"tshape", 4, {{0, 0}, {1, 0}, {0, 1}, {-1, 0}}},
    {"lshape", 4, {{0, 0}, {1, 0}, {0, 1}, {0, 2}}},
};

namespace {

bool hasCell(const PieceShape& shape, int dx, int dz) {
  for (int i = 0; i < shape.count; ++i) {
    if (shape.cells[i].dx == dx && shape.cells[i].dz == dz) return true;
  }
  return false;
}

float along(Vec3 p, int axis) { return axis == 0 ? p.x : (axis == 1 ? p.y : p.z); }

// A flat face through `points` (in order round it), wound counter-clockwise seen along the
// outward normal `out`. The texture is projected onto the side of the cell the face leans
// towards most (a side before the top on a tie), so that a bevel shows the border of the
// picture that the side below it shows in full: the joint.
void addCellFace(Mesh& m, std::vector<Vec3> points, Vec3 out, Vec3 lo, Vec3 hi) {
  Vec3 turn = cross(points[1] - points[0], points[2] - points[0]);
  if (dot(turn, out) < 0) std::reverse(points.begin(), points.end());
  const float ax = std::fabs(out.x), ay = std::fabs(out.y), az = std::fabs(out.z);
  int onto = ax >= az && ax >= ay ? 0 : (az >= ay ? 2 : 1);
  int sAxis = onto == 0 ? 2 : 0, tAxis = onto == 1 ? 2 : 1;
  Face f;
  int n = addNormal(m, out);
  for (Vec3 p : points) {
    f.v.push_back(addVert(m, p));
    f.n.push_back(n);
    float s = (along(p, sAxis) - along(lo, sAxis)) / (along(hi, sAxis) - along(lo, sAxis));
    float t = (along(p, tAxis) - along(lo, tAxis)) / (along(hi, tAxis) - along(lo, tAxis));
    f.t.push_back(addUv(m, s, t));
  }
  m.faces.push_back(f);
}

// The four sides of a cell in x and z, each as its outward direction.
struct CellSide {
  int dx, dz;
};
constexpr CellSide CELL_SIDES[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// One cell as a stone block whose top edges are bevelled: the top pulled in by BLOCK_CHAMFER,
// a bevel down to each side (mitred at the corners), the four sides and the bottom, each flat
// with its own normal. A side against a neighbour cell of the same piece (`inside`, in the
// order of CELL_SIDES) is left out; the bevels of the two cells meet along its top and make a
// groove between the blocks, and a block resting on another shows the lower one's bevel as the
// joint between them. The bottom edges and the upright edges stay sharp: the bottom is seen
// only from below, and every bevel costs frame time.
void addBevelledCell(Mesh& m, Vec3 lo, Vec3 hi, const bool inside[4]) {
  const float c = BLOCK_CHAMFER, shoulder = hi.y - c;
  const Vec3 in_lo = {lo.x + c, hi.y, lo.z + c}, in_hi = {hi.x - c, hi.y, hi.z - c};
  addCellFace(m,
              {{in_lo.x, hi.y, in_lo.z},
               {in_hi.x, hi.y, in_lo.z},
               {in_hi.x, hi.y, in_hi.z},
               {in_lo.x, hi.y, in_hi.z}},
              {0, 1, 0}, lo, hi);
  for (int i = 0; i < 4; ++i) {
    const CellSide& side = CELL_SIDES[i];
    // The side's two ends, outer (on the cell's box) and inner (on the pulled-in top).
    Vec3 a, b, ia, ib;
    if (side.dx != 0) {
      float x = side.dx > 0 ? hi.x : lo.x, ix = side.dx > 0 ? in_hi.x : in_lo.x;
      a = {x, shoulder, lo.z}, b = {x, shoulder, hi.z};
      ia = {ix, hi.y, in_lo.z}, ib = {ix, hi.y, in_hi.z};
    } else {
      float z = side.dz > 0 ? hi.z : lo.z, iz = side.dz > 0 ? in_hi.z : in_lo.z;
      a = {lo.x, shoulder, z}, b = {hi.x, shoulder, z};
      ia = {in_lo.x, hi.y, iz}, ib = {in_hi.x, hi.y, iz};
    }
    const Vec3 out = {float(side.dx), 0, float(side.dz)};
    addCellFace(m, {a, b, ib, ia}, {out.x, 1, out.z}, lo, hi);
    if (inside[i]) continue;
    addCellFace(m, {{a.x, lo.y, a.z}, {b.x, lo.y, b.z}, b, a}, out, lo, hi);
  }
  // The bottom last: the game view's floor and walls send no normal of their own and are lit
  // with the last one the frame before sent, the last face of the active piece, which must
  // therefore be the same for every shape.
  addCellFace(m, {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}},
              {0, -1, 0}, lo, hi);
}

}  // namespace

Mesh buildPiece(const PieceShape& shape) {
  const float half = CELL_UNITS / 2;
  Mesh cells;
  for (int i = 0; i < shape.count; ++i) {
    int dx = shape.cells[i].dx, dz = shape.cells[i].dz;
    float cx = dx * CELL_UNITS, cz = dz * CELL_UNITS;
    bool inside[4];
    for (int k = 0; k < 4; ++k)
      inside[k] = hasCell(shape, dx + CELL_SIDES[k].dx, dz + CELL_SIDES[k].dz);
    addBevelledCell(cells, {cx - half, 0, cz - half}, {cx + half, CELL_UNITS, cz + half}, inside);
  }
  return cells;
}

Mesh buildTile() {
  Mesh m;
  const Region whole = {0, 0, 1, 1};
  addBox(m, {0, -TILE_THICKNESS, 0}, {TILE_UNITS, 0, TILE_UNITS}, whole, Xf{});
  return m;
}
