// The difficulty table and the setting an unknown difficulty falls back to.
#include "game/difficulty.h"

namespace {

constexpr DifficultySetting difficultyTable[] = {
    {1, "Very Easy", 19, 2000, 150}, {2, "Easy", 17, 1500, 150},     {3, "Medium", 14, 1000, 200},
    {4, "Hard", 12, 750, 250},       {5, "Very Hard", 10, 500, 300},
};
// An unknown difficulty is named like "Very Hard" and falls like it, but starts like "Medium"
// and aims at the medium target.
constexpr DifficultySetting UNKNOWN_DIFFICULTY = {0, "Very Hard", 14, 500, 200};

const DifficultySetting& settingFor(int difficulty) {
  const DifficultySetting* row = findDifficulty(difficulty);
  return row ? *row : UNKNOWN_DIFFICULTY;
}

}  // namespace

const DifficultySetting* findDifficulty(int difficulty) {
  for (const DifficultySetting& row : difficultyTable) {
    if (row.difficulty == difficulty) return &row;
  }
  return nullptr;
}

const char* difficultyName(int difficulty) { return settingFor(difficulty).name; }
int startLevelFor(int difficulty) { return settingFor(difficulty).startLevel; }
int fallIntervalFor(int difficulty) { return settingFor(difficulty).fallInterval; }
int firstTargetScore(int difficulty) { return settingFor(difficulty).firstTarget; }
