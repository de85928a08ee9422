// A game through real resizes of the main window (GLUT's reshape callback, as the window
// manager's resize and the pop-up menu's display modes bring it): the picture keeps the look the
// game started with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/game_state.h"
#include "app/one_player_run.h"
#include "app/popup_menu.h"
#include "app/shell.h"
#include "tests/gl/game_support.h"

namespace {

constexpr int START_SIZE = 800;
constexpr int MENU_FULL_1024 = 8;
constexpr int MENU_WINDOW = 10;

// The main window's own part of a frame: the rows below every panel of either layout.
std::vector<unsigned char> gameFrame() {
  glutSetWindow(gameState.mainWindow);
  dispatchDisplay();
  return readRegion(0, 0, gameState.windowWidth, gameState.windowHeight * 3 / 8);
}

// A game as the character screen starts one, paused so that no tick moves it, with the supply
// the unseeded generator deals first, and its first frame drawn: the GL state that frame
// leaves behind (the last model's texture and colour) is what every later frame starts from.
void startPausedGame() {
  srand(1);
  startGameAsCharacterScreen();
  gameState.match.running = -1;
  glutSetWindow(gameState.mainWindow);
  dispatchDisplay();
}

class ResizeTest : public testing::Test {
 protected:
  void SetUp() override { resetForGame(); }
  void TearDown() override {
    leaveGame();
    gameState.fullScreen = -1;
    resizeMainWindow(START_SIZE, START_SIZE);
    glutPositionWindow(0, 50);
    pumpEvents(2);
    resetMainWindow();
  }
};

// A pixel away and back: the frame is the frame before, pixel for pixel.
TEST_F(ResizeTest, AResizeAndBackGivesTheSamePicture) {
  startPausedGame();
  std::vector<unsigned char> before = gameFrame();
  resizeMainWindow(START_SIZE + 1, START_SIZE);
  resizeMainWindow(START_SIZE, START_SIZE);
  std::vector<unsigned char> after = gameFrame();
  ASSERT_EQ(before.size(), after.size());
  int differing = 0;
  for (size_t i = 0; i < before.size(); ++i) differing += before[i] != after[i];
  EXPECT_EQ(differing, 0) << "bytes that differ after a resize and back";
}

// A game brought to a size by a resize, or by the switch to full screen, draws what a game
// started at that size draws.
TEST_F(ResizeTest, AGameResizedLooksAsAGameStartedAtThatSize) {
  struct Case {
    const char* how;
    bool fullScreen;
    int width, height;
  };
  const Case cases[] = {
      {"a smaller window", false, 640, 480},
      {"a wider window", false, 1000, 700},
      {"full screen", true, glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT)},
  };
  for (const Case& c : cases) {
    resizeMainWindow(c.width, c.height);
    gameState.fullScreen = c.fullScreen ? 1 : -1;
    gameState.screenWidth = 1024;
    startPausedGame();
    std::vector<unsigned char> started = gameFrame();
    leaveGame();
    pumpEvents(2);
    gameState.fullScreen = -1;
    resizeMainWindow(START_SIZE, START_SIZE);

    startPausedGame();
    if (c.fullScreen) {
      glutSetWindow(gameState.mainWindow);
      menuSelect(MENU_FULL_1024);
      for (int i = 0; i < 100 && gameState.windowWidth != c.width; ++i) pumpEvents(1);
    } else {
      resizeMainWindow(c.width, c.height);
    }
    ASSERT_EQ(gameState.windowWidth, c.width) << c.how;
    ASSERT_EQ(gameState.windowHeight, c.height) << c.how;
    std::vector<unsigned char> resized = gameFrame();
    ASSERT_EQ(started.size(), resized.size()) << c.how;
    int differing = 0;
    for (size_t i = 0; i < started.size(); ++i) differing += started[i] != resized[i];
    EXPECT_EQ(differing, 0) << "bytes that differ in " << c.how;
    if (c.fullScreen) {
      menuSelect(MENU_WINDOW);
      pumpEvents(2);
    }
    leaveGame();
    pumpEvents(2);
    gameState.fullScreen = -1;
    resizeMainWindow(START_SIZE, START_SIZE);
  }
}

// Every reshape of the main window in a game places and sizes the panels again by the layout
// in force, as the game's start does: shrunk, grown, and in full screen (where the weather and
// character panels stand at the right of the chosen width).
TEST_F(ResizeTest, ThePanelsFollowEveryResizeByTheLayoutInForce) {
  struct Case {
    const char* how;
    int width, height;  // 0: the full-screen switch of the pop-up menu
    WindowBox score, weather, character;
  };
  const int sw = glutGet(GLUT_SCREEN_WIDTH), sh = glutGet(GLUT_SCREEN_HEIGHT);
  const Case cases[] = {
      {"shrunk", 400, 400, {0, 0, 100, 100}, {300, 0, 100, 50}, {300, 50, 100, 100}},
      {"grown", 1000, 900, {0, 0, 250, 225}, {750, 0, 250, 112}, {750, 112, 250, 225}},
      {"full screen",
       0,
       0,
       {0, 0, sw / 4, sh / 4},
       {1024 - 200, 0, 200, 100},
       {1024 - 200, 100, 200, 200}},
  };
  for (const Case& c : cases) {
    startPausedGame();
    if (c.width == 0) {
      glutSetWindow(gameState.mainWindow);
      menuSelect(MENU_FULL_1024);
      for (int i = 0; i < 100 && gameState.windowWidth != sw; ++i) pumpEvents(1);
    } else {
      resizeMainWindow(c.width, c.height);
    }
    pumpEvents(3);
    const PanelIds& ids = playerOne().panels;
    EXPECT_EQ(windowBox(ids.score), c.score) << c.how;
    EXPECT_EQ(windowBox(ids.weather), c.weather) << c.how;
    EXPECT_EQ(windowBox(ids.character), c.character) << c.how;
    if (c.width == 0) {
      menuSelect(MENU_WINDOW);
      pumpEvents(2);
    }
    leaveGame();
    pumpEvents(2);
    gameState.fullScreen = -1;
    resizeMainWindow(START_SIZE, START_SIZE);
  }
}

}  // namespace
