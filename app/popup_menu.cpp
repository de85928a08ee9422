// The pop-up menu: pause, restart, key help, the wireframe aids, full screen and back, exit.
#include "app/popup_menu.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/game_state.h"
#include "app/panel_layout.h"
#include "app/play_screen.h"
#include "app/settings_store.h"
#include "app/shell.h"

namespace {

enum MenuValue {
  MENU_EXIT = 0,
  MENU_PAUSE = 1,
  MENU_NEW_GAME = 2,
  MENU_KEYS = 3,
  MENU_BOUNDARIES = 4,
  MENU_GUIDELINES = 5,
  MENU_FULL_640 = 6,
  MENU_FULL_800 = 7,
  MENU_FULL_1024 = 8,
  MENU_FULL_1280 = 9,
  MENU_WINDOW = 10
};

// The width each full-screen entry stores, by value from MENU_FULL_640 on.
constexpr int fullScreenWidths[] = {640, 800, 1024, 1280};

// The texts printed in this order, with the keys in force. The game's other keys ("+", "-",
// "Z", "w", "e", "i", "q") are not listed, as the help has always been.
void printKeyHelpOf(const KeyBindings& keys) {
  std::printf("Keys\n----\nCamera\n");
  const KeySet set = KEYS_GAME;
  const std::string lines[] = {
      withKeys(keys, set, "%s/%s...Tilt Board", {ACTION_TILT_UP, ACTION_TILT_DOWN}),
      withKeys(keys, set, "%s/%s...Rotate Board", {ACTION_TURN_LEFT, ACTION_TURN_RIGHT}),
      withKeys(keys, set, "%s...Zoom In", {ACTION_ZOOM_IN}),
      withKeys(keys, set, "%s...Zoom Out", {ACTION_ZOOM_OUT}),
      withKeys(keys, set, "%s...Camera Left", {ACTION_CAMERA_LEFT}),
      withKeys(keys, set, "%s...Camera Right", {ACTION_CAMERA_RIGHT}),
      withKeys(keys, set, "%s...Reset Camera", {ACTION_CAMERA_RESET}),
      "\nBlock Controls\n--------------",
      withKeys(keys, set, "%s...Drop Shape", {ACTION_DROP}),
      withKeys(keys, set, "%s...Drop to Landing", {ACTION_DROP_TO_LANDING}),
      withKeys(keys, set, "%s...Shape left", {ACTION_SLIDE_LEFT}),
      withKeys(keys, set, "%s...Shape Right", {ACTION_SLIDE_RIGHT}),
      withKeys(keys, set, "%s...Shape In", {ACTION_SLIDE_IN}),
      withKeys(keys, set, "%s...Shape Out", {ACTION_SLIDE_OUT}),
      withKeys(keys, set, "%s...Rotate Clockwise", {ACTION_TURN_CLOCKWISE}),
      withKeys(keys, set, "%s...Rotate Anti-Clockwise", {ACTION_TURN_ANTICLOCKWISE}),
  };
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
}

bool inPlay() { return playScreenUp(); }

// Full screen is the main window moved to the screen's corner and given the screen's size,
// as GLUT's full-screen request has always done it; the display's resolution stays.
// freeglut's own request is not used: it acts on whichever window is current when its work
// is done, which during a game can be a panel, so the main window stays as it was and
// leaving full screen later crashes the program.
void goFullScreen(int width) {
  if (gameState.fullScreen == 1) return;
  gameState.fullScreen = 1;
  gameState.windowedWidth = gameState.windowWidth;
  gameState.windowedHeight = gameState.windowHeight;
  glutPositionWindow(0, 0);
  glutReshapeWindow(glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT));
  gameState.screenWidth = width;
  if (inPlay()) createPlayPanels();
  // The panels leave the last one current; the menu belongs to the main window.
  glutSetWindow(gameState.mainWindow);
}

// The window comes back with the size it had when full screen was chosen, and a game's panels
// are laid out for that size at once: the reshape that follows only confirms it.
void backToWindow() {
  if (gameState.fullScreen == -1) return;
  gameState.fullScreen = -1;
  gameState.windowWidth = gameState.windowedWidth;
  gameState.windowHeight = gameState.windowedHeight;
  if (inPlay()) {
    retirePanels();
    createPlayPanels();
  }
  glutSetWindow(gameState.mainWindow);
  glutReshapeWindow(gameState.windowWidth, gameState.windowHeight);
}

}  // namespace

// "Boundries" is misspelt on purpose: it is the entry's text.
const MenuEntry menuEntries[] = {
    {"Toggle Pause", MENU_PAUSE},
    {"New Game", MENU_NEW_GAME},
    {"Display Keys", MENU_KEYS},
    {"Visible Boundries Toggle", MENU_BOUNDARIES},
    {"Guidelines Toggle", MENU_GUIDELINES},
    {"Full Screen 640*480", MENU_FULL_640},
    {"Full Screen 800*600", MENU_FULL_800},
    {"Full Screen 1024*768", MENU_FULL_1024},
    {"Full Screen 1280*1024", MENU_FULL_1280},
    {"Window View", MENU_WINDOW},
    {"Exit", MENU_EXIT},
};
const int MENU_ENTRY_COUNT = sizeof menuEntries / sizeof *menuEntries;

void createPopupMenu() {
  glutCreateMenu(menuSelect);
  for (int i = 0; i < MENU_ENTRY_COUNT; ++i) {
    glutAddMenuEntry(menuEntries[i].text, menuEntries[i].value);
  }
  glutAttachMenu(GLUT_RIGHT_BUTTON);
}

void printKeyHelp() { printKeyHelpOf(gameState.keys); }

void togglePause() {
  if (!inPlay()) return;
  gameState.match.running = -gameState.match.running;
  // The boards' winds stop with the game and blow again with it.
  if (playSession().pauseToggled) playSession().pauseToggled();
}

void menuSelect(int value) {
  switch (value) {
    case MENU_PAUSE:
      togglePause();
      break;
    case MENU_NEW_GAME:
      if (inPlay() && playSession().restart) playSession().restart();
      break;
    case MENU_KEYS:
      printKeyHelp();
      break;
    case MENU_BOUNDARIES:
      gameState.showBoundaries = -gameState.showBoundaries;
      break;
    case MENU_GUIDELINES:
      gameState.showGuidelines = -gameState.showGuidelines;
      break;
    case MENU_FULL_640:
    case MENU_FULL_800:
    case MENU_FULL_1024:
    case MENU_FULL_1280:
      goFullScreen(fullScreenWidths[value - MENU_FULL_640]);
      break;
    case MENU_WINDOW:
      backToWindow();
      break;
    default:
      // Exit, and any value outside the menu: a game ends, elsewhere the program ends at once.
      if (inPlay()) {
        if (playSession().giveUp) playSession().giveUp();
      } else {
        std::exit(0);
      }
      break;
  }
  // The wireframe aids are settings: a change is saved.
  saveChangedSettings();
  followKeyRepeat();
}
