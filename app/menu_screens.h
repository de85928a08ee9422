// The title, main menu, instructions, keys, about, settings and player-mode screens, and the
// yellow screen texts every front-end screen draws.
#pragma once

enum TextFont {
  TEXT_LARGE,  // 24-point Times Roman, through drawText
  TEXT_SMALL   // 10-point Times Roman, character by character inside its own push and pop
};

// One text of a screen at its raster position (normalised window coordinates). A row with a
// `value` draws what that function returns now instead of `text`. A row `againstPrevious`
// stands against the row before it, its label (placeAgainst), at any width but the layout's.
struct ScreenText {
  float x;
  float y;
  const char* text;
  TextFont font;
  const char* (*value)();
  bool againstPrevious = false;
};

// Draws the rows in yellow with lighting, texturing, fog and the depth test off, so that the
// raster colour is the plain yellow whatever a model drawn before set up; the enable state
// the screen's models need is restored afterwards.
void drawScreenTexts(const ScreenText* rows, int count);

// Common frame of a front-end screen: black clear of colour and depth, yellow, then the rows
// inside a push and pop of the model-view matrix, then a swap of the buffers.
void drawPlainScreen(const ScreenText* rows, int count);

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
