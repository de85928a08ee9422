// The main window's callbacks and the screen dispatch.
#pragma once

// Start-up steps 3 and 4: window position, size, display mode, glutInit, the main window.
void openMainWindow(int* argc, char** argv);
// The main window's frame: the current screen drawn, then presented, then any work that waits
// for it.
void dispatchDisplay();
// The current screen's picture in the main window, not presented.
void drawCurrentScreen();
// What the main window's frame draws: the current screen, or (start-up hands it over) the
// current screen with what the pads add to it.
void useScreenDrawer(void (*draw)());
// Work to run once, right after the main window's next frame is presented.
void afterNextFrame(void (*work)());
void dispatchKeys(unsigned char key, int x, int y);
// Turns X's auto-repeat of held keys on or off in the main window as the current screen wants;
// called after each event that may change the screen (a key, a frame, a choice of the menu).
void followKeyRepeat();
void dispatchKeyUp(unsigned char key, int x, int y);
void dispatchSpecialKeys(int key, int x, int y);
void dispatchSpecialKeyUp(int key, int x, int y);
void reshapeMain(int width, int height);
// The main window's other input: the pop-up menu's use, its visibility, the pointer's entry.
void menuStatusMain(int status, int x, int y);
void windowStatusMain(int state);
void entryMain(int state);
// One frame's step, from the frame timer: what moves on screen moves by the time since the
// last step (the character on its screen turns), and every window whose picture may have
// changed is asked for a frame.
void idleMain();
void releaseCharacters();
void releasePieces();
