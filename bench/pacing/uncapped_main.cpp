// The game as its binary runs it, with the frames uncapped: no vertical sync and a frame timer
// of 0 ms, the reference the pacing benchmark measures the real binary against.
#include <GL/freeglut.h>

#include "app/pacing.h"
#include "app/startup.h"

int main(int argc, char** argv) {
  setUncappedFrames();
  startUp(&argc, argv, StartUpOptions{});
  glutMainLoop();
  return 0;
}
