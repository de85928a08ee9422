// Keys typed with the pointer over a side panel: X gives a key to the window under the pointer
// when that window lies inside the one with the focus, so a panel hears the keys a player
// types at the game. Each panel hands them on to the main window's handlers.
#pragma once

struct PanelKeyHandlers {
  void (*keys)(unsigned char key, int x, int y);
  void (*keyUp)(unsigned char key, int x, int y);
  void (*special)(int key, int x, int y);
  void (*specialUp)(int key, int x, int y);
};

// Start-up's: the main window's handlers, which every panel made later uses.
void setPanelKeyHandlers(const PanelKeyHandlers& handlers);

// Run with a new panel current: its keys go to the main window's handlers, and it ignores X's
// repeats as the main window does.
void forwardPanelKeys();

// Whether X's repeats are ignored, as the main window was just told: every live panel follows,
// and so does every panel made later.
void panelsIgnoreKeyRepeat(int ignore);
