// Stonerise: start-up, then GLUT's main loop, then the clean-up.
#include <GL/freeglut.h>

#include <cstdio>

#include "app/catalogue.h"
#include "app/game_state.h"
#include "app/shell.h"
#include "scores/hiscore.h"

int main(int argc, char** argv) {
  // Console lines reach a pipe or a log as they happen.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);

  setStartValues();
  // Before the window opens: a missing data.dat stops the program with no window shown.
  loadHiScoreTable();
  printHiScoreTable();
  openMainWindow(&argc, argv);
  setupLighting();
  loadShapeModels();
  loadCharacterModels();

  glutReshapeFunc(reshapeMain);
  glutDisplayFunc(dispatchDisplay);
  glutKeyboardFunc(dispatchKeys);
  glutIdleFunc(idleMain);

  glutMainLoop();

  releaseCharacters();
  releasePieces();
  return 0;
}
