// The one play screen: each board of the session drawn in its viewport through its camera, the
// keys handed to the session, the panels made as the screen is entered and retired as it is
// left; and the end screen, whose lines and keys are the session's.
#include "app/play_screen.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <algorithm>

#include "app/board_view.h"
#include "app/game_sounds.h"
#include "app/game_state.h"
#include "app/kept_scene.h"
#include "app/panel_layout.h"
#include "app/paused_label.h"
#include "app/timers.h"
#include "render/catalogue_gl.h"
#include "sound/sound.h"

namespace {

// The whole window's perspective, multiplied into the model-view matrix.
constexpr double GAME_FOV_DEGREES = 60.0;
constexpr double GAME_NEAR = 1.0;
constexpr double GAME_FAR = 80.0;

// The fixed camera of each half. Each half is tall and narrow, with panels over its top and
// bottom corners: the camera stands inside the room (the front wall behind it, so no wall shows
// under the floor), high and looking well down, so that the board sits at the half's bottom,
// the tower up to twelve levels and a piece entering at level 14 stay clear of the panels, and
// the board is as wide as the half allows. The tilt is on the tilt keys' 10-degree steps, since
// against the computer the human's camera starts here and its keys must meet their limits.
constexpr double MATCH_FOV_DEGREES = 55.0;
constexpr double MATCH_NEAR = 1.0;
constexpr double MATCH_FAR = 80.0;
constexpr double MATCH_CAMERA_Y = -5.5;
constexpr double MATCH_CAMERA_ZOOM = -26.0;
constexpr double MATCH_CAMERA_TILT = 40.0;

// Before any session is chosen the screens show one board as the one-player game does.
constexpr PlaySession NO_SESSION = {PLAYER_MODE_ONE,
                                    MATCH_NAMES,
                                    1,
                                    {{DRIVEN_BY_KEYS_X_REPEATS, CAMERA_PLAYERS_OWN},
                                     {DRIVEN_BY_KEYS_X_REPEATS, CAMERA_PLAYERS_OWN}},
                                    VIEWPORT_WHOLE_WINDOW,
                                    ALL_LEVELS_SHOWN,
                                    1,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr};

const PlaySession* session = &NO_SESSION;

// The half of board `who` in a window of w x h: its viewport and perspective, the model-view
// matrix at rest.
void setHalf(int who, int w, int h) {
  PixelRect view = matchViewport(who, w, h);
  glViewport(view.x, view.y, view.width, view.height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(MATCH_FOV_DEGREES, static_cast<double>(view.width) / std::max(1, view.height),
                 MATCH_NEAR, MATCH_FAR);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

// A board's own viewport, when it has one: the whole window's view is set up by the reshape.
void setBoardViewport(int who, int w, int h) {
  if (session->viewport == VIEWPORT_HALF) setHalf(who, w, h);
}

}  // namespace

static_assert(PALETTE_STANDARD == PIECES_STANDARD && PALETTE_COLOUR_SAFE == PIECES_COLOUR_SAFE,
              "the setting holds the palette as the drawing names it");

const PlaySession& playSession() { return *session; }

void usePlaySession(const PlaySession& played) { session = &played; }

bool playScreenUp() { return gameState.screen == SCREEN_PLAY; }

void createPlayPanels() {
  createPanels(panelLayoutFor(session->boards > 1, gameState.fullScreen == 1));
}

PixelRect matchViewport(int who, int width, int height) {
  int half = width / 2;
  return {who == 0 ? 0 : half, 0, who == 0 ? half : width - half, height};
}

Camera matchCamera() {
  Camera camera;
  resetCamera(camera);
  camera.y = MATCH_CAMERA_Y;
  camera.zoom = MATCH_CAMERA_ZOOM;
  camera.tilt = MATCH_CAMERA_TILT;
  return camera;
}

WeatherLook boardWeatherLook(int who, int nowMs) {
  return weatherLookOf(gameState.match, gameState.play, gameState.players[who], who, nowMs);
}

void enterPlayScreen() {
  setupLighting();
  createPlayPanels();
  if (session->armTimers) session->armTimers();
}

// Only the board views give a kept picture back; any other screen draws over its colour and
// depth.
void leavePlayScreen() {
  dropKeptScene();
  retirePanels();
  // The game's timers stop, and no board's wind blows on.
  newPlayGameNumber();
  for (int who = 0; who < PLAY_MAX_BOARDS; ++who) followBoardWind(who, false, PAN_CENTRE);
}

void drawPlayScreen() {
  const Weather weather = gameState.match.weather;
  usePiecePalette(static_cast<PiecePalette>(gameState.palette));
  const int w = gameState.windowWidth, h = gameState.windowHeight;
  const int boards = session->boards;
  const Camera fixed = matchCamera();
  const Camera* cameras[PLAY_MAX_BOARDS];
  BoardViewAids aids[PLAY_MAX_BOARDS];
  SceneKey scene = windowSceneKey(w, h);
  bool moves = false;
  for (int who = 0; who < boards; ++who) {
    const Player& player = gameState.players[who];
    cameras[who] = session->board[who].camera == CAMERA_PLAYERS_OWN ? &player.camera : &fixed;
    aids[who] = {gameState.showGuidelines == 1, gameState.showBoundaries == 1,
                 boardWeatherLook(who, weatherClockMs()), session->highestLevel};
    addBoardToSceneKey(scene, player.board, *cameras[who], aids[who]);
    moves = moves || weatherMoves(aids[who].weather);
  }
  // A sky's flash over the whole window is laid with the kept picture, in one pass.
  float flash[4];
  const bool flashLaid = boards == 1 && session->viewport == VIEWPORT_WHOLE_WINDOW &&
                         skyFlashLaysUnderStrike(aids[0].weather, flash) &&
                         showKeptSceneUnderVeil(scene, flash);
  aids[0].weather.flashLaid = flashLaid;
  if (!flashLaid && !showKeptScene(scene)) {
    beginBoardFrame(weather);
    for (int who = 0; who < boards; ++who) {
      setBoardViewport(who, w, h);
      drawBoardScene(gameState.players[who].board, *cameras[who], aids[who]);
    }
    // Only a picture whose weather moves is drawn again with nothing else changed.
    if (moves) {
      keepScene(scene);
    } else {
      dropKeptScene();
    }
  }
  for (int who = 0; who < boards; ++who) {
    setBoardViewport(who, w, h);
    drawBoardWeather(gameState.players[who].board, *cameras[who], aids[who].weather);
  }
  if (session->viewport == VIEWPORT_HALF) glViewport(0, 0, w, h);
  if (gameState.match.running == -1) drawPausedLabel(w, h);
}

void multiplyGamePerspective(int width, int height) {
  gluPerspective(GAME_FOV_DEGREES, static_cast<double>(width) / height, GAME_NEAR, GAME_FAR);
}

void reshapePlayScreen(int width, int height) {
  if (session->viewport == VIEWPORT_WHOLE_WINDOW) {
    // A game starts with its perspective in the model-view matrix and the lights placed
    // through it; lighting and fog work in eye space, so a resize keeps that arrangement (with
    // the new aspect) rather than moving the perspective into the projection, which would light
    // and fog the scene differently. A height of 0 gives an infinite aspect; the next reshape
    // replaces whatever results.
    multiplyGamePerspective(width, height);
    placeLights();
  }
  // The panels follow the window, laid out as at the game's start; the halves set their own
  // projections per frame.
  int current = glutGetWindow();
  placePanels(width, height);
  if (current) glutSetWindow(current);
}

// A paused game's weather stands still with its clock.
bool playScreenMoves() {
  if (gameState.match.running != 1) return false;
  int now = weatherClockMs();
  for (int who = 0; who < session->boards; ++who)
    if (weatherMoves(boardWeatherLook(who, now))) return true;
  return false;
}

HeldKeys playHeldKeys() {
  for (int who = 0; who < session->boards; ++who)
    if (session->board[who].driver == DRIVEN_BY_KEYS_GAME_REPEATS) return HELD_GAME_REPEATS;
  return HELD_REPEATS;
}

namespace {

void playKey(int key) {
  if (gameState.match.running == -1 || !session->keys) return;
  session->keys(key);
}

void playKeyRelease(int key) {
  if (session->keyUp) session->keyUp(key);
}

}  // namespace

void playKeys(unsigned char key, int, int) { playKey(key); }
void playKeyUp(unsigned char key, int, int) { playKeyRelease(key); }
void playSpecialKeys(int key, int, int) { playKey(KEY_SPECIAL + key); }
void playSpecialKeyUp(int key, int, int) { playKeyRelease(KEY_SPECIAL + key); }

void drawPlayEndScreen() {
  if (session->drawEnd) session->drawEnd();
}

void playEndKeys(unsigned char key, int, int) {
  if (session->endKeys) session->endKeys(key);
}
