// The main window, the screen dispatch, the projection rule, the idle turn and the clean-up.
#include "app/shell.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cstdio>

#include "app/board_settings_screen.h"
#include "app/game_flow.h"
#include "app/game_keys.h"
#include "app/game_sounds.h"
#include "app/game_state.h"
#include "app/game_view.h"
#include "app/hiscore_screens.h"
#include "app/kept_scene.h"
#include "app/match_panels.h"
#include "app/match_screens.h"
#include "app/menu_screens.h"
#include "app/pacing.h"
#include "app/panels.h"
#include "app/run_screens.h"
#include "app/window_frames.h"
#include "models/obj_reader.h"
#include "render/catalogue_gl.h"
#include "sound/sound.h"

namespace {

struct ScreenOps {
  void (*display)();
  void (*keys)(unsigned char key, int x, int y);
};

// One row per screen, in ScreenState order. A screen without operations is dispatched to
// nothing.
constexpr ScreenOps screenOps[] = {
    {drawGameView, gameKeys},                    // SCREEN_GAME
    {drawTitleScreen, titleKeys},                // SCREEN_TITLE
    {drawHiScoreTable, hiScoreTableKeys},        // SCREEN_HISCORES
    {drawAboutScreen, aboutKeys},                // SCREEN_ABOUT
    {drawPlayerMenu, playerMenuKeys},            // SCREEN_PLAYERS
    {drawMainMenu, mainMenuKeys},                // SCREEN_MAIN_MENU
    {drawKeysScreen, keysScreenKeys},            // SCREEN_KEYS
    {drawSettingsScreen, settingsKeys},          // SCREEN_SETTINGS
    {drawCharacterScreen, characterKeys},        // SCREEN_CHARACTER
    {drawInstructionsScreen, instructionsKeys},  // SCREEN_INSTRUCTIONS
    {drawEndScreen, endKeys},                    // SCREEN_END
    {drawHiScoreEntry, hiScoreEntryKeys},        // SCREEN_HISCORE_ENTRY
    {drawBoardSettings, boardSettingsKeys},      // SCREEN_BOARD_SETTINGS
    {drawMatchView, matchKeys},                  // SCREEN_MATCH
    {drawMatchEndScreen, matchEndKeys},          // SCREEN_MATCH_END
};
static_assert(sizeof(screenOps) / sizeof(screenOps[0]) == SCREEN_COUNT,
              "one dispatch row per screen");

const ScreenOps* currentOps() {
  int s = gameState.screen;
  return (s >= 0 && s < SCREEN_COUNT) ? &screenOps[s] : nullptr;
}

constexpr int MAIN_WINDOW_X = 0;
constexpr int MAIN_WINDOW_Y = 50;
constexpr double GAME_FOV_DEGREES = 60.0;
constexpr double GAME_NEAR = 1.0;
constexpr double GAME_FAR = 80.0;

}  // namespace

void openMainWindow(int* argc, char** argv) {
  glutInitWindowPosition(MAIN_WINDOW_X, MAIN_WINDOW_Y);
  glutInitWindowSize(gameState.windowWidth, gameState.windowHeight);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  glutInit(argc, argv);
  // Closing the window returns from the main loop, so that the clean-up runs.
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  gameState.mainWindow = glutCreateWindow("Stonerise Regalia");
}

namespace {
void (*nextFrameWork)() = nullptr;
}  // namespace

void afterNextFrame(void (*work)()) { nextFrameWork = work; }

void drawCurrentScreen() {
  const ScreenOps* ops = currentOps();
  // Only the board views give a kept picture back; any other screen draws over its colour and
  // depth.
  if (gameState.screen != SCREEN_GAME && gameState.screen != SCREEN_MATCH) dropKeptScene();
  if (ops && ops->display) ops->display();
}

void dispatchDisplay() {
  drawCurrentScreen();
  // The one swap of the main window's frame: the screens draw, the dispatch presents. The next
  // frame comes from the frame timer.
  glutSwapBuffers();
  if (nextFrameWork) {
    void (*work)() = nextFrameWork;
    nextFrameWork = nullptr;
    work();
  }
}

void dispatchKeys(unsigned char key, int x, int y) {
  const ScreenOps* ops = currentOps();
  // The keys of a game and of a match sound what they do to a piece, not a click.
  bool menuKey = gameState.screen != SCREEN_GAME && gameState.screen != SCREEN_MATCH;
  if (ops && ops->keys) ops->keys(key, x, y);
  // After the key's work: the key that turns sound off makes no click, the one that turns it
  // on does.
  if (menuKey) hearEvent(EVENT_MENU_KEY, PAN_CENTRE);
  // A key draws nothing itself: the frame timer's next frame, at most one refresh away, shows
  // its effect in every window.
  noteInputEvent();
}

// Key releases and the special keys act only in a match: a one-player game has none.
void dispatchKeyUp(unsigned char key, int x, int y) {
  if (gameState.screen == SCREEN_MATCH) matchKeyUp(key, x, y);
  noteInputEvent();
}

void dispatchSpecialKeys(int key, int x, int y) {
  if (gameState.screen == SCREEN_MATCH) matchSpecialKeys(key, x, y);
  noteInputEvent();
}

void dispatchSpecialKeyUp(int key, int x, int y) {
  if (gameState.screen == SCREEN_MATCH) matchSpecialKeyUp(key, x, y);
  noteInputEvent();
}

// The pop-up menu opening or closing (its choice comes just after it closes), the window shown
// or hidden, the pointer in or out: nothing to do but draw every window afresh.
void menuStatusMain(int, int, int) { noteInputEvent(); }
void windowStatusMain(int) { noteInputEvent(); }
void entryMain(int) { noteInputEvent(); }

void reshapeMain(int width, int height) {
  noteReshape();
  // The window's buffers may be made anew at any size change, even one undone before a frame.
  dropKeptScene();
  gameState.windowWidth = width;
  gameState.windowHeight = height;
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  if (gameState.screen == SCREEN_GAME) {
    // A game starts with its perspective in the model-view matrix and the lights placed through
    // it; lighting and fog work in eye space, so a resize keeps that arrangement (with the new
    // aspect) rather than moving the perspective into the projection, which would light and
    // fog the scene differently. A height of 0 gives an infinite aspect; the next reshape
    // replaces whatever results.
    gluPerspective(GAME_FOV_DEGREES, static_cast<double>(width) / height, GAME_NEAR, GAME_FAR);
    placeLights();
    // The panels follow the window, laid out as at the game's start.
    int current = glutGetWindow();
    placePanels();
    if (current) glutSetWindow(current);
  }
  // A match's panels follow the window too; its views set their own projections per frame.
  if (gameState.screen == SCREEN_MATCH) placeMatchPanels(width, height);
}

void idleMain() {
  double seconds = secondsSinceLastFrame();
  if (gameState.screen == SCREEN_CHARACTER) {
    float degrees = static_cast<float>(CHARACTER_SPIN_DEGREES_PER_SECOND * seconds);
    turnInstanceY(characterInstances[choosingPlayer().character], degrees);
  }
  // Each window whose picture may have changed draws, so that every window shows the present
  // values; a still one presents nothing.
  askForNeededFrames();
}

void releaseCharacters() {
  // The character panel's copies share the main window's geometry and own nothing to free.
  for (int i = 0; i < CHARACTER_COUNT; ++i) {
    freeObjData(&characterModels[i].geometry);
    freeInstance(characterInstances[i]);
    freeInstance(panelCharacterInstances[i]);
  }
  std::printf("! chars cleanup succesful!\n");  // the misspelling is the program's own
}

void releasePieces() {
  for (Player& player : gameState.players)
    for (ObjInstance& piece : player.board.pieces) freeInstance(piece);
  std::printf("! shape cleanup succesful!\n");
}
