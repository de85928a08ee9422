// The right-button pop-up menu of the main window and the switch to full screen and back.
#pragma once

struct MenuEntry {
  const char* text;
  int value;
};

// The eleven entries in menu order.
extern const MenuEntry menuEntries[];
extern const int MENU_ENTRY_COUNT;

// Builds the menu with menuSelect as its callback and attaches it to the right button of the
// current window (the main window at start-up).
void createPopupMenu();

// GLUT's menu callback, called with the main window current.
void menuSelect(int value);

// "Toggle Pause": a game on the play screen is paused, or a paused one goes on.
void togglePause();
// The key help that "Display Keys" prints on the console.
void printKeyHelp();
