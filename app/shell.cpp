// The main window's callbacks, each handed to the present screen's row, the common part of a
// resize, the frame step and the clean-up.
#include "app/shell.h"

#include <GL/freeglut.h>

#include <cstdio>

#include "app/game_sounds.h"
#include "app/game_state.h"
#include "app/kept_scene.h"
#include "app/match_screens.h"
#include "app/pacing.h"
#include "app/panel_keys.h"
#include "app/panel_layout.h"
#include "app/panels.h"
#include "app/screen_table.h"
#include "app/settings_store.h"
#include "app/window_frames.h"
#include "app/x_keyboard.h"
#include "models/obj_reader.h"
#include "render/catalogue_gl.h"
#include "sound/sound.h"

namespace {

constexpr int MAIN_WINDOW_X = 0;
constexpr int MAIN_WINDOW_Y = 50;

}  // namespace

void openMainWindow(int* argc, char** argv) {
  glutInitWindowPosition(MAIN_WINDOW_X, MAIN_WINDOW_Y);
  glutInitWindowSize(gameState.windowWidth, gameState.windowHeight);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  glutInit(argc, argv);
  // Closing the window returns from the main loop, so that the clean-up runs.
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  gameState.mainWindow = glutCreateWindow("Stonerise Regalia");
  // A match's held keys are checked against the server's keyboard for this window.
  watchKeyboardOfCurrentWindow();
}

namespace {
void (*nextFrameWork)() = nullptr;
}  // namespace

void afterNextFrame(void (*work)()) { nextFrameWork = work; }

namespace {

int repeatIgnored = -1;  // what the main window was last told; -1 before the first time

// freeglut drops X's repeats of a key while the key is still down as it reads them. A loop
// that runs late reads them after the key's release and hands each over as a release and a
// press at the same moment, which no player's fingers make: such a press is a repeat.
constexpr int REPEAT_PAIR_MS = 10;
constexpr int KEY_CODES = 256;
int releasedAtMs[KEY_CODES];
bool releasesSeen[KEY_CODES];

bool lateRepeat(unsigned char key) {
  return releasesSeen[key] && glutGet(GLUT_ELAPSED_TIME) - releasedAtMs[key] <= REPEAT_PAIR_MS;
}

}  // namespace

void followKeyRepeat() {
  int ignore = currentHeldKeys() == HELD_REPEATS ? 0 : 1;
  if (ignore == repeatIgnored || gameState.mainWindow <= 0) return;
  repeatIgnored = ignore;
  // The setting belongs to the window current when it is made.
  int current = glutGetWindow();
  glutSetWindow(gameState.mainWindow);
  glutIgnoreKeyRepeat(ignore);
  if (current) glutSetWindow(current);
  panelsIgnoreKeyRepeat(ignore);
}

void drawCurrentScreen() {
  if (const auto draw = currentScreenRow().draw) draw();
}

namespace {
void (*screenDrawer)() = drawCurrentScreen;
}  // namespace

void useScreenDrawer(void (*draw)()) { screenDrawer = draw ? draw : drawCurrentScreen; }

void dispatchDisplay() {
  screenDrawer();
  // The one swap of the main window's frame: the screens draw, the dispatch presents. The next
  // frame comes from the frame timer.
  glutSwapBuffers();
  // The frame may have ended a game.
  followKeyRepeat();
  if (nextFrameWork) {
    void (*work)() = nextFrameWork;
    nextFrameWork = nullptr;
    work();
  }
}

void dispatchKeys(unsigned char key, int x, int y) {
  if (currentHeldKeys() == HELD_ONCE && lateRepeat(key)) return;
  // The keys of a game and of a match sound what they do to a piece, not a click.
  bool menuKey = gameState.screen != SCREEN_PLAY;
  if (const auto keys = currentScreenRow().keys) keys(key, x, y);
  // After the key's work: the key that turns sound off makes no click, the one that turns it
  // on does.
  if (menuKey) hearEvent(EVENT_MENU_KEY, PAN_CENTRE);
  saveChangedSettings();
  followKeyRepeat();
  // A key draws nothing itself: the frame timer's next frame, at most one refresh away, shows
  // its effect in every window.
  noteInputEvent();
}

// A release also tells a late repeat from a press.
void dispatchKeyUp(unsigned char key, int x, int y) {
  releasedAtMs[key] = glutGet(GLUT_ELAPSED_TIME);
  releasesSeen[key] = true;
  if (const auto keyUp = currentScreenRow().keyUp) keyUp(key, x, y);
  noteInputEvent();
}

void dispatchSpecialKeys(int key, int x, int y) {
  if (const auto specialKeys = currentScreenRow().specialKeys) specialKeys(key, x, y);
  // The keys screen binds special keys too.
  saveChangedSettings();
  followKeyRepeat();
  noteInputEvent();
}

void dispatchSpecialKeyUp(int key, int x, int y) {
  if (const auto specialKeyUp = currentScreenRow().specialKeyUp) specialKeyUp(key, x, y);
  noteInputEvent();
}

// The pop-up menu opening or closing (its choice comes just after it closes), the window shown
// or hidden, the pointer in or out: every window draws afresh. A match lets go of its held keys
// when the menu opens: their releases may go to the menu.
void menuStatusMain(int status, int, int) {
  if (status == GLUT_MENU_IN_USE && gameState.screen == SCREEN_PLAY) letGoOfMatchKeys();
  noteInputEvent();
}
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
  if (const auto reshape = currentScreenRow().reshape) reshape(width, height);
}

void idleMain() {
  double seconds = secondsSinceLastFrame();
  if (const auto step = currentScreenRow().step) step(seconds);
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
