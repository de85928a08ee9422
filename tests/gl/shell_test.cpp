// The shell's projection rule and dispatch, on the real main window.
#include "app/shell.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/game_state.h"
#include "app/one_player_run.h"
#include "render/catalogue_gl.h"
#include "tests/gl/gl_support.h"
#include "tests/gl/swap_count.h"

namespace {

int displayCalls = 0;
void countDisplay() { ++displayCalls; }

// The main window's presented frames each time the waiting work ran.
std::vector<long> workRanAtSwap;
void waitingWork() { workRanAtSwap.push_back(swapsOf(drawableOf(gameState.mainWindow))); }

class ShellTest : public testing::Test {
 protected:
  void SetUp() override { resetMainWindow(); }
  void TearDown() override {
    glutDisplayFunc(dispatchDisplay);
    resetMainWindow();
  }
  // Redisplays posted since the last call, as GLUT delivers them.
  int deliveredRedisplays() {
    displayCalls = 0;
    glutDisplayFunc(countDisplay);
    pumpEvents(3);
    int n = displayCalls;
    glutDisplayFunc(dispatchDisplay);
    return n;
  }
  // Lets the window's own expose events pass until nothing is pending.
  void drainRedisplays() {
    for (int i = 0; i < 20 && deliveredRedisplays() != 0; ++i) {
    }
  }
};

TEST_F(ShellTest, OffTheGameScreenBothMatricesAreIdentity) {
  gameState.screen = SCREEN_TITLE;
  reshapeMain(640, 480);
  EXPECT_TRUE(isIdentity(currentMatrix(GL_PROJECTION_MATRIX)));
  EXPECT_TRUE(isIdentity(currentMatrix(GL_MODELVIEW_MATRIX)));
  GLint mode = 0, viewport[4];
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(mode, GL_MODELVIEW);
  EXPECT_EQ(viewport[2], 640);
  EXPECT_EQ(viewport[3], 480);
  EXPECT_EQ(gameState.windowWidth, 640);
  EXPECT_EQ(gameState.windowHeight, 480);
}

// A game keeps the arrangement it starts with at every size: the perspective in the model-view
// matrix, the projection at identity, and the lights placed through the perspective, where a
// game started at that size has them.
TEST_F(ShellTest, OnTheGameScreenTheModelViewHoldsAPerspectiveWithTheWindowsAspect) {
  gameState.screen = SCREEN_PLAY;
  reshapeMain(800, 400);
  auto p = currentMatrix(GL_MODELVIEW_MATRIX);
  double f = 1.0 / std::tan(30.0 * M_PI / 180.0);
  EXPECT_NEAR(p[0], f / 2.0, 1e-5);
  EXPECT_NEAR(p[5], f, 1e-5);
  EXPECT_NEAR(p[10], (80.0 + 1.0) / (1.0 - 80.0), 1e-5);
  EXPECT_NEAR(p[11], -1.0, 1e-6);
  EXPECT_NEAR(p[14], 2.0 * 80.0 * 1.0 / (1.0 - 80.0), 1e-5);
  EXPECT_TRUE(isIdentity(currentMatrix(GL_PROJECTION_MATRIX)));
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);

  float placed0[4], placed1[4], direction[4];
  glGetLightfv(GL_LIGHT0, GL_POSITION, placed0);
  glGetLightfv(GL_LIGHT1, GL_POSITION, placed1);
  glGetLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, direction);
  // The lights as a game started in a window of that size places them.
  glLoadIdentity();
  gluPerspective(60.0, 2.0, 1.0, 80.0);
  setupLighting();
  float want0[4], want1[4], wantDirection[4];
  glGetLightfv(GL_LIGHT0, GL_POSITION, want0);
  glGetLightfv(GL_LIGHT1, GL_POSITION, want1);
  glGetLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, wantDirection);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(placed0[i], want0[i]) << i;
    EXPECT_FLOAT_EQ(placed1[i], want1[i]) << i;
  }
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(direction[i], wantDirection[i]) << i;
  // Through a plain projection the lights would stand elsewhere in eye space.
  EXPECT_GT(std::fabs(want1[1] - 90.1f), 1.0f);
}

TEST_F(ShellTest, AHeightOfZeroOnTheGameScreenDoesNotStop) {
  gameState.screen = SCREEN_PLAY;
  reshapeMain(800, 0);
  EXPECT_EQ(gameState.windowHeight, 0);
  reshapeMain(800, 800);
  EXPECT_NEAR(currentMatrix(GL_MODELVIEW_MATRIX)[0], 1.0 / std::tan(30.0 * M_PI / 180.0), 1e-5);
}

// The frames come from the frame timer alone: neither a key nor a frame asks for another, and
// one frame step asks every window for one.
TEST_F(ShellTest, OnlyTheFrameStepAsksForFrames) {
  drainRedisplays();
  ASSERT_EQ(deliveredRedisplays(), 0);
  // A dealt supply with no time left: the game screen's frame ends the game before it would
  // draw any model.
  newGame();
  gameState.match.timeLeft = 0;
  for (ScreenState s : {SCREEN_TITLE, SCREEN_PLAY, SCREEN_PLAY_END, static_cast<ScreenState>(42)}) {
    gameState.screen = s;
    dispatchKeys('x', 0, 0);
    EXPECT_EQ(deliveredRedisplays(), 0) << "key on screen " << s;
    dispatchDisplay();
    EXPECT_EQ(deliveredRedisplays(), 0) << "frame on screen " << s;
    idleMain();
    EXPECT_EQ(deliveredRedisplays(), 1) << "frame step on screen " << s;
  }
}

// Work that waits for the next frame (the pop-up menu at start-up) runs once, after that frame
// is presented, and not again.
TEST_F(ShellTest, WorkAfterTheNextFrameRunsOnceTheFrameIsPresented) {
  gameState.screen = SCREEN_TITLE;
  workRanAtSwap.clear();
  afterNextFrame(waitingWork);
  drawCurrentScreen();
  EXPECT_TRUE(workRanAtSwap.empty()) << "ran before any frame was presented";
  const long before = swapsOf(drawableOf(gameState.mainWindow));
  dispatchDisplay();
  ASSERT_EQ(workRanAtSwap.size(), 1u);
  EXPECT_EQ(workRanAtSwap[0], before + 1) << "ran before its frame was presented";
  dispatchDisplay();
  EXPECT_EQ(workRanAtSwap.size(), 1u) << "ran again at a later frame";
}

}  // namespace
