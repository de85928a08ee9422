// The floor of start-up: the same main window, opened the same way, and one cleared frame.
#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

#include "app/game_state.h"
#include "app/shell.h"

namespace {

void firstFrame() {
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glutSwapBuffers();
  glFinish();
  std::fflush(stdout);
  std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  setStartValues();
  openMainWindow(&argc, argv);
  glutReshapeFunc(reshapeMain);
  glutDisplayFunc(firstFrame);
  glutMainLoop();
  return 1;
}
