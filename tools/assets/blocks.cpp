// Stone pieces as the outer faces of their cells, and the board tile as a thin slab.
#include "tools/assets/blocks.h"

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

}  // namespace

Mesh buildPiece(const PieceShape& shape) {
  const Region whole = {0, 0, 1, 1};
  const float half = CELL_UNITS / 2;
  Mesh cells;
  for (int i = 0; i < shape.count; ++i) {
    int dx = shape.cells[i].dx, dz = shape.cells[i].dz;
    float cx = dx * CELL_UNITS, cz = dz * CELL_UNITS;
    Mesh box;
    addBox(box, {cx - half, 0, cz - half}, {cx + half, CELL_UNITS, cz + half}, whole, Xf{});
    // addBox's faces come as -z, +z, -x, +x, +y, -y; a face against a neighbour cell is inside.
    const bool inside[6] = {hasCell(shape, dx, dz - 1),
                            hasCell(shape, dx, dz + 1),
                            hasCell(shape, dx - 1, dz),
                            hasCell(shape, dx + 1, dz),
                            false,
                            false};
    Mesh kept = box;
    kept.faces.clear();
    for (int f = 0; f < 6; ++f) {
      if (!inside[f]) kept.faces.push_back(box.faces[f]);
    }
    appendMesh(cells, kept, Xf{});
  }
  return cells;
}

Mesh buildTile() {
  Mesh m;
  const Region whole = {0, 0, 1, 1};
  addBox(m, {0, -TILE_THICKNESS, 0}, {TILE_UNITS, 0, TILE_UNITS}, whole, Xf{});
  return m;
}
