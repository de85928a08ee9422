// Turning the shell into a game and back.
#pragma once

// Run with the main window current. startGame leaves the last panel it made current; endGame
// leaves the main window current.
void startGame();
// Deals 90 fresh pieces and resets the values of a game (and the typed initials). Leaves
// startLevel, running, the screen, the camera, the panels, the timers and the run alone.
void newGame();
void endGame();
