// The pads on the screens between games: a highlight over the rows a screen offers, moved with
// the d-pad and chosen with A (B goes back), and the two screens that take a pad their own way:
// the keys table's cells and the replays list, and the initials, letter by letter.
#pragma once

#include <string>
#include <vector>

#include "input/pad_state.h"

// A row of the screen on show that a pad can choose: the key its text offers, and where and
// what it was drawn.
struct MenuRow {
  int key;
  float x, y;  // its raster position, in normalised window coordinates
  std::string text;
};

// The key a row's text offers: "1) Play Game" gives '1', "A) About" 'a' (the menus act on lower
// case), "Press B to go back" 'b', "and S to select" 's', "Press Enter to Finish" Enter;
// KEY_NONE for any other text.
int offeredKey(const char* text);

// The rows the screen on show offers, in the order it draws them (top to bottom on every menu),
// found by drawing it once, unpresented, with the main window current.
std::vector<MenuRow> offeredRows();

// Which of offeredRows() the highlight stands on: the first on a screen just shown.
int menuHighlight();

// A pad's event on a screen that is not the play screen: presses and repeats act, releases do
// nothing. Each key it gives goes through the main window's key dispatch, as a typed key does.
void padMenuEvent(const PadEvent& event);

// The main window's frame: the screen on show, and over it, while a pad is connected, the
// highlight of its chosen row. With no pad this is the screen's picture alone.
void drawScreenForPads();
