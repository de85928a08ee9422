// The high-score screens: the table view from the main menu and the initials entry after a
// game whose score earned a place.
#include "app/hiscore_screens.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <string>

#include "app/game_state.h"
#include "app/screen_table.h"
#include "game/board_setup.h"
#include "render/draw.h"
#include "render/draw_text.h"
#include "scores/hiscore.h"

namespace {

struct ScreenText {
  float x, y;
  const char* text;
  bool underInitials = false;  // kept just below the typed initials (placeBelow)
};

constexpr ScreenText tableTexts[] = {
    {-0.26f, 0.9f, "High Score Table"},
    {-0.25f, 0.6f, "Initials     Score"},
    {-0.275f, -0.8f, " Press B to go back"},
};

// Under the heading, the board setup the table belongs to; the standard setup's table is the
// one the screen always showed, and it stays unnamed.
constexpr float TABLE_SETUP_X = -0.26f;
constexpr float TABLE_SETUP_Y = 0.75f;

constexpr float TABLE_INITIALS_X = -0.25f;
constexpr float TABLE_SCORE_X = 0.0f;
constexpr float TABLE_FIRST_ROW_Y = 0.5f;
constexpr float TABLE_ROW_STEP = 0.1f;

// Above the typed initials, and below them.
constexpr ScreenText entryHeadTexts[] = {
    {-0.32f, 0.9f, "Well Done You Achieved a Hi Score!"},
    {-0.26f, 0.8f, "Enter Your Initials"},
};
constexpr float ENTRY_PLAYER_X = -0.2f;
constexpr float ENTRY_PLAYER_Y = 0.3f;
constexpr float ENTRY_INITIALS_X = -0.16f;
constexpr float ENTRY_INITIALS_Y = 0.6f;

// Under the initial the next key replaces, below the underlines.
constexpr const char* ENTRY_MARK = "^";
constexpr float ENTRY_MARK_Y = 0.5f;

constexpr ScreenText entryFootTexts[] = {
    {-0.16f, 0.55f, "- - -", true},
    {-0.275f, -0.8f, "Press Enter to Finish"},
};

// Control characters end the entry; Enter arrives as 13.
constexpr unsigned char KEY_LAST_CONTROL = 31;
constexpr unsigned char KEY_DELETE = 127;

// Bitmap text takes its colour from the raster position, which lighting and texturing would
// change: both are off while texts are drawn, and whatever was enabled before is restored.
void beginScreen() {
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glPushAttrib(GL_ENABLE_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glColor3f(1, 1, 0);
  glPushMatrix();
}

void endScreen() {
  glPopMatrix();
  glPopAttrib();
}

template <int N>
void drawTexts(const ScreenText (&texts)[N]) {
  for (const ScreenText& t : texts)
    drawText(t.x, t.underInitials ? placeBelow(ENTRY_INITIALS_Y, t.y) : t.y, t.text);
}

// Exactly the three initials at a raster position; a zero character draws nothing.
void drawInitials(float x, float y, const char* initials) {
  glPushMatrix();
  glRasterPos2f(x, y);
  recordDrawn(DRAWN_TEXT, initials, x, y, 0.0f, 0.0f, false, HISCORE_INITIALS);
  for (int k = 0; k < HISCORE_INITIALS; ++k) {
    if (static_cast<unsigned char>(initials[k]) >= 32)
      glutBitmapCharacter(GLUT_BITMAP_TIMES_ROMAN_24, initials[k]);
  }
  glPopMatrix();
}

// The blank is refused as an initial: it separates initials from score in data.dat.
bool isInitial(unsigned char key) { return key > ' ' && key < KEY_DELETE; }

bool isControl(unsigned char key) { return key <= KEY_LAST_CONTROL || key == KEY_DELETE; }

// The table of the board settings the player has chosen, as the board settings screen leaves it.
void useOwnSetupTable() { useHiScoreFile(hiScoreFileFor(gameState.towerHeight, gameState.stones)); }

}  // namespace

void offerMatchEntry(int who, int then) {
  gameState.entryPlayer = -1;
  gameState.nextEntryPlayer = -1;
  for (int candidate : {who, then}) {
    if (candidate < 0) continue;
    int rank = findHiScoreRank(gameState.play.totals[candidate]);
    if (rank < 0) continue;
    gameState.entryPlayer = candidate;
    gameState.nextEntryPlayer = candidate == who ? then : -1;
    gameState.entryRank = rank;
    goToScreen(SCREEN_HISCORE_ENTRY);
    return;
  }
}

void offerEntryOnSetup(int towerHeight, StoneSet stones, int who) {
  useHiScoreFile(hiScoreFileFor(towerHeight, stones));
  offerMatchEntry(who, -1);
  if (gameState.screen != SCREEN_HISCORE_ENTRY) useOwnSetupTable();
}

void enterHiScoreEntry() {
  for (int k = 0; k < HISCORE_INITIALS; ++k) gameState.typedInitials[k] = 'A';
}

void drawHiScoreTable() {
  beginScreen();
  drawTexts(tableTexts);
  const std::string setup = setupName(gameState.towerHeight, gameState.stones);
  if (!setup.empty()) drawText(TABLE_SETUP_X, TABLE_SETUP_Y, setup.c_str());
  float y = TABLE_FIRST_ROW_Y;
  for (const HiScoreEntry& entry : hiScoreTable) {
    drawInitials(TABLE_INITIALS_X, y, entry.initials);
    char score[16];
    std::snprintf(score, sizeof score, "%d", entry.score);
    std::string initials;  // what drawInitials shows of them
    for (int k = 0; k < HISCORE_INITIALS; ++k)
      if (static_cast<unsigned char>(entry.initials[k]) >= 32) initials += entry.initials[k];
    drawText(placeAgainst(TABLE_INITIALS_X, initials.c_str(), TABLE_SCORE_X, score), y, score);
    y -= TABLE_ROW_STEP;
  }
  endScreen();
}

void hiScoreTableKeys(unsigned char key, int, int) {
  if (key == 'b' || key == 'B') goToScreen(SCREEN_MAIN_MENU);
}

void drawHiScoreEntry() {
  beginScreen();
  drawTexts(entryHeadTexts);
  drawInitials(ENTRY_INITIALS_X, ENTRY_INITIALS_Y, gameState.typedInitials);
  drawTexts(entryFootTexts);
  // Typing goes on where the previous entry left off, so the screen shows where that is.
  drawText(
      placeUnder(ENTRY_INITIALS_X, gameState.typedInitials, gameState.initialsCursor, ENTRY_MARK),
      placeBelow(ENTRY_INITIALS_Y, ENTRY_MARK_Y), ENTRY_MARK);
  // Against the computer there is one human to type, who needs no naming.
  if (gameState.entryPlayer >= 0 && gameState.players[1].driver != DRIVER_COMPUTER) {
    std::string whoTypes = std::string(playerName(gameState.entryPlayer)) + " types";
    drawText(ENTRY_PLAYER_X, ENTRY_PLAYER_Y, whoTypes.c_str());
  }
  endScreen();
}

void hiScoreEntryKeys(unsigned char key, int, int) {
  // Typing replaces the initials cyclically; the cursor is never reset, so the next entry
  // starts where this one left off.
  if (isInitial(key)) {
    gameState.typedInitials[gameState.initialsCursor] = static_cast<char>(key);
    gameState.initialsCursor = (gameState.initialsCursor + 1) % HISCORE_INITIALS;
  }
  if (isControl(key)) {
    int who = gameState.entryPlayer;
    int score = who >= 0 ? gameState.play.totals[who] : playerOne().board.score;
    insertHiScore(gameState.entryRank, score, gameState.typedInitials);
    saveHiScoreTable();
    useOwnSetupTable();
    goToScreen(SCREEN_TITLE);
    if (who >= 0) offerMatchEntry(gameState.nextEntryPlayer, -1);
  }
}
