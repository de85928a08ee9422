// Presented frames, counted where every GLUT swap ends: the GL tests' binary puts a
// glXSwapBuffers of its own in front of the real one, which it calls, and counts the swaps of
// each drawable. Whatever path a swap takes (the dispatch, a screen, a key, a panel), it is
// counted.
#pragma once

#include <GL/glx.h>

// Swaps of a drawable since the process started.
long swapsOf(GLXDrawable drawable);
// The drawable of a GLUT window.
GLXDrawable drawableOf(int window);
