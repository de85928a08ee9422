// Turning the shell into a game and back.
#pragma once

// Run with the main window current; both leave it current (the change of screen does).
void startGame();
// Deals 90 fresh pieces and resets the values of a game. Leaves startLevel, running, the
// screen, the camera, the panels, the timers and the run alone.
void newGame();
void endGame();
