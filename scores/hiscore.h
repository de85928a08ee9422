// The ten best scores with initials, and their file "data.dat" in the working directory.
#pragma once

constexpr int HISCORE_ENTRIES = 10;

struct HiScoreEntry {
  int score;
  char initials[4];
};

extern HiScoreEntry hiScoreTable[HISCORE_ENTRIES];

void loadHiScoreTable();
void printHiScoreTable();
void saveHiScoreTable();
// Index of the first entry scoring strictly less than `score`, or -1.
int findHiScoreRank(int score);
