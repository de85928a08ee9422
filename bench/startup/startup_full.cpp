// Start-up as the game does it, up to its first frame: the game's own start-up routine (the
// start values, the high-score table, the main window, the lighting, every piece shape,
// character and tile with its texture, the first supply), then the first frame of the screen
// start-up shows. Ends right after that frame is finished.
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
  dispatchDisplay();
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
