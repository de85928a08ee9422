// Character selection, the start of a run, the end-of-game screen and the ladder of rounds.
#pragma once

#include <string>
#include <vector>

// The end screen's reason line ("" when the game ran out of pieces or was ended from the
// pop-up menu) and its result line, for the game that just ended.
const char* endReasonLine();
const char* endResultLine();

// What the end screen draws now, in drawing order, numbers formatted and placed in the gaps
// of their labels for the current viewport.
struct PlacedText {
  float x;
  float y;
  std::string text;
};
std::vector<PlacedText> endScreenTexts();

void drawCharacterScreen();
// The frame step of the character screen: the shown character turns by the time that passed.
void stepCharacterScreen(double seconds);
void characterKeys(unsigned char key, int x, int y);
void drawEndScreen();
void endKeys(unsigned char key, int x, int y);
