// Shared by the game's GL tests: the models loaded as start-up loads them, and a game
// started the way the character screen starts a run.
#pragma once

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "app/game_state.h"
#include "app/match_screens.h"
#include "app/one_player_run.h"
#include "app/panel_layout.h"
#include "app/run_screens.h"
#include "app/shell.h"
#include "board/falling.h"
#include "board/grid.h"
#include "board/moves.h"
#include "render/catalogue_gl.h"
#include "tests/gl/gl_support.h"

// Start-up steps 5 to 7 in the main window, once per process.
inline void loadModelsAsStartUp() {
  // The environment's start-up has loaded them into the main window; a game starts from there.
  glutSetWindow(gameState.mainWindow);
}

// The main window as start-up leaves it, with a first supply dealt from the unseeded generator.
inline void resetForGame() {
  retirePanels();  // of a game the test started before
  resetMainWindow();
  loadModelsAsStartUp();
  srand(1);
  newGame();
}

// The character screen's "s": camera reset, round 0, the game's perspective multiplied into
// the model-view matrix, startGame; then the panels get mapped and every window draws.
inline void startGameAsCharacterScreen() {
  glutSetWindow(gameState.mainWindow);
  characterKeys('s', 0, 0);
  // Every window draws a frame, as the frame timer asks for them in the program.
  idleMain();
  pumpEvents();
  glutSetWindow(gameState.mainWindow);
}

// Stops the game's own timers while the game runs on: the clock, and a match's falls and held
// keys. Each chain stops at a tick that finds another screen showing, so another one shows for
// longer than any of them waits. The frames a test then steps through change only by what the
// test does, while a running game's weather moves.
inline void stopTheGameTimers() {
  constexpr int CLOCK_MS = 1000, MARGIN_MS = 200;
  int longest = CLOCK_MS;
  for (const Player& player : gameState.players)
    longest = std::max(longest, player.board.fallInterval);
  const ScreenState screen = gameState.screen;
  gameState.screen = SCREEN_TITLE;
  const int until = glutGet(GLUT_ELAPSED_TIME) + longest + MARGIN_MS;
  while (glutGet(GLUT_ELAPSED_TIME) < until) pumpEvents(1);
  gameState.screen = screen;
  glutSetWindow(gameState.mainWindow);
}

// Ends a game the test left running, so that no panel outlives its test.
inline void leaveGame() {
  if (gameState.screen == SCREEN_PLAY) endGame();
  retirePanels();
}

// The end screen of a one-player run after `round`, the game's score and the run's total
// given, against a target of 200, the time up and the board cleared.
inline void setEndScreen(int round, int score, int total) {
  gameState.screen = SCREEN_PLAY_END;
  gameState.round = round;
  playerOne().board.score = score;
  gameState.targetScore = 200;
  gameState.totalScore = total;
  gameState.match.timeLeft = 0;
  clearGrid(playerOne().board.grid);
}

// Six pieces landed across the board (three along x, then three further in), the seventh on its
// way down.
inline void landSixPiecesAcross(Board& board) {
  for (int n = 0; n < 6; ++n) {
    ObjInstance& p = board.pieces[board.currentPiece];
    for (int step = 0; step < n % 3; ++step) moveShapeXPlus(board, p, nullptr);
    for (int step = 0; step < n / 3 * 2; ++step) moveShapeZMinus(board, p, nullptr);
    while (!dropActivePiece(board, false, nullptr).landed) {
    }
  }
}

// Ends a match game the test left running and leaves GL's switches as a new test expects them.
inline void leaveMatch() {
  glutSetWindow(gameState.mainWindow);
  if (gameState.screen == SCREEN_PLAY) endMatchGame();
  pumpEvents();
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_FOG);
  glDisable(GL_DEPTH_TEST);
  resetMainWindow();
}

// Every cell the piece's footprint covers, found by marking it on an empty grid.
inline std::vector<int> footprintCells(const ObjInstance& piece) {
  Grid grid;
  markShape(grid, piece, 1, nullptr);
  std::vector<int> cells;
  for (int i = 0; i < GRID_CELLS; ++i)
    if (grid.cells[i]) cells.push_back(i);
  return cells;
}

// The RGB bytes of a rectangle of the current window's back buffer, bottom row first.
inline std::vector<unsigned char> readRegion(int x, int y, int w, int h) {
  std::vector<unsigned char> buf(static_cast<size_t>(w) * h * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(x, y, w, h, GL_RGB, GL_UNSIGNED_BYTE, buf.data());
  return buf;
}

// The main window's pixels below the panels of a game: what lies under a sub-window is not
// the main window's to read.
inline std::vector<unsigned char> readBelowPanels() {
  return readRegion(0, 0, gameState.windowWidth, gameState.windowHeight * 5 / 8);
}

// The size and place of a window as GLUT reports them (a sub-window's place is relative to
// its parent).
struct WindowBox {
  int x, y, width, height;
  bool operator==(const WindowBox& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};
inline std::ostream& operator<<(std::ostream& out, const WindowBox& b) {
  return out << b.width << "x" << b.height << "+" << b.x << "+" << b.y;
}
inline WindowBox windowBox(int window) {
  int current = glutGetWindow();
  glutSetWindow(window);
  WindowBox box{glutGet(GLUT_WINDOW_X), glutGet(GLUT_WINDOW_Y), glutGet(GLUT_WINDOW_WIDTH),
                glutGet(GLUT_WINDOW_HEIGHT)};
  if (current) glutSetWindow(current);
  return box;
}
