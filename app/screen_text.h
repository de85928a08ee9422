// The yellow texts of the front-end screens: a screen is a table of texts at raster positions,
// drawn by one routine; every screen that shows texts uses it.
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
// inside a push and pop of the model-view matrix (the dispatch presents the frame).
void drawPlainScreen(const ScreenText* rows, int count);
