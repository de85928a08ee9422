// The shell's side of the board's redraw request.
#include <GL/freeglut.h>

#include "platform/redisplay.h"

void requestRedisplay() { glutPostRedisplay(); }
