// The play's millisecond clock and the driver's way to replace it.
#include "app/play_clock.h"

#include <GL/freeglut.h>

namespace {

int glutClockMs() { return glutGet(GLUT_ELAPSED_TIME); }
int (*playClock)() = glutClockMs;

}  // namespace

int playClockMs() { return playClock(); }
void setPlayClock(int (*clock)()) { playClock = clock ? clock : glutClockMs; }
