// The side panels hand their keys on to the main window.
#include "app/panel_keys.h"

#include <GL/freeglut.h>

#include "app/game_state.h"

namespace {

PanelKeyHandlers mainHandlers = {};
int repeatIgnored = 0;

// The handlers act on the main window: what they post or ask of GLUT is the main window's.
void panelKeys(unsigned char key, int x, int y) {
  glutSetWindow(gameState.mainWindow);
  if (mainHandlers.keys) mainHandlers.keys(key, x, y);
}
void panelKeyUp(unsigned char key, int x, int y) {
  glutSetWindow(gameState.mainWindow);
  if (mainHandlers.keyUp) mainHandlers.keyUp(key, x, y);
}
void panelSpecial(int key, int x, int y) {
  glutSetWindow(gameState.mainWindow);
  if (mainHandlers.special) mainHandlers.special(key, x, y);
}
void panelSpecialUp(int key, int x, int y) {
  glutSetWindow(gameState.mainWindow);
  if (mainHandlers.specialUp) mainHandlers.specialUp(key, x, y);
}

}  // namespace

void setPanelKeyHandlers(const PanelKeyHandlers& handlers) { mainHandlers = handlers; }

void forwardPanelKeys() {
  glutKeyboardFunc(panelKeys);
  glutKeyboardUpFunc(panelKeyUp);
  glutSpecialFunc(panelSpecial);
  glutSpecialUpFunc(panelSpecialUp);
  glutIgnoreKeyRepeat(repeatIgnored);
}

void panelsIgnoreKeyRepeat(int ignore) {
  repeatIgnored = ignore;
  int current = glutGetWindow();
  // A retired panel's id is 0 at once, though freeglut takes its window apart later.
  for (const Player& player : gameState.players)
    for (PanelKind kind : PANEL_KINDS)
      if (int window = panelId(player.panels, kind)) {
        glutSetWindow(window);
        glutIgnoreKeyRepeat(ignore);
      }
  if (current) glutSetWindow(current);
}
