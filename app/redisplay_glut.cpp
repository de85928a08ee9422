// The shell's side of the board's redraw request.
#include <GL/freeglut.h>

#include "app/game_state.h"
#include "platform/redisplay.h"

// The board asks from key handlers and from the fall tick. A timer runs with whatever window
// happens to be current, and none is once the window has been closed earlier in the same loop
// pass, so the request names the main window (GLUT ignores an id whose window is gone).
void requestRedisplay() { glutPostWindowRedisplay(gameState.mainWindow); }
