// Starting a game (lighting, side panels, clock, a fresh supply) and ending it.
#include "app/game_flow.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <vector>

#include "app/game_sounds.h"
#include "app/game_state.h"
#include "app/kept_scene.h"
#include "app/panel_keys.h"
#include "app/panels.h"
#include "app/shell.h"
#include "app/timers.h"
#include "game/board_setup.h"
#include "game/difficulty.h"
#include "game/play.h"
#include "render/catalogue_gl.h"
#include "sound/sound.h"

namespace {

// Windowed layout, from the main window's size W x H (integer divisions), positions from its
// top-left corner: x is 0 or W - W/4, y is 0 or H / yDivisor, the size W/4 by H / hDivisor.
struct WindowedPanel {
  int PanelIds::*id;
  void (*display)();
  bool atRight;
  int yDivisor;  // 0: at the top
  int hDivisor;
  bool ownCharacters;  // loads the character models in its context, reshapes with reshapePanel
};
constexpr WindowedPanel windowedPanels[] = {
    {&PanelIds::score, drawScorePanel, false, 0, 4, false},
    {&PanelIds::weather, drawWeatherPanel, true, 0, 8, false},
    {&PanelIds::character, drawCharacterPanel, true, 8, 4, true},
};
constexpr int PANEL_WIDTH_DIVISOR = 4;
// The score panel keeps the windowed layout in full screen too.
constexpr const WindowedPanel& scorePanelLayout = windowedPanels[0];

// Full-screen layout: fixed sizes at the right of the width chosen in the pop-up menu.
struct FullScreenPanel {
  int PanelIds::*id;
  void (*display)();
  int fromRight, y, width, height;
};
constexpr FullScreenPanel fullScreenPanelTable[] = {
    {&PanelIds::weather, drawWeatherPanel, 200, 0, 200, 100},
    {&PanelIds::character, drawCharacterPanel, 200, 100, 200, 200},
};

struct PanelBox {
  int x, y, width, height;
};

PanelBox windowedBox(const WindowedPanel& panel) {
  int w = gameState.windowWidth, h = gameState.windowHeight;
  // A window shrunk to a few pixels would give a panel of width or height 0, which X refuses
  // with an error that ends the program: a panel keeps at least one pixel each way.
  return {panel.atRight ? w - w / PANEL_WIDTH_DIVISOR : 0, panel.yDivisor ? h / panel.yDivisor : 0,
          std::max(1, w / PANEL_WIDTH_DIVISOR), std::max(1, h / panel.hDivisor)};
}

PanelBox fullScreenBox(const FullScreenPanel& panel) {
  return {gameState.screenWidth - panel.fromRight, panel.y, panel.width, panel.height};
}

void moveExistingPanel(int window, const PanelBox& box) {
  if (window == 0) return;
  glutSetWindow(window);
  glutPositionWindow(box.x, box.y);
  glutReshapeWindow(box.width, box.height);
}

void createWindowedPanel(const WindowedPanel& panel) {
  PanelBox box = windowedBox(panel);
  playerOne().panels.*panel.id =
      glutCreateSubWindow(gameState.mainWindow, box.x, box.y, box.width, box.height);
  glutDisplayFunc(panel.display);
  forwardPanelKeys();
  if (panel.ownCharacters) {
    loadPanelCharacters();
    // Reloading the characters once gave every instance a fresh transform; the main
    // window's figures keep that: they stand unturned again after each game start.
    for (ObjInstance& figure : characterInstances) resetInstanceTransform(figure);
    glutReshapeFunc(reshapePanel);
  }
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

void destroyPanel(int PanelIds::*id) { retirePanel(playerOne().panels.*id); }

}  // namespace

void retirePanel(int& window) {
  if (window != 0) {
    if (retiredPanels.empty()) glutTimerFunc(0, destroyRetiredPanels, 0);
    retiredPanels.push_back(window);
  }
  window = 0;
}

void createPanels() {
  for (const WindowedPanel& panel : windowedPanels) createWindowedPanel(panel);
}

void fullScreenPanels() {
  for (const FullScreenPanel& panel : fullScreenPanelTable) destroyPanel(panel.id);
  glutSetWindow(gameState.mainWindow);
  for (const FullScreenPanel& panel : fullScreenPanelTable) {
    PanelBox box = fullScreenBox(panel);
    playerOne().panels.*panel.id =
        glutCreateSubWindow(gameState.mainWindow, box.x, box.y, box.width, box.height);
    glutDisplayFunc(panel.display);
    forwardPanelKeys();
  }
  // The character panel of this layout gets the models in its own context too, so that it
  // shows the character with its texture (its reshape stays GLUT's default).
  loadPanelCharacters();
}

void placePanels() {
  const PanelIds& ids = playerOne().panels;
  if (gameState.fullScreen == -1) {
    for (const WindowedPanel& panel : windowedPanels)
      moveExistingPanel(ids.*panel.id, windowedBox(panel));
  } else {
    moveExistingPanel(ids.*scorePanelLayout.id, windowedBox(scorePanelLayout));
    for (const FullScreenPanel& panel : fullScreenPanelTable)
      moveExistingPanel(ids.*panel.id, fullScreenBox(panel));
  }
  glutSetWindow(gameState.mainWindow);
}

void destroyPanels() {
  destroyPanel(&PanelIds::score);
  destroyPanel(&PanelIds::weather);
  destroyPanel(&PanelIds::character);
  glutSetWindow(gameState.mainWindow);
}

constexpr char INITIAL_LETTER = 'A';
constexpr int INITIALS = 3;

void newGame() {
  for (int i = 0; i < INITIALS; ++i) gameState.typedInitials[i] = INITIAL_LETTER;
  applyBoardSetup(playerOne().board, gameState.towerHeight, gameState.stones);
  newBoardGame(gameState.match, playerOne(), gameState.gameTime, gameState.difficulty);
  newPlayGame(gameState.play, gameState.players);
}

void startGame() {
  playerOne().board.startLevel = startLevelOn(gameState.towerHeight, gameState.difficulty);
  setupLighting();
  if (gameState.fullScreen == -1) {
    createPanels();
  } else {
    createWindowedPanel(scorePanelLayout);
    fullScreenPanels();
  }
  startClock();
  startPlay(gameState.play, ONE_PLAYER_RULES, 1, -1, nullptr);
  newGame();
  gameState.playerMode = PLAYER_MODE_ONE;
  playerOne().board.currentPiece = 0;
  gameState.screen = SCREEN_GAME;
  gameState.match.running = 1;
}

void endGame() {
  gameState.match.running = -1;
  // The ended game's picture is never given back.
  dropKeptScene();
  followWind(PLAYER_ONE, gameState.match, PAN_CENTRE);
  hearEvent(EVENT_GAME_END, PAN_CENTRE);
  destroyPanels();
  gameState.screen = SCREEN_END;
  reshapeMain(gameState.windowWidth, gameState.windowHeight);
  gameState.totalScore += playerOne().board.score;
}
