// The match's side panels, placed from one layout table per mode. Each player's board fills its
// half of the main window with the tower in the middle of the half: the panels keep to the
// halves' outer corners and the seam's top, clear of both towers.
#include "app/match_panels.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cstdio>

#include "app/game_flow.h"
#include "app/game_state.h"
#include "app/panel_keys.h"
#include "app/panels.h"
#include "render/draw_text.h"

namespace {

// Windowed: the place and size in sixteenths of the main window's width and height.
struct WindowedPlace {
  MatchPanelKind kind;
  int who;
  int x, y, width, height;
};
constexpr int SIXTEENTHS = 16;
constexpr WindowedPlace windowedPlaces[] = {
    {MATCH_PANEL_SCORE, 0, 0, 0, 4, 2},       {MATCH_PANEL_SCORE, 1, 12, 0, 4, 2},
    {MATCH_PANEL_WEATHER, 0, 6, 0, 4, 1},     {MATCH_PANEL_CHARACTER, 0, 0, 13, 2, 3},
    {MATCH_PANEL_CHARACTER, 1, 14, 13, 2, 3},
};

// Full screen: fixed sizes in pixels, each standing off one edge (or the centre) of the screen.
enum Anchor { FROM_START, FROM_CENTRE, FROM_END };
struct FullScreenPlace {
  MatchPanelKind kind;
  int who;
  Anchor alongX;
  int x;
  Anchor alongY;
  int y, width, height;
};
constexpr FullScreenPlace fullScreenPlaces[] = {
    {MATCH_PANEL_SCORE, 0, FROM_START, 0, FROM_START, 0, 200, 100},
    {MATCH_PANEL_SCORE, 1, FROM_END, -200, FROM_START, 0, 200, 100},
    {MATCH_PANEL_WEATHER, 0, FROM_CENTRE, -100, FROM_START, 0, 200, 100},
    {MATCH_PANEL_CHARACTER, 0, FROM_START, 0, FROM_END, -200, 200, 200},
    {MATCH_PANEL_CHARACTER, 1, FROM_END, -200, FROM_END, -200, 200, 200},
};
static_assert(sizeof windowedPlaces / sizeof *windowedPlaces ==
                  sizeof fullScreenPlaces / sizeof *fullScreenPlaces,
              "both layouts place the same panels");

int anchored(Anchor anchor, int offset, int extent) {
  switch (anchor) {
    case FROM_CENTRE:
      return extent / 2 + offset;
    case FROM_END:
      return extent + offset;
    default:
      return offset;
  }
}

// The player whose panel of that kind is the current window.
int currentPanelOwner(MatchPanelKind kind) {
  int window = glutGetWindow();
  return matchPanelId(kind, 1) == window ? 1 : 0;
}

constexpr float MATCH_NEXT_PIECE_X = 0.0f;
constexpr float MATCH_NEXT_PIECE_Y = 0.25f;
constexpr int MATCH_NEXT_PIECE_CELL = 7;

}  // namespace

void drawMatchScorePanel() {
  int who = currentPanelOwner(MATCH_PANEL_SCORE);
  char score[16], time[16], attacks[32];
  std::snprintf(score, sizeof score, "%d", gameState.players[who].board.score);
  std::snprintf(time, sizeof time, "%d", gameState.match.timeLeft);
  std::snprintf(attacks, sizeof attacks, "%s %d",
                attackPieceFor(gameState.players[who].board.stones).label,
                gameState.play.attacksReceived[who]);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glColor3f(1.0f, 1.0f, 0.0f);
  // The board's player by the match's names: "Player 1" and "Player 2" at one keyboard, "You"
  // and "The computer" against it.
  const PanelText rows[] = {
      {-0.9f, 0.55f, "Score:"},
      {0.4f, 0.55f, score},
      {-0.9f, 0.05f, "Time:"},
      {0.4f, 0.05f, time},
      {-0.9f, -0.45f, gameState.play.names[who].name},
      {-0.9f, -0.9f, gameState.play.attacksReceived[who] ? attacks : ""},
  };
  constexpr int ROWS = sizeof rows / sizeof *rows;
  drawPanelTexts(rows, ROWS, largeTextsFit(rows, ROWS));
  // Between the time's label and its value.
  if (gameState.showNextPiece == 1)
    drawNextPiece(gameState.players[who].board, MATCH_NEXT_PIECE_X, MATCH_NEXT_PIECE_Y,
                  MATCH_NEXT_PIECE_CELL);
  glutSwapBuffers();
}

void drawMatchCharacterPanel() {
  drawCharacterPanelOf(gameState.players[currentPanelOwner(MATCH_PANEL_CHARACTER)].character);
}

int& matchPanelId(MatchPanelKind kind, int who) {
  PanelIds& ids = gameState.players[who].panels;
  switch (kind) {
    case MATCH_PANEL_WEATHER:
      return gameState.players[0].panels.weather;
    case MATCH_PANEL_CHARACTER:
      return ids.character;
    default:
      return ids.score;
  }
}

int matchPanelCount() { return sizeof windowedPlaces / sizeof *windowedPlaces; }

MatchPanelPlace matchPanelPlace(int panel, int windowWidth, int windowHeight, bool fullScreen) {
  if (fullScreen) {
    const FullScreenPlace& p = fullScreenPlaces[panel];
    return {p.kind,
            p.who,
            {anchored(p.alongX, p.x, windowWidth), anchored(p.alongY, p.y, windowHeight), p.width,
             p.height}};
  }
  const WindowedPlace& p = windowedPlaces[panel];
  return {p.kind,
          p.who,
          {windowWidth * p.x / SIXTEENTHS, windowHeight * p.y / SIXTEENTHS,
           std::max(1, windowWidth * p.width / SIXTEENTHS),
           std::max(1, windowHeight * p.height / SIXTEENTHS)}};
}

void createMatchPanels() {
  // In full screen the main window has the screen's size (its reshape may not have come yet).
  bool full = gameState.fullScreen == 1;
  int width = full ? glutGet(GLUT_SCREEN_WIDTH) : gameState.windowWidth;
  int height = full ? glutGet(GLUT_SCREEN_HEIGHT) : gameState.windowHeight;
  for (int i = 0; i < matchPanelCount(); ++i) {
    MatchPanelPlace place = matchPanelPlace(i, width, height, full);
    int& id = matchPanelId(place.kind, place.who);
    id = glutCreateSubWindow(gameState.mainWindow, place.rect.x, place.rect.y, place.rect.width,
                             place.rect.height);
    forwardPanelKeys();
    switch (place.kind) {
      case MATCH_PANEL_SCORE:
        glutDisplayFunc(drawMatchScorePanel);
        break;
      case MATCH_PANEL_WEATHER:
        glutDisplayFunc(drawWeatherPanel);
        break;
      case MATCH_PANEL_CHARACTER:
        glutDisplayFunc(drawMatchCharacterPanel);
        // Each panel's context gets its own textures; both load in the same order.
        loadPanelCharacters();
        glutReshapeFunc(reshapePanel);
        break;
    }
  }
  glutSetWindow(gameState.mainWindow);
}

void placeMatchPanels(int width, int height) {
  bool full = gameState.fullScreen == 1;
  for (int i = 0; i < matchPanelCount(); ++i) {
    MatchPanelPlace place = matchPanelPlace(i, width, height, full);
    int id = matchPanelId(place.kind, place.who);
    if (id == 0) continue;
    glutSetWindow(id);
    glutPositionWindow(place.rect.x, place.rect.y);
    glutReshapeWindow(place.rect.width, place.rect.height);
  }
  glutSetWindow(gameState.mainWindow);
}

void destroyMatchPanels() {
  for (Player& player : gameState.players) {
    retirePanel(player.panels.score);
    retirePanel(player.panels.weather);
    retirePanel(player.panels.character);
  }
  glutSetWindow(gameState.mainWindow);
}
