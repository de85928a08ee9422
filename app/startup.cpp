// Start-up, in the order the game has always done it.
#include "app/startup.h"

#include <GL/freeglut.h>

#include <cstdio>

#include "app/game_state.h"
#include "app/one_player_run.h"
#include "app/pacing.h"
#include "app/pad_dispatch.h"
#include "app/panel_keys.h"
#include "app/popup_menu.h"
#include "app/replays_screen.h"
#include "app/screen_table.h"
#include "app/screens.h"
#include "app/settings_store.h"
#include "app/shell.h"
#include "app/timers.h"
#include "app/window_frames.h"
#include "game/board_setup.h"
#include "render/catalogue_gl.h"
#include "scores/hiscore.h"
#include "sound/sound.h"

void startUp(int* argc, char** argv, const StartUpOptions& options) {
  // Console lines reach a pipe or a log as they happen.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);

  setStartValues();
  // Until a mode is chosen the play screen is the one-player run's.
  usePlaySession(ONE_PLAYER_RUN);
  // The services below the screens are handed what they call.
  useScreenTable(programScreens());
  useFrameStep(idleMain);
  useMainWindowMotion(currentScreenMoves);
  useFallTimer(options.fallTimer);
  // The player's saved settings over the start values; with no file they stay as they are.
  useSettingsFile(options.settingsFile);
  loadGameSettings();
  if (options.scores) {
    // Before the window opens: a missing data.dat stops the program with no window shown.
    loadHiScoreTable();
    printHiScoreTable();
    // The table shown and saved is the saved board settings' own.
    useHiScoreFile(hiScoreFileFor(gameState.towerHeight, gameState.stones));
  }
  if (options.windowSize > 0) gameState.windowWidth = gameState.windowHeight = options.windowSize;
  openMainWindow(argc, argv);
  // The device opens and the sound files load on a thread of their own, alongside the models;
  // after the table and the window, whose failures stop the program first.
  startSound(SOUND_FOLDER);
  loadStartUpModels();
  // A first supply, at the stored start level; a game deals again when it starts.
  newGame();

  glutReshapeFunc(reshapeMain);
  glutDisplayFunc(dispatchDisplay);
  glutKeyboardFunc(dispatchKeys);
  glutKeyboardUpFunc(dispatchKeyUp);
  glutSpecialFunc(dispatchSpecialKeys);
  glutSpecialUpFunc(dispatchSpecialKeyUp);
  setPanelKeyHandlers({dispatchKeys, dispatchKeyUp, dispatchSpecialKeys, dispatchSpecialKeyUp});
  glutWindowStatusFunc(windowStatusMain);
  glutEntryFunc(entryMain);
  glutMenuStatusFunc(menuStatusMain);

  // The menu's window and GL context take some milliseconds that the first picture need not
  // wait for: they are made once it is on screen, before the loop reads the next event.
  afterNextFrame(createPopupMenu);
  if (options.framePacing) startFramePacing();
  // The pads are polled from the start, so that one plugged in at any time is taken up; with
  // none, or no controller support, every screen is as it is without them.
  startPads();
  // After GLUT has taken its own options from the command line.
  watchReplayFromCommandLine(*argc, argv);
}
