// The five stone piece shapes and the board tile.
#pragma once

#include "tools/assets/mesh.h"

// One board cell is this many model units: a piece's cells are cubes of this side.
constexpr float CELL_UNITS = 4.0f;
// How far the bevel round the top of a piece's cell reaches into the cell, across and down, in
// model units: wide enough for the groove between two blocks to show at the game's distance,
// and well inside the cell (its corners a tenth of a cell in stay solid).
constexpr float BLOCK_CHAMFER = 0.4f;
// The tile covers 0..TILE_UNITS in x and z, its top at y = 0.
constexpr float TILE_UNITS = 2.0f;
constexpr float TILE_THICKNESS = 0.25f;

struct CellXZ {
  int dx, dz;
};

// The cells of a shape in its first orientation: the reference cell (0, 0) and its neighbours.
struct PieceShape {
  const char* name;
  int count;
  CellXZ cells[5];
};
constexpr int PIECE_SHAPES = 5;
extern const PieceShape PIECE_SHAPE_CELLS[PIECE_SHAPES];

// The shape's cells as stacked stone blocks, each cell spanning 4 units, the reference cell
// centred on the origin in x and z, bottom y = 0, top y = 4. Every cell is a block with
// bevelled top edges inside its own box; every side shows the whole texture, its top border on
// the bevel. One closed surface, grooved where two cells meet.
Mesh buildPiece(const PieceShape& shape);
Mesh buildTile();
