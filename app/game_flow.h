// Turning the shell into a game and back, and the two layouts of the side panels.
#pragma once

// Run with the main window current. startGame, createPanels and fullScreenPanels leave the
// last panel created current; endGame and destroyPanels leave the main window current.
void startGame();
// Deals 90 fresh pieces and resets the values of a game. Leaves startLevel, running, the
// screen, the camera, the panels, the timers and the run alone.
void newGame();
void endGame();
void createPanels();
void fullScreenPanels();
// Places and sizes the panels that exist by the layout in force (windowed from the main
// window's size, or full screen), as a game's start does; leaves the main window current.
void placePanels();
// Destroys the panels that exist (an id of 0 names none), sets their ids to 0 and makes the
// main window current again, so that later GLUT calls never act on a window that is gone.
// The windows go at the next timer pass of GLUT's loop (a timer of 0 ms), never in the middle
// of a pass's events; a GLUT program that destroys panels must let its loop run once.
void destroyPanels();
// Destroys one panel window the same way (at the next timer pass) and sets its id to 0.
void retirePanel(int& window);
