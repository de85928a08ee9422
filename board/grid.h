// The occupancy grid of the board: its size and levels as data, one byte per cell.
#pragma once

#include "board/messages.h"
#include "models/instance.h"

constexpr int GRID_SIZE = 6;
constexpr int GRID_LEVELS = 20;
constexpr int GRID_CELLS = GRID_LEVELS * GRID_SIZE * GRID_SIZE;
// One cell is this many units of a piece's model space, in every direction.
constexpr float CELL_SIZE = 4.0f;
// The tower's height in levels on the standard board; the board settings offer others. Its two
// top levels are the top rows: a column occupied in both ends the game.
constexpr int TOWER_STANDARD_HEIGHT = 10;
// The top rows of the standard tower.
constexpr int TOP_ROW_LOW = TOWER_STANDARD_HEIGHT - 2;
constexpr int TOP_ROW_HIGH = TOWER_STANDARD_HEIGHT - 1;

// One byte per cell, 1 occupied, 0 empty, level-major. The storage holds the largest board;
// size and levels say how much of it is in use. `height` is the tower's: the levels that count,
// below the start level; levels - 1 is the highest a piece can enter at.
struct Grid {
  int size = GRID_SIZE;
  int levels = GRID_LEVELS;
  int height = TOWER_STANDARD_HEIGHT;
  unsigned char cells[GRID_CELLS] = {};
};

// The one place the grid index is written.
inline int gridIndex(const Grid& grid, int x, int level, int z) {
  return grid.size * grid.size * level + grid.size * x + z;
}
inline unsigned char& gridCell(Grid& grid, int x, int level, int z) {
  return grid.cells[gridIndex(grid, x, level, z)];
}
inline unsigned char gridCell(const Grid& grid, int x, int level, int z) {
  return grid.cells[gridIndex(grid, x, level, z)];
}
inline int gridCellCount(const Grid& grid) { return grid.levels * grid.size * grid.size; }

void clearGrid(Grid& grid);
// set 1 marks the piece's footprint, 0 clears it, anything else does nothing. No bounds are
// tested: callers keep every footprint on the board. An odd footprint's note goes to `say`.
void markShape(Grid& grid, const ObjInstance& piece, int set, MessageSink say);
// 1 when every cell of the piece's footprint at its place is empty, else 0.
int shapeHasRoom(const Grid& grid, const ObjInstance& piece);
// 1 when some column is occupied at both top rows (the tower's two top levels), else 0. The
// height is 2 to levels.
int topRowsReached(const Grid& grid);
// Prints the tower's levels from its top one down to 0, one line per z row, x running left to
// right.
void dumpGrid(const Grid& grid);
