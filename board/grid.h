// The occupancy grid of the 6 x 6 board, 20 levels high, and the footprint of every shape.
#pragma once

#include "models/instance.h"

constexpr int GRID_SIZE = 6;
constexpr int GRID_LEVELS = 20;
constexpr int GRID_CELLS = GRID_LEVELS * GRID_SIZE * GRID_SIZE;
// One cell is this many units of a piece's model space, in every direction.
constexpr float CELL_SIZE = 4.0f;
// The two top rows of the tower: a column occupied in both ends the game.
constexpr int TOP_ROW_LOW = 8;
constexpr int TOP_ROW_HIGH = 9;

// One byte per cell, 1 occupied, 0 empty, level-major.
typedef unsigned char OccupancyGrid[GRID_CELLS];
extern OccupancyGrid occupancyGrid;

// The one place the grid index is written.
inline int gridIndex(int x, int level, int z) {
  return GRID_SIZE * GRID_SIZE * level + GRID_SIZE * x + z;
}

void clearGrid();
// set 1 marks the piece's footprint, 0 clears it, anything else does nothing. No bounds are
// tested: callers keep every footprint on the board.
void markShape(const ObjInstance& piece, int set);
// 1 when every cell of the piece's footprint at its place is empty, else 0.
int shapeHasRoom(const ObjInstance& piece);
// 1 when some column is occupied at both top rows, else 0.
int topRowsReached();
// Prints levels 9 down to 0, one line per z row, x running left to right.
void dumpGrid();
