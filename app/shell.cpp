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
#include "app/key_bindings_screen.h"
#include "app/match_screens.h"
#include "app/menu_screens.h"
#include "app/pacing.h"
#include "app/panel_keys.h"
#include "app/panel_layout.h"
#include "app/panels.h"
#include "app/run_screens.h"
#include "app/settings_store.h"
#include "app/window_frames.h"
#include "app/x_keyboard.h"
#include "models/obj_reader.h"
#include "render/catalogue_gl.h"
#include "sound/sound.h"

namespace {

// How a held key acts on a screen.
enum HeldKeys {
  HELD_REPEATS,       // X's auto-repeat reaches the screen: a held key acts again
  HELD_GAME_REPEATS,  // the match repeats its held keys itself, X's repeat is off
  // Only keys pressed after the screen appeared: X's repeat is off, so that a key still held
  // from the game neither skips the screen nor types initials.
  HELD_ONCE,
};

struct ScreenOps {
  void (*display)();
  void (*keys)(unsigned char key, int x, int y);
  HeldKeys held;
};

// One row per screen, in ScreenState order. A screen without operations is dispatched to
// nothing.
constexpr ScreenOps screenOps[] = {
    {drawGameView, gameKeys, HELD_REPEATS},                    // SCREEN_GAME
    {drawTitleScreen, titleKeys, HELD_REPEATS},                // SCREEN_TITLE
    {drawHiScoreTable, hiScoreTableKeys, HELD_REPEATS},        // SCREEN_HISCORES
    {drawAboutScreen, aboutKeys, HELD_REPEATS},                // SCREEN_ABOUT
    {drawPlayerMenu, playerMenuKeys, HELD_REPEATS},            // SCREEN_PLAYERS
    {drawMainMenu, mainMenuKeys, HELD_REPEATS},                // SCREEN_MAIN_MENU
    {drawKeysScreen, keysScreenKeys, HELD_REPEATS},            // SCREEN_KEYS
    {drawSettingsScreen, settingsKeys, HELD_REPEATS},          // SCREEN_SETTINGS
    {drawCharacterScreen, characterKeys, HELD_REPEATS},        // SCREEN_CHARACTER
    {drawInstructionsScreen, instructionsKeys, HELD_REPEATS},  // SCREEN_INSTRUCTIONS
    {drawEndScreen, endKeys, HELD_ONCE},                       // SCREEN_END
    {drawHiScoreEntry, hiScoreEntryKeys, HELD_ONCE},           // SCREEN_HISCORE_ENTRY
    {drawBoardSettings, boardSettingsKeys, HELD_REPEATS},      // SCREEN_BOARD_SETTINGS
    {drawMatchView, matchKeys, HELD_GAME_REPEATS},             // SCREEN_MATCH
    {drawMatchEndScreen, matchEndKeys, HELD_ONCE},             // SCREEN_MATCH_END
    {drawKeyBindings, keyBindingsKeys, HELD_REPEATS},          // SCREEN_KEY_BINDINGS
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
  // A match's held keys are checked against the server's keyboard for this window.
  watchKeyboardOfCurrentWindow();
}

namespace {
void (*nextFrameWork)() = nullptr;
}  // namespace

void afterNextFrame(void (*work)()) { nextFrameWork = work; }

namespace {

int repeatIgnored = -1;  // what the main window was last told; -1 before the first time

HeldKeys heldKeysOfScreen() {
  // Against the computer the human plays on the match's screen with the one-player keys.
  if (gameState.screen == SCREEN_MATCH && gameState.playerMode == PLAYER_MODE_VS_COMPUTER)
    return HELD_REPEATS;
  const ScreenOps* ops = currentOps();
  return ops ? ops->held : HELD_REPEATS;
}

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
  int ignore = heldKeysOfScreen() == HELD_REPEATS ? 0 : 1;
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
  // The frame may have ended a game.
  followKeyRepeat();
  if (nextFrameWork) {
    void (*work)() = nextFrameWork;
    nextFrameWork = nullptr;
    work();
  }
}

void dispatchKeys(unsigned char key, int x, int y) {
  if (heldKeysOfScreen() == HELD_ONCE && lateRepeat(key)) return;
  const ScreenOps* ops = currentOps();
  // The keys of a game and of a match sound what they do to a piece, not a click.
  bool menuKey = gameState.screen != SCREEN_GAME && gameState.screen != SCREEN_MATCH;
  if (ops && ops->keys) ops->keys(key, x, y);
  // After the key's work: the key that turns sound off makes no click, the one that turns it
  // on does.
  if (menuKey) hearEvent(EVENT_MENU_KEY, PAN_CENTRE);
  saveChangedSettings();
  followKeyRepeat();
  // A key draws nothing itself: the frame timer's next frame, at most one refresh away, shows
  // its effect in every window.
  noteInputEvent();
}

// Key releases act only in a match; the special keys in a match, in a one-player game (where a
// player may have bound them) and on the keys screen. A release also tells a late repeat
// from a press.
void dispatchKeyUp(unsigned char key, int x, int y) {
  releasedAtMs[key] = glutGet(GLUT_ELAPSED_TIME);
  releasesSeen[key] = true;
  if (gameState.screen == SCREEN_MATCH) matchKeyUp(key, x, y);
  noteInputEvent();
}

void dispatchSpecialKeys(int key, int x, int y) {
  if (gameState.screen == SCREEN_MATCH) matchSpecialKeys(key, x, y);
  if (gameState.screen == SCREEN_GAME) gameSpecialKeys(key, x, y);
  if (gameState.screen == SCREEN_KEY_BINDINGS) {
    keyBindingsSpecialKeys(key, x, y);
    saveChangedSettings();
  }
  noteInputEvent();
}

void dispatchSpecialKeyUp(int key, int x, int y) {
  if (gameState.screen == SCREEN_MATCH) matchSpecialKeyUp(key, x, y);
  noteInputEvent();
}

// The pop-up menu opening or closing (its choice comes just after it closes), the window shown
// or hidden, the pointer in or out: every window draws afresh. A match lets go of its held keys
// when the menu opens: their releases may go to the menu.
void menuStatusMain(int status, int, int) {
  if (status == GLUT_MENU_IN_USE && gameState.screen == SCREEN_MATCH) letGoOfMatchKeys();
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
    placePanels(width, height);
    if (current) glutSetWindow(current);
  }
  // A match's panels follow the window too; its views set their own projections per frame.
  if (gameState.screen == SCREEN_MATCH) placePanels(width, height);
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
