// The pop-up menu on the real main window: each entry on the game screen and elsewhere, the
// switch to full screen and back, and the key help.
#include "app/popup_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "app/game_state.h"
#include "app/one_player_run.h"
#include "app/panel_layout.h"
#include "app/run_screens.h"
#include "app/shell.h"
#include "app/timers.h"
#include "tests/gl/gl_support.h"
#include "tests/gl/screen_check.h"
#include "tests/support/capture.h"

namespace {

enum {
  EXIT = 0,
  PAUSE,
  NEW_GAME,
  KEYS,
  BOUNDARIES,
  GUIDELINES,
  FULL_640,
  FULL_800,
  FULL_1024,
  FULL_1280,
  WINDOW_VIEW
};

class PopupMenuTest : public testing::Test {
 protected:
  void SetUp() override { resetMainWindow(); }
  void TearDown() override {
    // Back to the window the other tests expect.
    glutSetWindow(gameState.mainWindow);
    if (glutGet(GLUT_WINDOW_WIDTH) != 800 || glutGet(GLUT_WINDOW_HEIGHT) != 800) {
      glutPositionWindow(0, 50);
      glutReshapeWindow(800, 800);
      waitForSize(800, 800);
    }
    resetMainWindow();
  }
  // Waits for the main window to take a size and for its reshape to store it.
  bool waitForSize(int w, int h) {
    for (int i = 0; i < 100; ++i) {
      pumpEvents(1);
      glutSetWindow(gameState.mainWindow);
      if (glutGet(GLUT_WINDOW_WIDTH) == w && glutGet(GLUT_WINDOW_HEIGHT) == h &&
          gameState.windowWidth == w && gameState.windowHeight == h)
        return true;
    }
    return false;
  }
};

TEST_F(PopupMenuTest, TheMenuHoldsItsElevenEntriesInOrder) {
  const MenuEntry expected[] = {
      {"Toggle Pause", 1},
      {"New Game", 2},
      {"Display Keys", 3},
      {"Visible Boundries Toggle", 4},
      {"Guidelines Toggle", 5},
      {"Full Screen 640*480", 6},
      {"Full Screen 800*600", 7},
      {"Full Screen 1024*768", 8},
      {"Full Screen 1280*1024", 9},
      {"Window View", 10},
      {"Exit", 0},
  };
  ASSERT_EQ(MENU_ENTRY_COUNT, 11);
  for (int i = 0; i < 11; ++i) {
    EXPECT_STREQ(menuEntries[i].text, expected[i].text) << "entry " << i;
    EXPECT_EQ(menuEntries[i].value, expected[i].value) << "entry " << i;
  }
  createPopupMenu();
  EXPECT_EQ(glutGet(GLUT_MENU_NUM_ITEMS), 11);
  glutDetachMenu(GLUT_RIGHT_BUTTON);
  glutDestroyMenu(glutGetMenu());
}

TEST_F(PopupMenuTest, NewGameRestartsTheGameInPlaceKeepingAPause) {
  gameState.screen = SCREEN_PLAY;
  gameState.match.running = -1;
  gameState.gameTime = 120;
  gameState.match.timeLeft = 3;
  playerOne().board.score = 80;
  playerOne().board.currentPiece = 8;
  playerOne().camera.turn = 30;
  menuSelect(NEW_GAME);
  EXPECT_EQ(gameState.screen, SCREEN_PLAY);
  EXPECT_EQ(gameState.match.running, -1);
  EXPECT_EQ(playerOne().board.score, 0);
  EXPECT_EQ(gameState.match.timeLeft, 120);
  EXPECT_EQ(playerOne().board.currentPiece, 0);
  EXPECT_EQ(playerOne().camera.turn, 30);
}

TEST_F(PopupMenuTest, PauseAndNewGameDoNothingOffTheGameScreen) {
  for (ScreenState s : {SCREEN_TITLE, SCREEN_MAIN_MENU, SCREEN_CHARACTER, SCREEN_PLAY_END}) {
    gameState.screen = s;
    gameState.match.running = -1;
    playerOne().board.score = 60;
    gameState.match.timeLeft = 5;
    playerOne().board.currentPiece = 7;
    menuSelect(PAUSE);
    menuSelect(NEW_GAME);
    EXPECT_EQ(gameState.match.running, -1) << "screen " << s;
    EXPECT_EQ(playerOne().board.score, 60) << "screen " << s;
    EXPECT_EQ(gameState.match.timeLeft, 5) << "screen " << s;
    EXPECT_EQ(playerOne().board.currentPiece, 7) << "screen " << s;
    EXPECT_EQ(gameState.screen, s);
  }
}

TEST_F(PopupMenuTest, DisplayKeysPrintsTheKeyHelpOnAnyScreen) {
  const std::string help =
      "Keys\n----\nCamera\n"
      "7/9...Tilt Board\n1/3...Rotate Board\n8...Zoom In\n2...Zoom Out\n4...Camera Left\n"
      "6...Camera Right\n5...Reset Camera\n"
      "\nBlock Controls\n--------------\n"
      "M...Drop Shape\nSpace...Drop to Landing\n"
      "<...Shape left\n>...Shape Right\nF...Shape In\nV...Shape Out\n"
      "G...Rotate Clockwise\nH...Rotate Anti-Clockwise\n";
  for (ScreenState s : {SCREEN_TITLE, SCREEN_PLAY}) {
    gameState.screen = s;
    beginCapture();
    menuSelect(KEYS);
    EXPECT_EQ(endCapture(), help) << "screen " << s;
  }
}

// Chosen on the title, the aids are what the next game shows.
TEST_F(PopupMenuTest, TheWireframeAidsToggleOnAnyScreen) {
  gameState.screen = SCREEN_TITLE;
  menuSelect(BOUNDARIES);
  EXPECT_EQ(gameState.showBoundaries, 1);
  EXPECT_EQ(gameState.showGuidelines, -1);
  menuSelect(GUIDELINES);
  EXPECT_EQ(gameState.showGuidelines, 1);
  gameState.screen = SCREEN_PLAY;
  menuSelect(BOUNDARIES);
  menuSelect(GUIDELINES);
  EXPECT_EQ(gameState.showBoundaries, -1);
  EXPECT_EQ(gameState.showGuidelines, -1);
}

// Outside a game a full-screen entry only switches the mode and stores the width; "Window
// View" gives the window back the size it had before.
TEST_F(PopupMenuTest, FullScreenOutsideAGameAndBackToTheWindow) {
  int screenW = glutGet(GLUT_SCREEN_WIDTH), screenH = glutGet(GLUT_SCREEN_HEIGHT);
  gameState.screen = SCREEN_TITLE;
  resizeMainWindow(640, 560);
  menuSelect(FULL_640);
  EXPECT_EQ(gameState.fullScreen, 1);
  EXPECT_EQ(gameState.screenWidth, 640);
  ASSERT_TRUE(waitForSize(screenW, screenH)) << "the window does not cover the screen";
  EXPECT_EQ(glutGet(GLUT_WINDOW_X), 0);
  EXPECT_EQ(glutGet(GLUT_WINDOW_Y), 0);
  EXPECT_EQ(gameState.screen, SCREEN_TITLE);

  // A second full-screen entry changes nothing, not even the width.
  menuSelect(FULL_1024);
  EXPECT_EQ(gameState.fullScreen, 1);
  EXPECT_EQ(gameState.screenWidth, 640);

  menuSelect(WINDOW_VIEW);
  EXPECT_EQ(gameState.fullScreen, -1);
  EXPECT_TRUE(waitForSize(640, 560)) << "the window does not come back at its size";
  EXPECT_EQ(glutGetWindow(), gameState.mainWindow);

  menuSelect(WINDOW_VIEW);
  EXPECT_EQ(gameState.fullScreen, -1);
  EXPECT_EQ(gameState.screenWidth, 640);
  // A width can be chosen again once back in the window.
  menuSelect(FULL_1280);
  EXPECT_EQ(gameState.screenWidth, 1280);
}

struct Placement {
  int x, y, w, h;
  bool operator==(const Placement& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};
std::ostream& operator<<(std::ostream& os, const Placement& p) {
  return os << p.w << "x" << p.h << "+" << p.x << "+" << p.y;
}

// A sub-window's size and its place in the main window.
Placement placementOf(int window) {
  glutSetWindow(window);
  Placement p{glutGet(GLUT_WINDOW_X), glutGet(GLUT_WINDOW_Y), glutGet(GLUT_WINDOW_WIDTH),
              glutGet(GLUT_WINDOW_HEIGHT)};
  glutSetWindow(gameState.mainWindow);
  return p;
}

class PopupMenuInGameTest : public PopupMenuTest {
 protected:
  void SetUp() override {
    PopupMenuTest::SetUp();
    gameState.screen = SCREEN_CHARACTER;
    characterKeys('s', 0, 0);
    pumpEvents();
    glutSetWindow(gameState.mainWindow);
    ASSERT_EQ(gameState.screen, SCREEN_PLAY);
  }
  void TearDown() override {
    glutSetWindow(gameState.mainWindow);
    if (gameState.screen == SCREEN_PLAY) endGame();
    retirePanels();
    PopupMenuTest::TearDown();
  }
};

// Paused, neither the fall tick nor the clock moves anything; pausing again resumes the game
// where it was, and the ticks act again.
TEST_F(PopupMenuInGameTest, PauseTwiceResumesWithNothingMoved) {
  ObjInstance& piece = playerOne().board.pieces[playerOne().board.currentPiece];
  const int level = piece.level, timeLeft = gameState.match.timeLeft;
  const Matrix4 placed = piece.transform;
  menuSelect(PAUSE);
  EXPECT_EQ(gameState.match.running, -1);
  fallTickStep(PLAYER_ONE);
  clockTick(playGameNumber());
  EXPECT_EQ(piece.level, level);
  EXPECT_EQ(gameState.match.timeLeft, timeLeft);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(piece.transform.m[i], placed.m[i]);

  menuSelect(PAUSE);
  EXPECT_EQ(gameState.match.running, 1);
  EXPECT_EQ(gameState.screen, SCREEN_PLAY);
  EXPECT_EQ(piece.level, level);
  EXPECT_EQ(gameState.match.timeLeft, timeLeft);
  fallTickStep(PLAYER_ONE);
  clockTick(playGameNumber());
  EXPECT_EQ(piece.level, level - 1);
  EXPECT_EQ(gameState.match.timeLeft, timeLeft - 1);
}

TEST_F(PopupMenuInGameTest, ExitEndsTheGameOnTheEndScreenAddingTheScoreOnce) {
  playerOne().board.score = 70;
  gameState.totalScore = 100;
  gameState.match.timeLeft = 30;
  menuSelect(EXIT);
  pumpEvents();
  EXPECT_EQ(gameState.screen, SCREEN_PLAY_END);
  EXPECT_EQ(gameState.match.running, -1);
  EXPECT_EQ(gameState.totalScore, 170);
  glutSetWindow(gameState.mainWindow);
  EXPECT_EQ(glutGet(GLUT_WINDOW_NUM_CHILDREN), 0);
  EXPECT_TRUE(isIdentity(currentMatrix(GL_PROJECTION_MATRIX)));
  EXPECT_TRUE(isIdentity(currentMatrix(GL_MODELVIEW_MATRIX)));
  // Ended from the menu: no reason is given; the screen's texts show as after any game.
  EXPECT_STREQ(endReasonLine(), "");
  drawPlayEndScreen();
  Frame screen = grabFrame();
  EXPECT_TRUE(showsText(screen, -0.8f, 0.6f, "End of Game"));
  EXPECT_TRUE(showsText(screen, -0.5f, -0.3f, "70"));
  EXPECT_EQ(otherPixels(screen), 0);
}

// In full screen the weather and character panels stand at the right of the chosen width and
// the score panel follows the window's new size by the windowed layout, as in a game started
// in full screen; back in the window all three fit the window again.
TEST_F(PopupMenuInGameTest, FullScreenMovesTwoPanelsAndTheWindowViewLaysThemOutAgain) {
  const int score = playerOne().panels.score;
  const int sw = glutGet(GLUT_SCREEN_WIDTH), sh = glutGet(GLUT_SCREEN_HEIGHT);
  EXPECT_EQ(placementOf(playerOne().panels.weather), (Placement{600, 0, 200, 100}));
  menuSelect(FULL_640);
  ASSERT_TRUE(waitForSize(sw, sh));
  pumpEvents(3);
  EXPECT_EQ(playerOne().panels.score, score);
  EXPECT_EQ(placementOf(playerOne().panels.score), (Placement{0, 0, sw / 4, sh / 4}));
  EXPECT_EQ(placementOf(playerOne().panels.weather), (Placement{440, 0, 200, 100}));
  EXPECT_EQ(placementOf(playerOne().panels.character), (Placement{440, 100, 200, 200}));
  EXPECT_EQ(gameState.screen, SCREEN_PLAY);
  EXPECT_EQ(gameState.match.running, 1);

  menuSelect(FULL_1280);
  EXPECT_EQ(gameState.screenWidth, 640);
  EXPECT_EQ(placementOf(playerOne().panels.weather), (Placement{440, 0, 200, 100}));

  // Back in the window at its size before full screen: the windowed layout for 800 x 800.
  menuSelect(WINDOW_VIEW);
  ASSERT_TRUE(waitForSize(800, 800));
  pumpEvents(3);
  EXPECT_EQ(placementOf(playerOne().panels.score), (Placement{0, 0, 200, 200}));
  EXPECT_EQ(placementOf(playerOne().panels.weather), (Placement{600, 0, 200, 100}));
  EXPECT_EQ(placementOf(playerOne().panels.character), (Placement{600, 100, 200, 200}));
  glutSetWindow(gameState.mainWindow);
  EXPECT_EQ(glutGet(GLUT_WINDOW_NUM_CHILDREN), 3);
  EXPECT_EQ(gameState.screen, SCREEN_PLAY);
}

TEST_F(PopupMenuTest, ExitOutsideAGameEndsTheProgramWithStatusZero) {
  for (ScreenState s : {SCREEN_TITLE, SCREEN_MAIN_MENU, SCREEN_PLAY_END, SCREEN_HISCORE_ENTRY}) {
    gameState.screen = s;
    EXPECT_EXIT(menuSelect(EXIT), testing::ExitedWithCode(0), "") << "screen " << s;
  }
  gameState.screen = SCREEN_TITLE;
  EXPECT_EXIT(menuSelect(42), testing::ExitedWithCode(0), "") << "a value outside the menu";
}

}  // namespace
