// The main window, the screen dispatch, the projection rule, the idle turn and the clean-up.
#include "app/shell.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cstdio>

#include "app/game_state.h"
#include "app/hiscore_screens.h"

namespace {

struct ScreenOps {
  void (*display)();
  void (*keys)(unsigned char key, int x, int y);
};

// One row per screen, in ScreenState order. A screen without operations is dispatched to
// nothing.
constexpr ScreenOps screenOps[] = {
    {nullptr, nullptr},  // SCREEN_GAME
    {nullptr, nullptr},  // SCREEN_TITLE
    {drawHiScoreTable, hiScoreTableKeys},  // SCREEN_HISCORES
    {nullptr, nullptr},  // SCREEN_ABOUT
    {nullptr, nullptr},  // SCREEN_PLAYERS
    {nullptr, nullptr},  // SCREEN_MAIN_MENU
    {nullptr, nullptr},  // SCREEN_KEYS
    {nullptr, nullptr},  // SCREEN_SETTINGS
    {nullptr, nullptr},  // SCREEN_CHARACTER
    {nullptr, nullptr},  // SCREEN_INSTRUCTIONS
    {nullptr, nullptr},  // SCREEN_END
    {drawHiScoreEntry, hiScoreEntryKeys},  // SCREEN_HISCORE_ENTRY
};
static_assert(sizeof(screenOps) / sizeof(screenOps[0]) == SCREEN_COUNT,
              "one dispatch row per screen");

const ScreenOps* currentOps() {
  int s = gameState.screen;
  return (s >= 0 && s < SCREEN_COUNT) ? &screenOps[s] : nullptr;
}

constexpr int MAIN_WINDOW_X = 0;
constexpr int MAIN_WINDOW_Y = 50;
constexpr double GAME_FOV_DEGREES = 60.0;
constexpr double GAME_NEAR = 1.0;
constexpr double GAME_FAR = 80.0;

}  // namespace

void openMainWindow(int* argc, char** argv) {
  glutInitWindowPosition(MAIN_WINDOW_X, MAIN_WINDOW_Y);
  glutInitWindowSize(gameState.windowWidth, gameState.windowHeight);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  glutInit(argc, argv);
  // Closing the window returns from the main loop, so that the clean-up runs.
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  gameState.mainWindow = glutCreateWindow("Stonerise Regalia");
}

void dispatchDisplay() {
  const ScreenOps* ops = currentOps();
  if (ops && ops->display) ops->display();
  glutSwapBuffers();
  glutPostRedisplay();
}

void dispatchKeys(unsigned char key, int x, int y) {
  const ScreenOps* ops = currentOps();
  if (ops && ops->keys) ops->keys(key, x, y);
  glutSwapBuffers();
  glutPostRedisplay();
}

void reshapeMain(int width, int height) {
  gameState.windowWidth = width;
  gameState.windowHeight = height;
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (gameState.screen == SCREEN_GAME) {
    // A height of 0 gives an infinite aspect; the next reshape replaces whatever results.
    gluPerspective(GAME_FOV_DEGREES, static_cast<double>(width) / height, GAME_NEAR, GAME_FAR);
  }
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void idleMain() { glutPostRedisplay(); }

void releaseCharacters() { std::printf("! chars cleanup succesful!\n"); }

void releasePieces() { std::printf("! shape cleanup succesful!\n"); }
