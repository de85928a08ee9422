// Walking the screen table: the one writer of the present screen.
#include "app/screen_table.h"

#include <GL/freeglut.h>

namespace {

const ScreenRow* table = nullptr;
constexpr ScreenRow NOTHING = {};

void useMainWindow() {
  if (gameState.mainWindow > 0 && glutGetWindow() != gameState.mainWindow)
    glutSetWindow(gameState.mainWindow);
}

}  // namespace

void useScreenTable(const ScreenRow* rows) { table = rows; }

const ScreenRow& currentScreenRow() {
  int s = gameState.screen;
  return (table && s >= 0 && s < SCREEN_COUNT) ? table[s] : NOTHING;
}

void goToScreen(ScreenState next) {
  // Before a window exists there is nothing to set up or take down.
  const bool lifeCycle = table && gameState.mainWindow > 0;
  if (lifeCycle) {
    useMainWindow();
    if (const auto leave = currentScreenRow().leave) leave();
    useMainWindow();
  }
  gameState.screen = next;
  if (lifeCycle) {
    if (const auto enter = currentScreenRow().enter) enter();
    useMainWindow();
  }
}

bool currentScreenMoves() {
  const auto moves = currentScreenRow().moves;
  return moves && moves();
}

HeldKeys currentHeldKeys() {
  const ScreenRow& row = currentScreenRow();
  return row.heldNow ? row.heldNow() : row.held;
}
