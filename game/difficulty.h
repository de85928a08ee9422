// The difficulty table: one row per setting, for the settings screen and the game alike.
#pragma once

struct DifficultySetting {
  int difficulty;
  const char* name;
  int startLevel;
  int fallInterval;  // milliseconds between fall ticks
  int firstTarget;   // the target score of a run's first round
};

// The row of a difficulty 1 to 5, or null for any other value.
const DifficultySetting* findDifficulty(int difficulty);
// What a difficulty gives; an unknown one is named "Very Hard", starts at 14, falls every
// 500 ms and aims at 200 at first.
const char* difficultyName(int difficulty);
int startLevelFor(int difficulty);
int fallIntervalFor(int difficulty);
int firstTargetScore(int difficulty);
