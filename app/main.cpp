// Stonerise: start-up, then GLUT's main loop, then the clean-up.
#include <GL/freeglut.h>

#include "app/net_game.h"
#include "app/net_lobby_screen.h"
#include "app/shell.h"
#include "app/startup.h"
#include "models/dib.h"
#include "render/texture.h"
#include "sound/sound.h"

int main(int argc, char** argv) {
  startUp(&argc, argv, StartUpOptions{});
  // GLUT has taken its own arguments: what is left is the game's.
  if (!startNetGameFromArguments(argc, argv)) return 2;

  glutMainLoop();
  // A closed window leaves a network game at once: the opponent wins by forfeit.
  leaveNetGame();

  releaseCharacters();
  releasePieces();
  freeIfNotNull(bitmapBuffer);
  bitmapBuffer = nullptr;
  closeSound();
  return 0;
}
