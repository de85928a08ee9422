// The board settings: the tower's height, the set of stones, and the name of the high-score
// table each setup of the two keeps. GL-free, so that the scores and the tests use the same
// names as the screen.
#pragma once

#include <string>

#include "board/board.h"

struct TowerHeightSetting {
  int levels;
  const char* name;     // as the board-settings screen shows it
  const char* fileTag;  // in the high-score file's name; null for the standard height
};

// The heights in the order key "1" cycles them.
extern const TowerHeightSetting TOWER_HEIGHTS[];
extern const int TOWER_HEIGHT_COUNT;

struct StoneSetting {
  StoneSet stones;
  const char* name;
  const char* fileTag;  // null for the standard set
};
extern const StoneSetting STONE_SETS[];
extern const int STONE_SET_COUNT;

// The height after `levels` in the cycle; an unknown height goes to the first.
int nextTowerHeight(int levels);
StoneSet nextStoneSet(StoneSet stones);
// "Low", "Standard", "Tall"; an unknown height is named "Standard".
const char* towerHeightName(int levels);
const char* stoneSetName(StoneSet stones);

// The file of the setup's high-score table: "data.dat" for the standard setup (height 10, all
// five stones), else "data" with the tags of what differs and ".dat" ("data-tall.dat",
// "data-low-nocross.dat", "data-nocross.dat").
std::string hiScoreFileFor(int levels, StoneSet stones);
// The setup as the high-score screen names it ("Tall tower, No cross stones"); "" for the
// standard setup, whose screen stays as it always was.
std::string setupName(int levels, StoneSet stones);

// The level pieces enter at: the difficulty's, but never below the tower's height.
int startLevelOn(int levels, int difficulty);

// Puts the setup on a board before its deal: the tower's height and its stones.
void applyBoardSetup(Board& board, int levels, StoneSet stones);
