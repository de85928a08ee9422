// The display operation of the game screen: the end checks, then the 3D board.
#pragma once

// Draws through the perspective already in force; only pushes and pops the model-view matrix.
void drawGameView();
