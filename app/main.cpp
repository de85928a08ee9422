// Stonerise: start-up, then GLUT's main loop, then the clean-up.
#include <GL/freeglut.h>

#include "app/shell.h"
#include "app/startup.h"
#include "models/dib.h"
#include "render/texture.h"
#include "sound/sound.h"

int main(int argc, char** argv) {
  startUp(&argc, argv, StartUpOptions{});

  glutMainLoop();

  releaseCharacters();
  releasePieces();
  freeIfNotNull(bitmapBuffer);
  bitmapBuffer = nullptr;
  closeSound();
  return 0;
}
