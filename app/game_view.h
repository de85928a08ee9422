// The display operation of the game screen: the end checks, then the 3D board.
#pragma once

// Draws through the perspective already in force; only pushes and pops the model-view matrix.
void drawGameView();
// The game screen's part of a resize, after the viewport and the identity matrices: the
// perspective, the lights and the panels.
void reshapeGameView(int width, int height);
// Whether the game's picture moves by time: its weather's effects while it runs.
bool gameViewMoves();
