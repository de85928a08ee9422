// The board-settings screen: a table of texts like the other settings screen, and its keys.
#include "app/board_settings_screen.h"

#include <GL/freeglut.h>

#include <cstdio>

#include "app/game_state.h"
#include "app/screen_table.h"
#include "app/screen_text.h"
#include "game/board_setup.h"
#include "scores/hiscore.h"

namespace {

// Shows the three board settings and changes them in gameState, which links the two halves: a
// number key writes the next value there, and the text functions held by the table's rows read it
// back as words. The high-score file is not touched by those keys; it is switched once, on leaving
// with B, from the height and stones then in force.
constexpr ScreenText boardSettingsTexts[] = {
    {-0.2f, 0.9f, "Board Settings", TEXT_LARGE, nullptr},
    {-0.4f, 0.6f, "1) Tower Height", TEXT_LARGE, nullptr},
    {0.1f, 0.6f, nullptr, TEXT_LARGE, towerHeightText, true},
    {-0.4f, 0.5f, "2) Stones", TEXT_LARGE, nullptr},
    {0.1f, 0.5f, nullptr, TEXT_LARGE, stonesText, true},
    {-0.4f, 0.4f, "3) Match Attacks", TEXT_LARGE, nullptr},
    {0.1f, 0.4f, nullptr, TEXT_LARGE, attacksText, true},
    {-0.275f, -0.2f, "Press B to go back", TEXT_LARGE, nullptr},
};
constexpr int BOARD_SETTINGS_ROWS = sizeof(boardSettingsTexts) / sizeof(boardSettingsTexts[0]);

}  // namespace

// The text lives in one static buffer, so each call overwrites the result of the last; snprintf
// cuts it at 31 characters.
const char* towerHeightText() {
  static char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%s (%d)", towerHeightName(gameState.towerHeight),
                gameState.towerHeight);
  return buffer;
}

const char* stonesText() { return stoneSetName(gameState.stones); }

const char* attacksText() { return gameState.attacks == 1 ? "On" : "Off"; }

void drawBoardSettings() { drawPlainScreen(boardSettingsTexts, BOARD_SETTINGS_ROWS); }

void boardSettingsKeys(unsigned char key, int, int) {
  switch (key) {
    case '1':
      gameState.towerHeight = nextTowerHeight(gameState.towerHeight);
      break;
    case '2':
      gameState.stones = nextStoneSet(gameState.stones);
      break;
    case '3':
      // Held as 1 or -1, so negating is the toggle: 1 (On) becomes -1 (Off) and back.
      gameState.attacks = -gameState.attacks;
      break;
    case 'B':
    case 'b':
      // Scores compare only on the same board: the table shown and saved is the setup's.
      useHiScoreFile(hiScoreFileFor(gameState.towerHeight, gameState.stones));
      goToScreen(SCREEN_SETTINGS);
      break;
    default:
      break;
  }
}
