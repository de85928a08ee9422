// The title, main menu, instructions, keys, about, settings and player-mode screens.
#pragma once

// The credit line in the small font at the bottom right of the title and about screens.
extern const char* const SHORT_CREDIT;

// The settings screen's values as it shows them (the difficulty's name is the table's).
const char* weatherText();
const char* gameTimeText();
// "Standard" or "Colour-blind safe", and "On" or "Off" for the next piece.
const char* paletteText();
const char* nextPieceText();

void drawTitleScreen();
void titleKeys(unsigned char key, int x, int y);
void drawMainMenu();
void mainMenuKeys(unsigned char key, int x, int y);
void drawInstructionsScreen();
void instructionsKeys(unsigned char key, int x, int y);
void drawKeysScreen();
void keysScreenKeys(unsigned char key, int x, int y);
void drawAboutScreen();
void aboutKeys(unsigned char key, int x, int y);
void drawSettingsScreen();
void settingsKeys(unsigned char key, int x, int y);
void drawPlayerMenu();
void playerMenuKeys(unsigned char key, int x, int y);
