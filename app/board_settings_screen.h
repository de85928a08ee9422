// The board-settings screen behind "2" of the game settings: the tower's height, the stones
// dealt and the attacks of a match, each cycled by its number key.
#pragma once

// The values as the screen shows them.
const char* towerHeightText();  // "Low (8)", "Standard (10)", "Tall (12)"
const char* stonesText();       // "Standard", "No cross"
const char* attacksText();      // "On", "Off"

void drawBoardSettings();
// "1", "2", "3" cycle the three settings; "B" or "b" goes back to the game settings and makes
// the table of the setup now chosen the high-score table.
void boardSettingsKeys(unsigned char key, int x, int y);
