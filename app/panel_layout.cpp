// The four layouts of the side panels as one table, and the routines that walk it. A match's
// boards each fill their half of the main window with the tower in the middle of the half: its
// panels keep to the halves' outer corners and the seam's top, clear of both towers.
#include "app/panel_layout.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <vector>

#include "app/panel_keys.h"
#include "app/panels.h"
#include "render/catalogue_gl.h"

namespace {

constexpr int SIXTEENTHS = 16;
constexpr int MAX_LAYOUT_ROWS = 5;

struct PanelLayoutRows {
  // The main window has the screen's size at once (its reshape may not have come yet when the
  // panels are made); otherwise its size is the one its last reshape stored.
  bool screenSized;
  int count;
  PanelRow rows[MAX_LAYOUT_ROWS];
};

constexpr PanelCoordinate AT_START = {FROM_START, 0, 0};

// One player in a window: a quarter of the width at either side, the score panel a quarter of the
// height at the top left, the weather an eighth at the top right, the character below it. In full
// screen the score panel keeps that place, and the other two have fixed sizes at the right of the
// width chosen in the pop-up menu (their character panel keeps GLUT's own reshape).
// A match in a window: places and sizes in sixteenths; in full screen, fixed sizes standing off
// one edge (or the centre) of the screen.
// clang-format off
constexpr PanelLayoutRows panelLayouts[PANEL_LAYOUTS] = {
    {false, 3, {
        {PANEL_SCORE, 0, drawScorePanel, AT_START, AT_START, {4, 0}, {4, 0},
         CHARACTERS_DEFAULT_RESHAPE},
        {PANEL_WEATHER, 0, drawWeatherPanel, {FROM_END, -4, 0}, AT_START, {4, 0}, {2, 0},
         CHARACTERS_DEFAULT_RESHAPE},
        {PANEL_CHARACTER, 0, drawCharacterPanel, {FROM_END, -4, 0}, {FROM_START, 2, 0}, {4, 0},
         {4, 0}, CHARACTERS_OWN_RESHAPE_RESET_FIGURES},
    }},
    {false, 3, {
        {PANEL_SCORE, 0, drawScorePanel, AT_START, AT_START, {4, 0}, {4, 0},
         CHARACTERS_DEFAULT_RESHAPE},
        {PANEL_WEATHER, 0, drawWeatherPanel, {FROM_CHOSEN_END, 0, -200}, AT_START, {0, 200},
         {0, 100}, CHARACTERS_DEFAULT_RESHAPE},
        {PANEL_CHARACTER, 0, drawCharacterPanel, {FROM_CHOSEN_END, 0, -200},
         {FROM_START, 0, 100}, {0, 200}, {0, 200}, CHARACTERS_DEFAULT_RESHAPE},
    }},
    {false, 5, {
        {PANEL_SCORE, 0, drawMatchScorePanel, AT_START, AT_START, {4, 0}, {2, 0},
         CHARACTERS_DEFAULT_RESHAPE},
        {PANEL_SCORE, 1, drawMatchScorePanel, {FROM_START, 12, 0}, AT_START, {4, 0}, {2, 0},
         CHARACTERS_DEFAULT_RESHAPE},
        // The one weather panel is kept with player one's ids.
        {PANEL_WEATHER, 0, drawWeatherPanel, {FROM_START, 6, 0}, AT_START, {4, 0}, {1, 0},
         CHARACTERS_DEFAULT_RESHAPE},
        {PANEL_CHARACTER, 0, drawCharacterPanel, AT_START, {FROM_START, 13, 0}, {2, 0}, {3, 0},
         CHARACTERS_OWN_RESHAPE},
        {PANEL_CHARACTER, 1, drawCharacterPanel, {FROM_START, 14, 0}, {FROM_START, 13, 0},
         {2, 0}, {3, 0}, CHARACTERS_OWN_RESHAPE},
    }},
    {true, 5, {
        {PANEL_SCORE, 0, drawMatchScorePanel, AT_START, AT_START, {0, 200}, {0, 100},
         CHARACTERS_DEFAULT_RESHAPE},
        {PANEL_SCORE, 1, drawMatchScorePanel, {FROM_END, 0, -200}, AT_START, {0, 200}, {0, 100},
         CHARACTERS_DEFAULT_RESHAPE},
        {PANEL_WEATHER, 0, drawWeatherPanel, {FROM_CENTRE, 0, -100}, AT_START, {0, 200},
         {0, 100}, CHARACTERS_DEFAULT_RESHAPE},
        {PANEL_CHARACTER, 0, drawCharacterPanel, AT_START, {FROM_END, 0, -200}, {0, 200},
         {0, 200}, CHARACTERS_OWN_RESHAPE},
        {PANEL_CHARACTER, 1, drawCharacterPanel, {FROM_END, 0, -200}, {FROM_END, 0, -200},
         {0, 200}, {0, 200}, CHARACTERS_OWN_RESHAPE},
    }},
};
// clang-format on

PanelLayout layoutInForce = PANELS_ONE_WINDOWED;

// Within an extent of `extent` pixels (`chosen` for FROM_CHOSEN_END). The share is taken with
// C++'s division, which rounds towards 0: W + (-4W)/16 is W - W/4.
int coordinate(const PanelCoordinate& c, int extent, int chosen) {
  int base = 0;
  switch (c.from) {
    case FROM_CENTRE:
      base = extent / 2;
      break;
    case FROM_END:
      base = extent;
      break;
    case FROM_CHOSEN_END:
      base = chosen;
      break;
    default:
      break;
  }
  return base + extent * c.sixteenths / SIXTEENTHS + c.pixels;
}

// A window shrunk to a few pixels would give a panel of width or height 0, which X refuses with
// an error that ends the program: a panel keeps at least one pixel each way.
int length(const PanelExtent& e, int extent) {
  return std::max(1, extent * e.sixteenths / SIXTEENTHS + e.pixels);
}

bool samePlace(const PanelCoordinate& a, const PanelCoordinate& b) {
  return a.from == b.from && a.sixteenths == b.sixteenths && a.pixels == b.pixels;
}
bool sameLength(const PanelExtent& a, const PanelExtent& b) {
  return a.sixteenths == b.sixteenths && a.pixels == b.pixels;
}
bool sameRow(const PanelRow& a, const PanelRow& b) {
  return a.kind == b.kind && a.owner == b.owner && a.draw == b.draw && samePlace(a.x, b.x) &&
         samePlace(a.y, b.y) && sameLength(a.width, b.width) && sameLength(a.height, b.height) &&
         a.characters == b.characters;
}

// The row of `layout` that shows player `owner`'s panel of that kind, or null.
const PanelRow* rowFor(PanelLayout layout, PanelKind kind, int owner) {
  const PanelLayoutRows& table = panelLayouts[layout];
  for (int i = 0; i < table.count; ++i)
    if (table.rows[i].kind == kind && table.rows[i].owner == owner) return &table.rows[i];
  return nullptr;
}

// freeglut takes a window apart only at the end of the loop pass in which it was asked to
// destroy it. A close message read later in that pass takes the main window apart with its
// sub-windows at once, and the end of the pass then frees the panels a second time. Asked
// from a timer, which runs after the pass's events, no event comes between the request and
// freeglut's work. A panel that was current at the request (freeglut's menu makes current
// again the window that was current before the click) leaves the main window current, so
// that no later redisplay finds no window.
std::vector<int> retiredPanels;

void destroyRetiredPanels(int) {
  int current = glutGetWindow();
  bool currentGoes = false;
  for (int id : retiredPanels) {
    if (id == current) currentGoes = true;
    // A panel whose main window was closed is gone already; freeglut ignores its id.
    glutDestroyWindow(id);
  }
  retiredPanels.clear();
  if (currentGoes) glutSetWindow(gameState.mainWindow);
}

// The window goes at the next timer pass; its id is 0 at once.
void retirePanel(int& window) {
  if (window != 0) {
    if (retiredPanels.empty()) glutTimerFunc(0, destroyRetiredPanels, 0);
    retiredPanels.push_back(window);
  }
  window = 0;
}

void createPanel(const PanelRow& row, const PixelRect& rect) {
  panelId(gameState.players[row.owner].panels, row.kind) =
      glutCreateSubWindow(gameState.mainWindow, rect.x, rect.y, rect.width, rect.height);
  glutDisplayFunc(displayPanel);
  forwardPanelKeys();
  if (row.kind != PANEL_CHARACTER) return;
  // Each character panel's context gets its own textures; all of them load in the same order.
  loadPanelCharacters();
  if (row.characters == CHARACTERS_OWN_RESHAPE_RESET_FIGURES) {
    // Reloading the characters once gave every instance a fresh transform; the main
    // window's figures keep that: they stand unturned again after each game start.
    for (ObjInstance& figure : characterInstances) resetInstanceTransform(figure);
  }
  if (row.characters != CHARACTERS_DEFAULT_RESHAPE) glutReshapeFunc(reshapePanel);
}

}  // namespace

PanelLayout panelLayoutFor(bool match, bool fullScreen) {
  if (match) return fullScreen ? PANELS_MATCH_FULL_SCREEN : PANELS_MATCH_WINDOWED;
  return fullScreen ? PANELS_ONE_FULL_SCREEN : PANELS_ONE_WINDOWED;
}

int panelRowCount(PanelLayout layout) { return panelLayouts[layout].count; }

const PanelRow& panelRow(PanelLayout layout, int row) { return panelLayouts[layout].rows[row]; }

PixelRect panelRect(const PanelRow& row, int width, int height, int chosenWidth) {
  return {coordinate(row.x, width, chosenWidth), coordinate(row.y, height, chosenWidth),
          length(row.width, width), length(row.height, height)};
}

void createPanels(PanelLayout layout) {
  for (int who = 0; who < MAX_PLAYERS; ++who) {
    for (PanelKind kind : PANEL_KINDS) {
      int& id = panelId(gameState.players[who].panels, kind);
      const PanelRow* was = rowFor(layoutInForce, kind, who);
      const PanelRow* will = rowFor(layout, kind, who);
      if (id != 0 && !(was && will && sameRow(*was, *will))) retirePanel(id);
    }
  }
  glutSetWindow(gameState.mainWindow);
  layoutInForce = layout;
  const PanelLayoutRows& table = panelLayouts[layout];
  int width = table.screenSized ? glutGet(GLUT_SCREEN_WIDTH) : gameState.windowWidth;
  int height = table.screenSized ? glutGet(GLUT_SCREEN_HEIGHT) : gameState.windowHeight;
  for (int i = 0; i < table.count; ++i) {
    const PanelRow& row = table.rows[i];
    if (panelId(gameState.players[row.owner].panels, row.kind) != 0) continue;
    createPanel(row, panelRect(row, width, height, gameState.screenWidth));
  }
}

void placePanels(int width, int height) {
  const PanelLayoutRows& table = panelLayouts[layoutInForce];
  for (int i = 0; i < table.count; ++i) {
    const PanelRow& row = table.rows[i];
    int id = panelId(gameState.players[row.owner].panels, row.kind);
    if (id == 0) continue;
    PixelRect rect = panelRect(row, width, height, gameState.screenWidth);
    glutSetWindow(id);
    glutPositionWindow(rect.x, rect.y);
    glutReshapeWindow(rect.width, rect.height);
  }
  glutSetWindow(gameState.mainWindow);
}

void retirePanels() {
  for (Player& player : gameState.players)
    for (PanelKind kind : PANEL_KINDS) retirePanel(panelId(player.panels, kind));
  glutSetWindow(gameState.mainWindow);
}

void displayPanel() {
  const int window = glutGetWindow();
  const PanelLayoutRows& table = panelLayouts[layoutInForce];
  for (int i = 0; i < table.count; ++i) {
    const PanelRow& row = table.rows[i];
    const Player& owner = gameState.players[row.owner];
    if (panelId(owner.panels, row.kind) == window) {
      row.draw(owner, gameState);
      return;
    }
  }
}
