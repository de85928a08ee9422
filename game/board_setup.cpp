// The tables of the board settings and the names they give a setup's high-score table.
#include "game/board_setup.h"

#include "game/difficulty.h"

// Two tables hold the offered heights and stone sets, and the cycling, naming and file-name
// functions answer by looking a value up in them. Row order is the cycle order, and a null tag
// marks the row that adds nothing to a file name. Unlisted values never fail: names and files fall
// back to the standard ones, cycling to the first row. The last two functions use no table and
// turn a chosen setup into an entry level and Board fields.
constexpr TowerHeightSetting TOWER_HEIGHTS[] = {
    {8, "Low", "low"},
    {TOWER_STANDARD_HEIGHT, "Standard", nullptr},
    {12, "Tall", "tall"},
};
constexpr int TOWER_HEIGHT_COUNT = sizeof(TOWER_HEIGHTS) / sizeof(TOWER_HEIGHTS[0]);

constexpr StoneSetting STONE_SETS[] = {
    {STONES_STANDARD, "Standard", nullptr},
    {STONES_NO_CROSS, "No cross", "nocross"},
};
constexpr int STONE_SET_COUNT = sizeof(STONE_SETS) / sizeof(STONE_SETS[0]);

namespace {

const char* const HISCORE_STEM = "data";
const char* const HISCORE_EXTENSION = ".dat";

const TowerHeightSetting* findHeight(int levels) {
  for (const TowerHeightSetting& row : TOWER_HEIGHTS)
    if (row.levels == levels) return &row;
  return nullptr;
}

const StoneSetting& stoneRow(StoneSet stones) {
  for (const StoneSetting& row : STONE_SETS)
    if (row.stones == stones) return row;
  return STONE_SETS[0];
}

}  // namespace

int nextTowerHeight(int levels) {
  // The modulo closes the cycle: 12 is row 2, (2 + 1) % 3 is 0, so 8 comes next.
  for (int i = 0; i < TOWER_HEIGHT_COUNT; ++i)
    if (TOWER_HEIGHTS[i].levels == levels)
      return TOWER_HEIGHTS[(i + 1) % TOWER_HEIGHT_COUNT].levels;
  return TOWER_HEIGHTS[0].levels;
}

StoneSet nextStoneSet(StoneSet stones) {
  for (int i = 0; i < STONE_SET_COUNT; ++i)
    if (STONE_SETS[i].stones == stones) return STONE_SETS[(i + 1) % STONE_SET_COUNT].stones;
  return STONE_SETS[0].stones;
}

const char* towerHeightName(int levels) {
  const TowerHeightSetting* row = findHeight(levels);
  return row ? row->name : "Standard";
}

const char* stoneSetName(StoneSet stones) { return stoneRow(stones).name; }

std::string hiScoreFileFor(int levels, StoneSet stones) {
  std::string file = HISCORE_STEM;
  const TowerHeightSetting* height = findHeight(levels);
  if (height && height->fileTag) file = file + "-" + height->fileTag;
  const char* stoneTag = stoneRow(stones).fileTag;
  if (stoneTag) file = file + "-" + stoneTag;
  return file + HISCORE_EXTENSION;
}

std::string setupName(int levels, StoneSet stones) {
  const TowerHeightSetting* height = findHeight(levels);
  // An unlisted height counts as standard here, in step with the untagged file hiScoreFileFor
  // gives it.
  bool standardHeight = !height || !height->fileTag;
  bool standardStones = stoneRow(stones).fileTag == nullptr;
  if (standardHeight && standardStones) return "";
  return std::string(towerHeightName(levels)) + " tower, " + stoneSetName(stones) + " stones";
}

int startLevelOn(int levels, int difficulty) {
  int level = startLevelFor(difficulty);
  // Levels count from 0, so a piece entering at the tower's height starts just above its top row:
  // with height 12, a difficulty level of 10 becomes 12.
  return level < levels ? levels : level;
}

void applyBoardSetup(Board& board, int levels, StoneSet stones) {
  board.grid.height = levels;
  board.stones = stones;
}
