// The keys screen of the game options: a table of every action with its key in each set, where
// a player chooses a cell and presses the new key.
#pragma once

#include <string>

#include "game/key_bindings.h"

// Where the screen stands: the chosen cell, whether it waits for a new key, and the line it
// shows (what the last key did, or how to use the screen).
struct KeyBindingsCursor {
  int action = 0;
  int set = KEYS_GAME;
  bool waiting = false;
  std::string line;
};
extern KeyBindingsCursor keyBindingsCursor;

// Opens the screen at its first cell.
void openKeyBindings();
void drawKeyBindings();
// Up and Down choose the action, Left and Right the set, Enter waits for the new key, which the
// next key press gives (Escape cancels); "D" puts back every default, "B" goes back to the
// options screen.
void keyBindingsKeys(unsigned char key, int x, int y);
void keyBindingsSpecialKeys(int key, int x, int y);
// A pad's control pressed while the cell waits: it is bound to the cell's action for every pad
// (the pad's Back cancels, as Escape does), unless the action is none a pad plays or the control
// is Start; the line says what happened, on the console too.
void takePadControl(int control);
