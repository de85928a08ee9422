// Start-up as the game does it, up to its first frame: the game's own start-up routine (the
// start values, the high-score table, the main window, the lighting, every piece shape,
// character and tile with its texture, the first supply), then the first frame of the screen
// start-up shows, drawn and presented as the dispatch does it. Ends right after that frame is
// finished: the pop-up menu, which the game makes once that frame is on screen, is not waited
// for.
#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

#include "app/game_state.h"
#include "app/shell.h"
#include "app/startup.h"
#include "render/catalogue_gl.h"
#include "scores/hiscore.h"

namespace {

void firstFrame() {
  drawCurrentScreen();
  glutSwapBuffers();
  glFinish();
  std::fflush(stdout);
  std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  startUp(&argc, argv, StartUpOptions{});
  glutDisplayFunc(firstFrame);
  glutMainLoop();
  return 1;
}
