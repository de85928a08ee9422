// A frame in which only the weather moved is the kept picture of the scene with the weather drawn
// over it: the same pixels, frame by frame, as the whole scene drawn every frame. Each moving
// weather (wind, ice, a strike) is played for 120 frames in the game and in a match, in an
// 800 x 800 window and in full screen at 1280 x 1024, once with the picture kept and once drawn
// whole, with a piece falling, a key pressed and the window resized on the way.
#include "app/kept_scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/pacing.h"
#include "app/popup_menu.h"
#include "app/timers.h"
#include "app/weather_view.h"
#include "app/window_frames.h"
#include "game/rules.h"
#include "game/versus.h"
#include "render/draw.h"
#include "tests/gl/game_support.h"

// After every other header: Xlib's macros (None, Bool) would break them.
#include <GL/glx.h>

namespace {

// The pop-up menu's values for the display modes.
constexpr int MENU_FULL_1280 = 9;
constexpr int MENU_WINDOW = 10;
constexpr int WINDOW_SIZE = 800;

constexpr int FRAMES = 120;
constexpr int FALL_FRAME = 30, KEY_FRAME = 60, RESIZE_FRAME = 90;
// A strike shows for STRIKE_MS: the clock steps 10 ms a frame, and strikes come at these frames
// (the second one shows while the key and the resize come).
constexpr int STRIKE_FRAMES[] = {0, 55};
constexpr int STRIKE_STEP_MS = 10, MOVING_STEP_MS = 17;

struct MovingWeather {
  const char* name;
  Weather weather;
  bool strikes;
};
// The strikes come in fair weather, which adds nothing of its own and brings no strike from the
// clock.
constexpr MovingWeather WEATHERS[] = {
    {"wind", WEATHER_WINDY, false}, {"ice", WEATHER_ICY, false}, {"strike", WEATHER_FAIR, true}};

struct Case {
  MovingWeather weather;
  bool match;
  bool fullScreen;
};

std::string nameOf(const Case& c) {
  return std::string(c.weather.name) + (c.match ? "_match" : "_game") +
         (c.fullScreen ? "_full" : "_window");
}
std::string caseName(const testing::TestParamInfo<Case>& info) { return nameOf(info.param); }
// How the test's name shows its case (rather than the record's bytes).
void PrintTo(const Case& c, std::ostream* out) { *out << nameOf(c); }

std::vector<Case> allCases() {
  std::vector<Case> cases;
  for (const MovingWeather& w : WEATHERS)
    for (bool match : {false, true})
      for (bool full : {false, true}) cases.push_back({w, match, full});
  return cases;
}

int clockMs = 0;
int testClock() { return clockMs; }

// A 64-bit FNV-1a digest of the whole back buffer of the main window: two frames are the same
// picture when their digests are.
std::uint64_t digestOfFrame() {
  std::vector<unsigned char> rgb = readRegion(0, 0, gameState.windowWidth, gameState.windowHeight);
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char b : rgb) h = (h ^ b) * 1099511628211ull;
  return h ^ static_cast<std::uint64_t>(gameState.windowWidth) << 48 ^
         static_cast<std::uint64_t>(gameState.windowHeight) << 32;
}

void enterMode(bool fullScreen) {
  glutSetWindow(gameState.mainWindow);
  if (fullScreen) {
    menuSelect(MENU_FULL_1280);
    waitForMainWindowSize(glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT));
  } else {
    if (gameState.fullScreen == 1) {
      menuSelect(MENU_WINDOW);
      pumpEvents(2);
    }
    gameState.fullScreen = -1;
    resizeMainWindow(WINDOW_SIZE, WINDOW_SIZE);
  }
}

// The lightning rule on board `who` alone: its top piece knocked out and the next weather
// drawn; its view shows the strike from now.
void strike(int who) {
  gameState.play.struckPiece[who] = knockOutTopPiece(gameState.players[who].board);
  ++gameState.play.strikes[who];
  gameState.play.strikeMs[who] = clockMs;
  gameState.match.weather = static_cast<Weather>(randomRange(5));
}

// The game or the match started as a player starts it, in the size asked for, with the same
// boards every time and the weather held as the case sets it.
void startCase(const Case& c) {
  resetForGame();
  enterMode(c.fullScreen);
  if (c.match) {
    leaveGame();
    gameState.screen = SCREEN_PLAYERS;
    setNextMatchSeed(7);
    for (unsigned char key : {'2', 's', 's'}) dispatchKeys(key, 0, 0);
  } else {
    startGameAsCharacterScreen();
    srand(1);
    newBoardGame(gameState.match, playerOne(), gameState.gameTime, gameState.difficulty);
  }
  pumpEvents();
  for (int who = 0; who < (c.match ? VERSUS_PLAYERS : 1); ++who)
    landSixPiecesAcross(gameState.players[who].board);
  gameState.weatherOn = -1;  // the clock keeps the weather set here
  gameState.match.weather = c.weather.weather;
  srand(1);
}

// The main window's X window, for keys sent through the server.
unsigned long xWindowOfMain() {
  glutSetWindow(gameState.mainWindow);
  return static_cast<unsigned long>(glXGetCurrentDrawable());
}

struct Played {
  std::vector<std::uint64_t> frames;
  int shown = 0;   // frames given back from the kept picture
  int veiled = 0;  // of them, with the sky's flash laid with the picture
  // A frame right after a change made without GLUT's events between (the fall, a strike, the
  // match's key) that was given back from the picture kept before the change.
  bool staleFrame = false;
};

// The case's 120 frames, each drawn as the dispatch draws it and read before its swap.
Played play(const Case& c, bool kept) {
  setScenesKept(kept);
  clockMs = 100000;
  setWeatherClock(testClock);
  startCase(c);
  const int step = c.weather.strikes ? STRIKE_STEP_MS : MOVING_STEP_MS;
  // A frame starts from the GL state the last one left, so the first frame after other screens
  // may differ in shade from the next: one frame, not compared, draws first.
  glutSetWindow(gameState.mainWindow);
  drawCurrentScreen();
  glutSwapBuffers();
  Played played;
  for (int frame = 0; frame < FRAMES; ++frame) {
    clockMs += step;
    bool changed = frame == FALL_FRAME || (c.match && frame == KEY_FRAME);
    if (c.weather.strikes) {
      for (int at : STRIKE_FRAMES) {
        if (frame != at) continue;
        strike(frame == 0 || !c.match ? 0 : 1);
        changed = true;
      }
    }
    if (frame == FALL_FRAME) {
      if (c.match) {
        playFallStep(gameState.play, gameState.match, gameState.players, 0);
      } else {
        fallTickStep(PLAYER_ONE);
      }
    }
    if (frame == KEY_FRAME) {
      if (c.match) {
        // The match's keys act only while it runs: player two's slide, as GLUT hands it over.
        dispatchSpecialKeys(GLUT_KEY_RIGHT, 0, 0);
        dispatchSpecialKeyUp(GLUT_KEY_RIGHT, 0, 0);
      } else {
        // The camera moves right: a key sent through the server, as a player types it.
        const double x = playerOne().camera.x;
        std::string send = "xdotool key --window " + std::to_string(xWindowOfMain()) + " 6";
        EXPECT_EQ(std::system(send.c_str()), 0);
        EXPECT_TRUE(pumpEventsUntil([x] { return playerOne().camera.x != x; }, 10.0));
      }
    }
    if (frame == RESIZE_FRAME) {
      // Into the other size, through the pop-up menu's display modes and the server's resize.
      if (c.match) gameState.match.running = -1;
      enterMode(!c.fullScreen);
      if (c.match) gameState.match.running = 1;
    }
    glutSetWindow(gameState.mainWindow);
    const long shown = keptScenesShown(), veiled = keptScenesVeiled();
    drawCurrentScreen();
    if (keptScenesVeiled() > veiled) ++played.veiled;
    const bool givenBack = keptScenesShown() > shown;
    if (givenBack) ++played.shown;
    if (changed && givenBack) played.staleFrame = true;
    played.frames.push_back(digestOfFrame());
    glutSwapBuffers();
  }
  EXPECT_EQ(gameState.screen, c.match ? SCREEN_PLAY : SCREEN_PLAY) << "the game ended early";
  setWeatherClock(nullptr);
  setScenesKept(true);
  // Back in the window while the records still know the window's size, then out of the game.
  enterMode(false);
  if (c.match) leaveMatch();
  leaveGame();
  return played;
}

class KeptSceneTest : public testing::TestWithParam<Case> {
 protected:
  void TearDown() override {
    setScenesKept(true);
    setWeatherClock(nullptr);
    resetMainWindow();
  }
};

TEST_P(KeptSceneTest, FramesWithTheKeptPictureAreTheFramesDrawnWhole) {
  const Case& c = GetParam();
  Played kept = play(c, true), whole = play(c, false);
  ASSERT_EQ(whole.frames.size(), static_cast<size_t>(FRAMES));
  ASSERT_EQ(kept.frames.size(), static_cast<size_t>(FRAMES));
  EXPECT_EQ(whole.shown, 0) << "a picture was given back while none is kept";
  for (int frame = 0; frame < FRAMES; ++frame)
    EXPECT_EQ(kept.frames[frame], whole.frames[frame]) << "frame " << frame;
  // The picture was given back in every frame but those after a change of the scene: the first,
  // the fall, the key, the resize and each strike, and a few the server's events drew between.
  EXPECT_FALSE(kept.staleFrame) << "a frame after a change gave the old scene back";
  EXPECT_GE(kept.shown, FRAMES - 12);
  // A game's first strike comes in fair weather: its flash is laid with the picture.
  if (c.weather.strikes && !c.match) {
    EXPECT_GT(kept.veiled, 0);
  }
  // Frames that move differ from each other, so that the comparison sees the weather.
  EXPECT_NE(whole.frames[10], whole.frames[11]);
}

INSTANTIATE_TEST_SUITE_P(EachMovingWeather, KeptSceneTest, testing::ValuesIn(allCases()), caseName);

// The flash laid with the kept picture in one pass gives the pixels of the flash blended over the
// picture, at every millisecond of the flash (every step of its alpha, halves included) and over
// a picture that holds every value of each channel.
TEST_F(KeptSceneTest, AFlashLaidWithTheKeptPictureIsTheFlashBlendedOverIt) {
  resizeMainWindow(WINDOW_SIZE, WINDOW_SIZE);
  const int w = gameState.windowWidth, h = gameState.windowHeight;
  std::vector<unsigned char> picture(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char* p = &picture[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = static_cast<unsigned char>(x);
      p[1] = static_cast<unsigned char>(y);
      p[2] = static_cast<unsigned char>(x * 7 + y * 3);
    }
  glViewport(0, 0, w, h);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  pushWindowMatrices();
  glRasterPos2f(-1.0f, -1.0f);
  glDrawPixels(w, h, GL_RGB, GL_UNSIGNED_BYTE, picture.data());
  popWindowMatrices();
  const SceneKey key = windowSceneKey(w, h);
  keepScene(key);
  ASSERT_TRUE(showKeptScene(key)) << "the driver gives the picture back exactly";
  WeatherLook look;
  look.weather = WEATHER_FAIR;
  float flash[4];
  int compared = 0;
  for (look.sinceStrikeMs = 0; skyFlashOf(look, flash); ++look.sinceStrikeMs) {
    look.flashLaid = false;
    ASSERT_TRUE(showKeptScene(key));
    drawWeatherView(playerOne().board, look);
    const std::vector<unsigned char> blended = readRegion(0, 0, w, h);
    ASSERT_TRUE(skyFlashLaysUnderStrike(look, flash));
    ASSERT_TRUE(showKeptSceneUnderVeil(key, flash));
    look.flashLaid = true;
    drawWeatherView(playerOne().board, look);
    ASSERT_TRUE(readRegion(0, 0, w, h) == blended) << look.sinceStrikeMs << " ms into the flash";
    ++compared;
  }
  EXPECT_EQ(compared, FLASH_MS);
  dropKeptScene();
}

}  // namespace
