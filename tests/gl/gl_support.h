// Shared by the GL tests: the main window opened as start-up opens it, and read-backs.
#pragma once

#include <GL/freeglut.h>
#include <unistd.h>

#include <array>
#include <chrono>

// Makes the main window current again, resets the game state and the main window's matrices
// (the projection rule at 800 x 800 on the current screen), and clears the error flag.
void resetMainWindow();

// The RGB bytes of one pixel of the current window's back buffer (origin at the bottom left).
std::array<int, 3> readPixel(int x, int y);

// Number of pixels of the back buffer within `tolerance` of the colour (0..255 per channel)
// in the rectangle [x0, x1) x [y0, y1).
int countPixels(int x0, int y0, int x1, int y1, std::array<int, 3> rgb, int tolerance = 8);

// Pumps GLUT's events for a while so that windows get mapped and sized.
void pumpEvents(int rounds = 5);

// Pumps GLUT's events until `done` holds (true) or `seconds` have passed (false).
template <typename F>
bool pumpEventsUntil(F done, double seconds) {
  constexpr useconds_t POLL_US = 2000;
  auto start = std::chrono::steady_clock::now();
  while (!done()) {
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds)
      return false;
    glutMainLoopEvent();
    usleep(POLL_US);
  }
  return true;
}

// Pumps GLUT's events until the main window's reshape has delivered the size (a failure if it
// never comes), then makes the main window current.
void waitForMainWindowSize(int width, int height);
// Asks the server for a new size of the main window and lets GLUT's loop deliver the reshape.
void resizeMainWindow(int width, int height);

// The current matrix of a stack (GL_PROJECTION_MATRIX or GL_MODELVIEW_MATRIX).
std::array<float, 16> currentMatrix(GLenum which);
bool isIdentity(const std::array<float, 16>& m, float tolerance = 1e-6f);
