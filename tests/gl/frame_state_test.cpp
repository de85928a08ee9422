// A picture shows what it shows alone: each panel and each board view, drawn after frames that
// left other state behind (another character, another board, a text drawn unlit), gives the
// pixels it gives when drawn after itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/match_screens.h"
#include "app/one_player_run.h"
#include "app/panels.h"
#include "app/shell.h"
#include "tests/gl/game_support.h"
#include "tests/gl/gl_support.h"

namespace {

// What other drawing may leave current in a context: lighting and texturing on (and texturing
// with no texture bound), a normal pointing away, a colour, a texture coordinate, a glowing
// shiny material.
void leaveOtherState() {
  const float glow[4] = {0.5f, 0.1f, 0.4f, 1.0f};
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);
  glNormal3f(0.3f, -0.9f, 0.3f);
  glColor3f(0.9f, 0.2f, 0.6f);
  glTexCoord2f(0.37f, 0.81f);
  glMaterialfv(GL_FRONT, GL_EMISSION, glow);
  glMaterialfv(GL_FRONT, GL_SPECULAR, glow);
  glMaterialf(GL_FRONT, GL_SHININESS, 5.0f);
}
// The same, with lighting off, as a text drawn before leaves it.
void leaveUnlitState() {
  leaveOtherState();
  glDisable(GL_LIGHTING);
}

// A frame drawn before the one compared, or state left by one.
struct Before {
  const char* what;
  void (*leave)();
};

std::vector<unsigned char> currentWindowPixels() {
  return readRegion(0, 0, glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
}

class FrameStateTest : public testing::Test {
 protected:
  void SetUp() override { resetMainWindow(); }
  void TearDown() override {
    leaveGame();
    leaveMatch();
  }
  void press(unsigned char key) {
    glutSetWindow(gameState.mainWindow);
    dispatchKeys(key, 0, 0);
  }
};

// The character panel after every other character ("w" and "e" switch them in a game), after
// no character and after foreign state: the same pixels as after itself.
TEST_F(FrameStateTest, TheCharacterPanelShowsItsCharacterWhateverItDrewBefore) {
  resetForGame();
  startGameAsCharacterScreen();
  glutSetWindow(playerOne().panels.character);
  auto drawCharacterPanelOf = [](int character) {
    Player owner;
    owner.character = character;
    drawCharacterPanel(owner, gameState);
  };
  for (int shown = 0; shown < CHARACTER_COUNT; ++shown) {
    drawCharacterPanelOf(shown);
    drawCharacterPanelOf(shown);
    const std::vector<unsigned char> settled = currentWindowPixels();
    for (int before = -1; before <= CHARACTER_COUNT; ++before) {
      if (before == CHARACTER_COUNT)
        leaveOtherState();
      else
        drawCharacterPanelOf(before);
      drawCharacterPanelOf(shown);
      EXPECT_TRUE(currentWindowPixels() == settled)
          << "character " << shown << " after "
          << (before == CHARACTER_COUNT ? "other state" : std::to_string(before));
    }
  }
}

// The one-player view after frames that showed other things (the aids, fog, other pieces) and
// after foreign state: the same pixels as after itself.
TEST_F(FrameStateTest, TheGameViewShowsItsBoardWhateverWasDrawnBefore) {
  resetForGame();
  startGameAsCharacterScreen();
  for (int i = 0; i < 30; ++i) press('m');  // a few pieces on the board
  gameState.match.running = -1;
  gameState.match.weather = WEATHER_SUNNY;
  glutSetWindow(gameState.mainWindow);
  dispatchDisplay();
  dispatchDisplay();
  const std::vector<unsigned char> settled = readBelowPanels();
  const Before befores[] = {
      {"the aids and fog",
       [] {
         gameState.showGuidelines = 1;
         gameState.showBoundaries = 1;
         gameState.match.weather = WEATHER_FOGGY;
         dispatchDisplay();
         gameState.showGuidelines = -1;
         gameState.showBoundaries = -1;
         gameState.match.weather = WEATHER_SUNNY;
       }},
      {"other state", leaveOtherState},
      {"unlit state", leaveUnlitState},
  };
  for (const Before& before : befores) {
    glutSetWindow(gameState.mainWindow);
    before.leave();
    dispatchDisplay();
    EXPECT_TRUE(readBelowPanels() == settled) << "after " << before.what;
  }
}

// Each half of a match: the right half does not change with what the left board shows, and
// neither half with foreign state left before the frame.
TEST_F(FrameStateTest, EachHalfOfAMatchShowsItsBoardWhateverWasDrawnBefore) {
  gameState.screen = SCREEN_PLAYERS;
  press('2');
  setNextMatchSeed(3);
  press('s');
  press('s');
  ASSERT_EQ(gameState.screen, SCREEN_PLAY);
  gameState.match.running = -1;
  gameState.match.weather = WEATHER_SUNNY;
  // The view between the panels of each half: x 100 to 700 and y 150 to 700 of 800 x 800.
  auto half = [](int who) {
    glutSetWindow(gameState.mainWindow);
    dispatchDisplay();
    return readRegion(who == 0 ? 100 : 400, 150, 300, 550);
  };
  half(1);
  const std::vector<unsigned char> right = half(1), left = half(0);
  // Player one's board gets pieces of other shapes and normals; the right half stays as it was.
  gameState.match.running = 1;
  for (int i = 0; i < 40; ++i) {
    press(' ');
    dispatchKeyUp(' ', 0, 0);
  }
  gameState.match.running = -1;
  ASSERT_GT(gameState.players[0].board.currentPiece, 0);
  EXPECT_TRUE(half(1) == right) << "the right half after other pieces on the left";
  const std::vector<unsigned char> leftNow = half(0);
  for (void (*leave)() : {leaveOtherState, leaveUnlitState}) {
    glutSetWindow(gameState.mainWindow);
    leave();
    EXPECT_TRUE(half(0) == leftNow) << "the left half after foreign state";
    leave();
    EXPECT_TRUE(half(1) == right) << "the right half after foreign state";
  }
  EXPECT_FALSE(leftNow == left) << "the left board's new pieces show";
}

// The screens that show a figure (the title's knight, the chosen character), after a foggy
// game's frame and after foreign state: the same pixels as after themselves.
TEST_F(FrameStateTest, TheScreensWithAFigureShowItWhateverWasDrawnBefore) {
  for (ScreenState screen : {SCREEN_TITLE, SCREEN_CHARACTER}) {
    SCOPED_TRACE(screen);
    resetMainWindow();
    loadModelsAsStartUp();
    gameState.screen = screen;
    glutSetWindow(gameState.mainWindow);
    dispatchDisplay();
    dispatchDisplay();
    const std::vector<unsigned char> settled = currentWindowPixels();
    const Before befores[] = {
        {"other state", leaveOtherState},
        {"unlit state", leaveUnlitState},
        {"a foggy game's frame",
         [] {
           const ScreenState shown = gameState.screen;
           resetForGame();
           startGameAsCharacterScreen();
           gameState.match.weather = WEATHER_FOGGY;
           glutSetWindow(gameState.mainWindow);
           dispatchDisplay();
           leaveGame();
           gameState.screen = shown;
         }},
    };
    for (const Before& before : befores) {
      glutSetWindow(gameState.mainWindow);
      before.leave();
      glutSetWindow(gameState.mainWindow);
      dispatchDisplay();
      EXPECT_TRUE(currentWindowPixels() == settled) << "after " << before.what;
    }
  }
}

}  // namespace
