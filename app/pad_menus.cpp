// The pads' highlight over a screen's rows and their keys. A screen's offered rows are read off
// what it draws, so that every menu, the end screens of each way to play included, offers what
// its texts say without a second table of them.
#include "app/pad_menus.h"

#include <GL/freeglut.h>

#include <cctype>
#include <cstring>
#include <initializer_list>

#include "app/game_state.h"
#include "app/key_bindings_screen.h"
#include "app/screen_table.h"
#include "app/shell.h"
#include "app/window_frames.h"
#include "input/gamepads.h"
#include "render/draw.h"
#include "scores/hiscore.h"

namespace {

// How a screen takes a pad in a menu.
enum PadMenuKind {
  PAD_MENU_ROWS,      // the highlight over the offered rows
  PAD_MENU_ARROWS,    // the d-pad as the arrow keys, A as Enter (the keys table, the replays)
  PAD_MENU_INITIALS,  // up and down choose the letter under the mark, A types it
};

PadMenuKind menuKindOf(ScreenState screen) {
  switch (screen) {
    case SCREEN_KEY_BINDINGS:
    case SCREEN_REPLAYS:  // the d-pad chooses the replay, A watches it
      return PAD_MENU_ARROWS;
    case SCREEN_HISCORE_ENTRY:
      return PAD_MENU_INITIALS;
    default:
      return PAD_MENU_ROWS;
  }
}

// The frame around the highlighted row, clear of the large font's glyphs (17 pixels above the
// baseline, 5 below) by a few pixels.
constexpr float FRAME_ABOVE_PX = 21.0f;
constexpr float FRAME_BELOW_PX = 8.0f;
constexpr float FRAME_SIDE_PX = 6.0f;
constexpr float FRAME_LINE_PX = 2.0f;
constexpr float FRAME_COLOUR[3] = {1.0f, 1.0f, 1.0f};

constexpr char FIRST_LETTER = 'A';
constexpr char LAST_LETTER = 'Z';

int highlight = 0;
ScreenState highlightScreen = SCREEN_COUNT;

// The highlight starts on the first row of each screen shown.
void followScreen() {
  if (highlightScreen == gameState.screen) return;
  highlightScreen = gameState.screen;
  highlight = 0;
}

std::vector<MenuRow> rowsOf(const std::vector<DrawnItem>& items, size_t from) {
  std::vector<MenuRow> rows;
  for (size_t i = from; i < items.size(); ++i) {
    const DrawnItem& item = items[i];
    if (item.kind != DRAWN_TEXT || item.smallFont) continue;
    int key = offeredKey(item.name.c_str());
    if (key != KEY_NONE) rows.push_back({key, item.x0, item.y0, item.name});
  }
  return rows;
}

// Draws the screen with its texts recorded, into a recording a test may have going already.
std::vector<MenuRow> drawRecordingRows() {
  std::vector<DrawnItem> own;
  std::vector<DrawnItem>* const before = drawnItems;
  std::vector<DrawnItem>& items = before ? *before : own;
  const size_t from = items.size();
  drawnItems = &items;
  drawCurrentScreen();
  drawnItems = before;
  return rowsOf(items, from);
}

void drawFrame(const MenuRow& row) {
  GLint view[4];
  glGetIntegerv(GL_VIEWPORT, view);
  const float pxX = 2.0f / static_cast<float>(view[2] > 0 ? view[2] : 1);
  const float pxY = 2.0f / static_cast<float>(view[3] > 0 ? view[3] : 1);
  const float width = static_cast<float>(glutBitmapLength(
      GLUT_BITMAP_TIMES_ROMAN_24, reinterpret_cast<const unsigned char*>(row.text.c_str())));
  const float x0 = row.x - FRAME_SIDE_PX * pxX, x1 = row.x + (width + FRAME_SIDE_PX) * pxX;
  const float y0 = row.y - FRAME_BELOW_PX * pxY, y1 = row.y + FRAME_ABOVE_PX * pxY;
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_FOG);
  glDisable(GL_DEPTH_TEST);
  glLineWidth(FRAME_LINE_PX);
  glColor3fv(FRAME_COLOUR);
  pushWindowMatrices();
  glBegin(GL_LINE_LOOP);
  glVertex2f(x0, y0);
  glVertex2f(x1, y0);
  glVertex2f(x1, y1);
  glVertex2f(x0, y1);
  glEnd();
  recordDrawn(DRAWN_RECT, row.text.c_str(), x0, y0, x1, y1);
  popWindowMatrices();
  glPopAttrib();
}

void typeKey(int key) {
  glutSetWindow(gameState.mainWindow);
  if (key >= KEY_SPECIAL) {
    dispatchSpecialKeys(key - KEY_SPECIAL, 0, 0);
  } else {
    dispatchKeys(static_cast<unsigned char>(key), 0, 0);
  }
}

void moveHighlight(int step) {
  const int rows = static_cast<int>(offeredRows().size());
  if (rows == 0) return;
  highlight = ((highlight + step) % rows + rows) % rows;
  noteInputEvent();
}

void rowsEvent(PadAction action) {
  switch (action) {
    case PAD_MENU_UP:
      moveHighlight(-1);
      break;
    case PAD_MENU_DOWN:
      moveHighlight(1);
      break;
    case PAD_MENU_CHOOSE: {
      const std::vector<MenuRow> rows = offeredRows();
      if (!rows.empty()) typeKey(rows[static_cast<size_t>(highlight) % rows.size()].key);
      break;
    }
    case PAD_MENU_BACK:
      typeKey('b');
      break;
    // The character screen's "<" and ">"; the other menus ignore them.
    case PAD_MENU_LEFT:
      typeKey('<');
      break;
    case PAD_MENU_RIGHT:
      typeKey('>');
      break;
    default:
      break;
  }
}

void arrowsEvent(PadAction action) {
  // A cell waiting for its key takes the pad's controls as a game does (pad_dispatch).
  if (keyBindingsCursor.waiting) return;
  switch (action) {
    case PAD_MENU_UP:
      typeKey(KEY_UP);
      break;
    case PAD_MENU_DOWN:
      typeKey(KEY_DOWN);
      break;
    case PAD_MENU_LEFT:
      typeKey(KEY_LEFT);
      break;
    case PAD_MENU_RIGHT:
      typeKey(KEY_RIGHT);
      break;
    case PAD_MENU_CHOOSE:
      typeKey(KEY_ENTER);
      break;
    case PAD_MENU_BACK:
      typeKey('b');
      break;
    default:
      break;
  }
}

// The letter under the mark one step on; any other initial (typed on the keyboard) gives the
// first or the last letter.
char stepLetter(char letter, int step) {
  if (letter < FIRST_LETTER || letter > LAST_LETTER) return step > 0 ? FIRST_LETTER : LAST_LETTER;
  const int span = LAST_LETTER - FIRST_LETTER + 1;
  return static_cast<char>(FIRST_LETTER + ((letter - FIRST_LETTER + step) % span + span) % span);
}

void initialsEvent(PadAction action) {
  char& letter = gameState.typedInitials[gameState.initialsCursor];
  switch (action) {
    case PAD_MENU_UP:
      letter = stepLetter(letter, 1);
      noteInputEvent();
      break;
    case PAD_MENU_DOWN:
      letter = stepLetter(letter, -1);
      noteInputEvent();
      break;
    // Typing the letter shown moves the mark on, as the keyboard's typing does.
    case PAD_MENU_CHOOSE:
    case PAD_MENU_RIGHT:
      typeKey(static_cast<unsigned char>(letter));
      break;
    case PAD_MENU_BACK:
    case PAD_MENU_LEFT:
      gameState.initialsCursor =
          (gameState.initialsCursor + HISCORE_INITIALS - 1) % HISCORE_INITIALS;
      noteInputEvent();
      break;
    case PAD_PAUSE:
      typeKey(KEY_ENTER);
      break;
    default:
      break;
  }
}

}  // namespace

int offeredKey(const char* text) {
  while (*text == ' ') ++text;
  if (text[0] && text[1] == ')' && text[2] == ' ')
    return std::tolower(static_cast<unsigned char>(text[0]));
  for (const char* lead : {"Press ", "and "}) {
    const size_t n = std::strlen(lead);
    if (std::strncmp(text, lead, n) != 0) continue;
    const char* word = text + n;
    const size_t length = std::strcspn(word, " ");
    if (length == 1) return std::tolower(static_cast<unsigned char>(word[0]));
    if (length == 5 && std::strncmp(word, "Enter", 5) == 0) return KEY_ENTER;
  }
  return KEY_NONE;
}

std::vector<MenuRow> offeredRows() {
  if (gameState.screen == SCREEN_PLAY || menuKindOf(gameState.screen) != PAD_MENU_ROWS) return {};
  const int current = glutGetWindow();
  glutSetWindow(gameState.mainWindow);
  std::vector<MenuRow> rows = drawRecordingRows();
  if (current) glutSetWindow(current);
  return rows;
}

int menuHighlight() {
  followScreen();
  return highlight;
}

void padMenuEvent(const PadEvent& event) {
  if (!event.pressed || gameState.screen == SCREEN_PLAY) return;
  followScreen();
  switch (menuKindOf(gameState.screen)) {
    case PAD_MENU_ROWS:
      rowsEvent(event.action);
      break;
    case PAD_MENU_ARROWS:
      arrowsEvent(event.action);
      break;
    case PAD_MENU_INITIALS:
      initialsEvent(event.action);
      break;
  }
}

void drawScreenForPads() {
  if (padsConnected() == 0 || gameState.screen == SCREEN_PLAY ||
      menuKindOf(gameState.screen) != PAD_MENU_ROWS) {
    drawCurrentScreen();
    return;
  }
  followScreen();
  const std::vector<MenuRow> rows = drawRecordingRows();
  if (!rows.empty()) drawFrame(rows[static_cast<size_t>(highlight) % rows.size()]);
}
