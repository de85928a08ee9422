// Stonerise: start-up, then GLUT's main loop, then the clean-up.
#include <GL/freeglut.h>

#include <cstdio>

#include "app/game_flow.h"
#include "app/game_state.h"
#include "app/popup_menu.h"
#include "app/shell.h"
#include "app/timers.h"
#include "models/dib.h"
#include "render/catalogue_gl.h"
#include "render/texture.h"
#include "scores/hiscore.h"

int main(int argc, char** argv) {
  // Console lines reach a pipe or a log as they happen.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);

  setStartValues();
  // Before the window opens: a missing data.dat stops the program with no window shown.
  loadHiScoreTable();
  printHiScoreTable();
  openMainWindow(&argc, argv);
  loadStartUpModels();
  // A first supply, at the stored start level; a game deals again when it starts.
  newGame();

  glutReshapeFunc(reshapeMain);
  glutDisplayFunc(dispatchDisplay);
  glutKeyboardFunc(dispatchKeys);
  glutIdleFunc(idleMain);
  // The one fall timer: it re-arms itself for the whole life of the program.
  glutTimerFunc(static_cast<unsigned int>(playerOne().board.fallInterval), fallTick, 0);

  createPopupMenu();

  glutMainLoop();

  releaseCharacters();
  releasePieces();
  freeIfNotNull(bitmapBuffer);
  bitmapBuffer = nullptr;
  return 0;
}
