// The screens' life cycle on the real main window: a change of screen calls the old screen's
// leave, then the new screen's enter, each with the main window current whatever window the
// change came from; the program's table gives every screen a picture and keys.
#include "app/screen_table.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <string>

#include "app/game_state.h"
#include "app/screens.h"
#include "tests/gl/gl_support.h"

namespace {

// What the rows of the test's table saw: "leave <screen> in <window>" and "enter ...".
std::string seen;
void note(const char* what) {
  seen += std::string(what) + " " + std::to_string(gameState.screen) + " in " +
          (glutGetWindow() == gameState.mainWindow ? "main" : "other") + ";";
}
void enterRow() { note("enter"); }
void leaveRow() { note("leave"); }

ScreenRow testRows[SCREEN_COUNT];

class ScreenTableTest : public testing::Test {
 protected:
  void SetUp() override {
    resetMainWindow();
    for (ScreenRow& row : testRows) row = ScreenRow{};
    testRows[SCREEN_TITLE].leave = leaveRow;
    testRows[SCREEN_MAIN_MENU].enter = enterRow;
    testRows[SCREEN_MAIN_MENU].leave = leaveRow;
    seen.clear();
  }
  void TearDown() override {
    useScreenTable(programScreens());
    resetMainWindow();
  }
};

TEST_F(ScreenTableTest, LeaveRunsOnTheOldScreenAndEnterOnTheNewInTheMainWindow) {
  useScreenTable(testRows);
  gameState.screen = SCREEN_TITLE;
  // A change asked for from a panel's callback, with the panel current.
  int panel = glutCreateSubWindow(gameState.mainWindow, 0, 0, 10, 10);
  glutSetWindow(panel);
  goToScreen(SCREEN_MAIN_MENU);
  EXPECT_EQ(seen, "leave " + std::to_string(SCREEN_TITLE) + " in main;enter " +
                      std::to_string(SCREEN_MAIN_MENU) + " in main;");
  EXPECT_EQ(gameState.screen, SCREEN_MAIN_MENU);
  EXPECT_EQ(glutGetWindow(), gameState.mainWindow);
  // A screen with neither changes only the screen.
  seen.clear();
  goToScreen(SCREEN_ABOUT);
  goToScreen(SCREEN_HISCORES);
  EXPECT_EQ(seen, "leave " + std::to_string(SCREEN_MAIN_MENU) + " in main;");
  EXPECT_EQ(gameState.screen, SCREEN_HISCORES);
  glutDestroyWindow(panel);
  glutSetWindow(gameState.mainWindow);
}

TEST_F(ScreenTableTest, EveryScreenOfTheProgramDrawsAndTakesKeys) {
  const ScreenRow* rows = programScreens();
  for (int s = 0; s < SCREEN_COUNT; ++s) {
    EXPECT_NE(rows[s].draw, nullptr) << s;
    EXPECT_NE(rows[s].keys, nullptr) << s;
  }
}

}  // namespace
