// One presented frame per drawn frame: every display callback of every window swaps its
// buffers exactly once, and no key handler swaps at all. The swaps are counted at
// glXSwapBuffers (swap_count.h), so a swap from any path is seen.
#include <gtest/gtest.h>

#include <vector>

#include "app/game_flow.h"
#include "app/game_state.h"
#include "app/pacing.h"
#include "app/panels.h"
#include "app/shell.h"
#include "tests/gl/game_support.h"
#include "tests/gl/swap_count.h"

namespace {

// The swaps of the main window and of each panel that exists, taken together.
struct SwapTally {
  long main = 0, score = 0, weather = 0, character = 0;
};

SwapTally tally() {
  SwapTally t;
  const PanelIds& ids = playerOne().panels;
  t.main = swapsOf(drawableOf(gameState.mainWindow));
  if (ids.score) t.score = swapsOf(drawableOf(ids.score));
  if (ids.weather) t.weather = swapsOf(drawableOf(ids.weather));
  if (ids.character) t.character = swapsOf(drawableOf(ids.character));
  return t;
}

SwapTally since(const SwapTally& before) {
  SwapTally now = tally();
  return {now.main - before.main, now.score - before.score, now.weather - before.weather,
          now.character - before.character};
}

class PresentedFramesTest : public testing::Test {
 protected:
  void SetUp() override { resetForGame(); }
  void TearDown() override {
    restoreDisplays();
    leaveGame();
    resetMainWindow();
  }
  void restoreDisplays();
};

// A screen set up so that its frame draws what a player sees there. The game screen needs a
// game with its panels; the out-of-table value draws nothing but is still presented.
void showScreen(ScreenState screen) {
  if (screen == SCREEN_GAME) {
    if (gameState.screen != SCREEN_GAME) startGameAsCharacterScreen();
  } else {
    leaveGame();
    gameState.screen = screen;
  }
  glutSetWindow(gameState.mainWindow);
}

const std::vector<ScreenState> everyScreen() {
  std::vector<ScreenState> screens;
  // The match's two screens need a match: their own test below starts one.
  for (int s = 0; s < SCREEN_COUNT; ++s)
    if (s != SCREEN_MATCH && s != SCREEN_MATCH_END) screens.push_back(static_cast<ScreenState>(s));
  screens.push_back(static_cast<ScreenState>(42));
  return screens;
}

TEST_F(PresentedFramesTest, EveryScreensFrameSwapsTheMainWindowOnce) {
  for (ScreenState screen : everyScreen()) {
    showScreen(screen);
    SwapTally before = tally();
    dispatchDisplay();
    SwapTally swaps = since(before);
    EXPECT_EQ(swaps.main, 1) << "screen " << screen;
    EXPECT_EQ(swaps.score + swaps.weather + swaps.character, 0) << "screen " << screen;
  }
  // The frame that ends a game is presented once too.
  showScreen(SCREEN_GAME);
  gameState.match.timeLeft = 0;
  SwapTally before = tally();
  dispatchDisplay();
  EXPECT_EQ(gameState.screen, SCREEN_END);
  EXPECT_EQ(since(before).main, 1);
}

TEST_F(PresentedFramesTest, AMatchsFramesSwapTheMainWindowOnce) {
  leaveGame();
  gameState.screen = SCREEN_PLAYERS;
  for (unsigned char key : {'2', 's', 's'}) dispatchKeys(key, 0, 0);
  ASSERT_EQ(gameState.screen, SCREEN_MATCH);
  for (unsigned char key : {'d', 'q'}) {
    glutSetWindow(gameState.mainWindow);
    SwapTally before = tally();
    dispatchKeys(key, 0, 0);
    EXPECT_EQ(since(before).main, 0) << "key " << key;
    before = tally();
    dispatchDisplay();
    EXPECT_EQ(since(before).main, 1) << "after key " << key;
  }
  EXPECT_EQ(gameState.screen, SCREEN_MATCH_END);
}

TEST_F(PresentedFramesTest, EachPanelsFrameSwapsThatPanelOnce) {
  showScreen(SCREEN_GAME);
  struct PanelDraw {
    int PanelIds::*id;
    void (*display)();
    long SwapTally::*count;
  };
  const PanelDraw panels[] = {
      {&PanelIds::score, drawScorePanel, &SwapTally::score},
      {&PanelIds::weather, drawWeatherPanel, &SwapTally::weather},
      {&PanelIds::character, drawCharacterPanel, &SwapTally::character},
  };
  for (const PanelDraw& panel : panels) {
    glutSetWindow(playerOne().panels.*panel.id);
    SwapTally before = tally();
    panel.display();
    SwapTally swaps = since(before);
    EXPECT_EQ(swaps.*panel.count, 1);
    EXPECT_EQ(swaps.main + swaps.score + swaps.weather + swaps.character, 1);
  }
}

// Keys that act on each screen and keys that do nothing there; none of them presents a frame,
// each asks for one instead. "q" on the main menu and Enter on the entry screen leave the
// program or write the table, and stay out.
TEST_F(PresentedFramesTest, NoKeySwapsAnyWindowAndEveryKeyAsksForAFrame) {
  const char* keysTried = "xb5m<g";
  for (ScreenState screen : everyScreen()) {
    for (const char* k = keysTried; *k; ++k) {
      showScreen(screen);
      SwapTally before = tally();
      dispatchKeys(static_cast<unsigned char>(*k), 0, 0);
      SwapTally swaps = since(before);
      EXPECT_EQ(swaps.main + swaps.score + swaps.weather + swaps.character, 0)
          << "key " << *k << " on screen " << screen;
    }
  }
  // The character screen's "s" starts a game without presenting anything.
  showScreen(SCREEN_CHARACTER);
  long mainBefore = swapsOf(drawableOf(gameState.mainWindow));
  dispatchKeys('s', 0, 0);
  ASSERT_EQ(gameState.screen, SCREEN_GAME);
  EXPECT_EQ(swapsOf(drawableOf(gameState.mainWindow)) - mainBefore, 0);
  const PanelIds& ids = playerOne().panels;
  for (int panel : {ids.score, ids.weather, ids.character})
    EXPECT_EQ(swapsOf(drawableOf(panel)), 0) << "a new panel swapped before its first frame";
}

// Through GLUT's own loop: the display callbacks GLUT makes in each window of a game, counted
// by wrappers around the real ones, against that window's swaps.
int mainFrames = 0, scoreFrames = 0, weatherFrames = 0, characterFrames = 0;
void countedMain() {
  ++mainFrames;
  dispatchDisplay();
}
void countedScore() {
  ++scoreFrames;
  drawScorePanel();
}
void countedWeather() {
  ++weatherFrames;
  drawWeatherPanel();
}
void countedCharacter() {
  ++characterFrames;
  drawCharacterPanel();
}

void PresentedFramesTest::restoreDisplays() {
  glutSetWindow(gameState.mainWindow);
  glutDisplayFunc(dispatchDisplay);
  const PanelIds& ids = playerOne().panels;
  if (gameState.screen != SCREEN_GAME) return;
  glutSetWindow(ids.score);
  glutDisplayFunc(drawScorePanel);
  glutSetWindow(ids.weather);
  glutDisplayFunc(drawWeatherPanel);
  glutSetWindow(ids.character);
  glutDisplayFunc(drawCharacterPanel);
  glutSetWindow(gameState.mainWindow);
}

TEST_F(PresentedFramesTest, InGlutsLoopEveryWindowSwapsOncePerDisplayCallback) {
  showScreen(SCREEN_GAME);
  const PanelIds& ids = playerOne().panels;
  glutSetWindow(ids.score);
  glutDisplayFunc(countedScore);
  glutSetWindow(ids.weather);
  glutDisplayFunc(countedWeather);
  glutSetWindow(ids.character);
  glutDisplayFunc(countedCharacter);
  glutSetWindow(gameState.mainWindow);
  glutDisplayFunc(countedMain);
  mainFrames = scoreFrames = weatherFrames = characterFrames = 0;
  SwapTally before = tally();
  // The frame timer drives the frames, as in the program; keys come between them.
  startFramePacing();
  for (int round = 0; round < 10; ++round) {
    glutSetWindow(gameState.mainWindow);
    dispatchKeys(round % 2 ? '<' : '>', 0, 0);
    pumpEvents(2);
  }
  stopFramePacing();
  pumpEvents(2);
  SwapTally swaps = since(before);
  EXPECT_GT(mainFrames, 0);
  EXPECT_GT(scoreFrames, 0);
  EXPECT_GT(weatherFrames, 0);
  EXPECT_GT(characterFrames, 0);
  EXPECT_EQ(swaps.main, mainFrames);
  EXPECT_EQ(swaps.score, scoreFrames);
  EXPECT_EQ(swaps.weather, weatherFrames);
  EXPECT_EQ(swaps.character, characterFrames);
}

}  // namespace
