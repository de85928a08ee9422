// The occupancy grid of the 6 x 6 board, 20 levels high, and the footprint of every shape.
#pragma once

#include "models/instance.h"

constexpr int GRID_SIZE = 6;
constexpr int GRID_LEVELS = 20;
constexpr int GRID_CELLS = GRID_LEVELS * GRID_SIZE * GRID_SIZE;

// One byte per cell, 1 occupied, 0 empty, level-major.
typedef unsigned char OccupancyGrid[GRID_CELLS];
extern OccupancyGrid occupancyGrid;

// The one place the grid index is written.
inline int gridIndex(int x, int level, int z) {
  return GRID_SIZE * GRID_SIZE * level + GRID_SIZE * x + z;
}

void clearGrid();
void markShape(const ObjInstance& piece, int set);
int topRowsReached();
void dumpGrid();
