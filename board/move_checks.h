// Whether the cells a piece would newly cover are free.
#pragma once

#include "board/grid.h"

enum MoveDirection : int {
  DIR_X_MINUS = 0,
  DIR_X_PLUS = 1,
  DIR_DOWN = 3,
  DIR_Z_MINUS = 4,
  DIR_Z_PLUS = 5
};

// 1 when the move is free, 0 when blocked. Reads the grid only; never tests the board's edges.
// An odd orientation or direction is reported to `say`.
int canShapeMove(const Grid& grid, const ObjInstance& piece, int direction, MessageSink say);
