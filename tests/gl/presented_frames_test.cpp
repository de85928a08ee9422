// One presented frame per drawn frame: every display callback of every window swaps its
// buffers exactly once, and no key handler swaps at all; and a frame step presents a frame only
// in the windows whose picture may have changed. The swaps are counted at glXSwapBuffers
// (swap_count.h), so a swap from any path is seen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "app/game_state.h"
#include "app/one_player_run.h"
#include "app/pacing.h"
#include "app/panel_layout.h"
#include "app/panels.h"
#include "app/popup_menu.h"
#include "app/shell.h"
#include "app/timers.h"
#include "app/weather_view.h"
#include "app/window_frames.h"
#include "board/falling.h"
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

long panelsOf(const SwapTally& t) { return t.score + t.weather + t.character; }

// Frame steps as the frame timer makes them, each followed by GLUT's delivery of the frames it
// asked for; what every window presented meanwhile.
SwapTally stepFrames(int steps) {
  SwapTally before = tally();
  for (int i = 0; i < steps; ++i) {
    idleMain();
    glutMainLoopEvent();
  }
  return since(before);
}

// Frame steps until a few in a row present nothing: the windows have drawn what they show and
// the server's first exposes of new windows have come and gone. False if that never happens.
bool settle() {
  for (int i = 0, quiet = 0; i < 200; ++i) {
    SwapTally s = stepFrames(1);
    quiet = s.main + panelsOf(s) == 0 ? quiet + 1 : 0;
    if (quiet == 5) return true;
    usleep(10000);
  }
  return false;
}

constexpr int STEPS = 20;
// More steps than every window keeps drawing after a reshape (a new panel's, the window's).
constexpr int SETTLING_STEPS = 40;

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
  if (screen == SCREEN_PLAY) {
    if (gameState.screen != SCREEN_PLAY) startGameAsCharacterScreen();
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
    if (s != SCREEN_PLAY && s != SCREEN_PLAY_END) screens.push_back(static_cast<ScreenState>(s));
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
  // A frame with the time run out is presented once too, and leaves the ending to the clock.
  showScreen(SCREEN_PLAY);
  gameState.match.timeLeft = 0;
  SwapTally before = tally();
  dispatchDisplay();
  EXPECT_EQ(gameState.screen, SCREEN_PLAY);
  EXPECT_EQ(since(before).main, 1);
}

TEST_F(PresentedFramesTest, AMatchsFramesSwapTheMainWindowOnce) {
  leaveGame();
  gameState.screen = SCREEN_PLAYERS;
  for (unsigned char key : {'2', 's', 's'}) dispatchKeys(key, 0, 0);
  ASSERT_EQ(gameState.screen, SCREEN_PLAY);
  for (unsigned char key : {'d', 'q'}) {
    glutSetWindow(gameState.mainWindow);
    SwapTally before = tally();
    dispatchKeys(key, 0, 0);
    EXPECT_EQ(since(before).main, 0) << "key " << key;
    before = tally();
    dispatchDisplay();
    EXPECT_EQ(since(before).main, 1) << "after key " << key;
  }
  EXPECT_EQ(gameState.screen, SCREEN_PLAY_END);
}

TEST_F(PresentedFramesTest, EachPanelsFrameSwapsThatPanelOnce) {
  showScreen(SCREEN_PLAY);
  struct PanelDraw {
    int PanelIds::*id;
    long SwapTally::*count;
  };
  const PanelDraw panels[] = {
      {&PanelIds::score, &SwapTally::score},
      {&PanelIds::weather, &SwapTally::weather},
      {&PanelIds::character, &SwapTally::character},
  };
  for (const PanelDraw& panel : panels) {
    glutSetWindow(playerOne().panels.*panel.id);
    SwapTally before = tally();
    displayPanel();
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
  ASSERT_EQ(gameState.screen, SCREEN_PLAY);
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
  drawScorePanel(playerOne(), gameState);
}
void countedWeather() {
  ++weatherFrames;
  drawWeatherPanel(playerOne(), gameState);
}
void countedCharacter() {
  ++characterFrames;
  drawCharacterPanel(playerOne(), gameState);
}

void PresentedFramesTest::restoreDisplays() {
  glutSetWindow(gameState.mainWindow);
  glutDisplayFunc(dispatchDisplay);
  const PanelIds& ids = playerOne().panels;
  if (gameState.screen != SCREEN_PLAY) return;
  glutSetWindow(ids.score);
  glutDisplayFunc(displayPanel);
  glutSetWindow(ids.weather);
  glutDisplayFunc(displayPanel);
  glutSetWindow(ids.character);
  glutDisplayFunc(displayPanel);
  glutSetWindow(gameState.mainWindow);
}

TEST_F(PresentedFramesTest, InGlutsLoopEveryWindowSwapsOncePerDisplayCallback) {
  showScreen(SCREEN_PLAY);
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

// The screens before and after a game stand still: after its first frames a screen presents
// nothing however many frame steps pass, a key presents exactly one frame (a key that does
// nothing too: any input may change what is shown), and so does a screen change.
TEST_F(PresentedFramesTest, AStillScreenPresentsOneFramePerKeyAndNoneBetween) {
  leaveGame();
  struct Case {
    ScreenState screen;
    unsigned char idleKey;  // does nothing there
    unsigned char actingKey;
    ScreenState after;
  };
  // clang-format off
  const Case cases[] = {
      {SCREEN_TITLE, 'x', 's', SCREEN_MAIN_MENU},
      {SCREEN_MAIN_MENU, 'x', '3', SCREEN_HISCORES},
      {SCREEN_SETTINGS, 'x', '3', SCREEN_SETTINGS},
      {SCREEN_PLAYERS, 'x', 'b', SCREEN_MAIN_MENU},
      {SCREEN_ABOUT, 'x', 'b', SCREEN_MAIN_MENU},
  };
  // clang-format on
  for (const Case& c : cases) {
    gameState.screen = c.screen;
    glutSetWindow(gameState.mainWindow);
    ASSERT_TRUE(settle()) << "screen " << c.screen << " never stood still";
    EXPECT_EQ(stepFrames(STEPS).main, 0) << "screen " << c.screen;
    for (unsigned char key : {c.idleKey, c.actingKey}) {
      dispatchKeys(key, 0, 0);
      EXPECT_EQ(stepFrames(STEPS).main, 1) << "key " << key << " on screen " << c.screen;
    }
    EXPECT_EQ(gameState.screen, c.after);
    // A change made outside any handler shows too: the records differ from the last frame's.
    gameState.difficulty = (gameState.difficulty + 1) % 5;
    EXPECT_EQ(stepFrames(STEPS).main, 1) << "a changed setting on screen " << c.after;
    // What GLUT asks for itself, as after an expose, draws a still screen.
    SwapTally before = tally();
    glutPostWindowRedisplay(gameState.mainWindow);
    glutMainLoopEvent();
    EXPECT_EQ(since(before).main, 1) << "a redisplay GLUT asked for on screen " << c.after;
  }
}

// The character screen's figure turns: a frame at every step, and none once the screen is left.
TEST_F(PresentedFramesTest, TheTurningCharacterPresentsAFrameAtEveryStep) {
  leaveGame();
  stepFrames(SETTLING_STEPS);
  gameState.screen = SCREEN_CHARACTER;
  EXPECT_TRUE(mainWindowMoves());
  EXPECT_EQ(stepFrames(STEPS).main, STEPS);
  dispatchKeys('b', 0, 0);
  ASSERT_EQ(gameState.screen, SCREEN_PLAYERS);
  EXPECT_FALSE(mainWindowMoves());
  EXPECT_EQ(stepFrames(STEPS).main, 1);
}

// A paused game in sunny weather stands still in every window, its clock's ticks included; a
// second of the clock presents one frame in each window (the score panel shows the new time),
// and so does a drop of the piece.
TEST_F(PresentedFramesTest, AGamePresentsAFrameInEachWindowWhenItsRecordsChange) {
  showScreen(SCREEN_PLAY);
  menuSelect(1);  // Toggle Pause
  ASSERT_EQ(gameState.match.running, -1);
  ASSERT_EQ(gameState.match.weather, WEATHER_SUNNY);
  ASSERT_TRUE(settle());
  SwapTally still = stepFrames(STEPS);
  EXPECT_EQ(still.main + panelsOf(still), 0);
  clockTick(playGameNumber());
  still = stepFrames(STEPS);
  EXPECT_EQ(still.main + panelsOf(still), 0) << "a paused clock's tick changes nothing";

  struct Change {
    const char* what;
    void (*make)();
  };
  const Change changes[] = {
      {"a second of the clock",
       [] {
         gameState.match.running = 1;
         int time = gameState.match.timeLeft;
         clockTick(playGameNumber());
         EXPECT_EQ(gameState.match.timeLeft, time - 1);
         gameState.match.running = -1;
       }},
      {"the piece dropped a level", [] { dropActivePiece(playerOne().board, false, nullptr); }},
      {"a key", [] { dispatchKeys('6', 0, 0); }},
  };
  for (const Change& change : changes) {
    change.make();
    SwapTally s = stepFrames(STEPS);
    EXPECT_EQ(s.main, 1) << change.what;
    EXPECT_EQ(s.score, 1) << change.what;
    EXPECT_EQ(s.weather, 1) << change.what;
    EXPECT_EQ(s.character, 1) << change.what;
  }
}

// The server resizes the panels placed from a reshape of the main window later than that
// reshape; a frame drawn between a panel's resize and the reshape that tells GLUT of it keeps
// the old viewport (an undrawn column where the panel grew). So after any reshape every window
// draws at each step for a short while, and then stands still again.
TEST_F(PresentedFramesTest, AfterAReshapeEveryWindowDrawsForAWhileThenStandsStill) {
  showScreen(SCREEN_PLAY);
  menuSelect(1);  // Toggle Pause
  ASSERT_TRUE(settle());
  const int panel = playerOne().panels.character;
  glutSetWindow(panel);
  const int width = glutGet(GLUT_WINDOW_WIDTH), height = glutGet(GLUT_WINDOW_HEIGHT);
  glutReshapeWindow(width + 1, height);
  for (int i = 0; i < 200; ++i) {
    glutMainLoopEvent();
    glutSetWindow(panel);
    if (glutGet(GLUT_WINDOW_WIDTH) == width + 1) break;
    usleep(1000);
  }
  glutSetWindow(panel);
  ASSERT_EQ(glutGet(GLUT_WINDOW_WIDTH), width + 1);
  // The next steps present frames in every window, the panel's own reshape being enough (GLUT
  // may fold a redisplay into the next, so not quite one a step).
  constexpr int FEW = 10;
  SwapTally s = stepFrames(FEW);
  EXPECT_GE(s.main, FEW / 2);
  EXPECT_GE(s.score, FEW / 2);
  EXPECT_GE(s.weather, FEW / 2);
  EXPECT_GE(s.character, FEW / 2);
  // Well past the settling time, nothing more.
  ASSERT_TRUE(settle());
  s = stepFrames(STEPS);
  EXPECT_EQ(s.main + panelsOf(s), 0);
  glutSetWindow(panel);
  glutReshapeWindow(width, height);
  pumpEvents();
}

// A paused match stands still in all six windows; a key's release, a special key and a second
// of its records each present one frame in every window.
TEST_F(PresentedFramesTest, AMatchPresentsAFrameInEveryWindowWhenSomethingChanged) {
  leaveGame();
  gameState.screen = SCREEN_PLAYERS;
  for (unsigned char key : {'2', 's', 's'}) dispatchKeys(key, 0, 0);
  ASSERT_EQ(gameState.screen, SCREEN_PLAY);
  std::vector<int> windows = {gameState.mainWindow};
  for (const Player& player : gameState.players)
    for (int panel : {player.panels.score, player.panels.weather, player.panels.character})
      if (panel != 0) windows.push_back(panel);
  ASSERT_EQ(windows.size(), 6u);
  auto swaps = [&windows] {
    std::vector<long> n;
    for (int window : windows) n.push_back(swapsOf(drawableOf(window)));
    return n;
  };
  auto framesOver = [&](int steps) {
    std::vector<long> before = swaps();
    stepFrames(steps);
    std::vector<long> after = swaps();
    for (size_t i = 0; i < after.size(); ++i) after[i] -= before[i];
    return after;
  };
  menuSelect(1);  // Toggle Pause
  ASSERT_EQ(gameState.match.running, -1);
  ASSERT_TRUE(settle());
  EXPECT_EQ(framesOver(STEPS), std::vector<long>(6, 0));
  struct Change {
    const char* what;
    void (*make)();
  };
  const Change changes[] = {
      {"a key's release", [] { dispatchKeyUp('d', 0, 0); }},
      {"a special key", [] { dispatchSpecialKeys(GLUT_KEY_LEFT, 0, 0); }},
      {"a second less", [] { --gameState.match.timeLeft; }},
  };
  for (const Change& change : changes) {
    change.make();
    EXPECT_EQ(framesOver(STEPS), std::vector<long>(6, 1)) << change.what;
  }
  dispatchKeys('q', 0, 0);
}

// The weather's effects move by time: the game view presents at every step while the wind
// blows, the ice glints or a strike shows, the panels only when the records change, and the
// view once more when the movement stops.
int fakeMs = 0;
int fakeWeatherClock() { return fakeMs; }

TEST_F(PresentedFramesTest, TheGameViewPresentsAtEveryStepWhileItsWeatherMoves) {
  showScreen(SCREEN_PLAY);
  stopTheGameTimers();
  fakeMs = 100000;
  setWeatherClock(fakeWeatherClock);
  ASSERT_TRUE(settle());
  for (Weather weather : {WEATHER_WINDY, WEATHER_ICY}) {
    gameState.match.weather = weather;
    SwapTally s = stepFrames(STEPS);
    EXPECT_EQ(s.main, STEPS) << "weather " << weather;
    EXPECT_EQ(s.weather, 1) << "weather " << weather;
    EXPECT_EQ(s.score, 1) << "weather " << weather;
  }
  // Paused, the frost's glints stand still: the frame that shows the pause, then none.
  menuSelect(1);  // Toggle Pause
  EXPECT_EQ(stepFrames(STEPS).main, 1) << "paused in icy weather";
  EXPECT_EQ(stepFrames(STEPS).main, 0) << "paused in icy weather";
  menuSelect(1);
  EXPECT_EQ(stepFrames(STEPS).main, STEPS) << "resumed in icy weather";
  for (Weather weather : {WEATHER_FOGGY, WEATHER_SUNNY}) {
    gameState.match.weather = weather;
    // The frame that shows the change is the one after the movement stopped.
    EXPECT_EQ(stepFrames(STEPS).main, 1) << "the change to weather " << weather;
    EXPECT_EQ(stepFrames(STEPS).main, 0) << "weather " << weather;
  }
  // A strike, stamped as the clock stamps it: its flash and bolt show for STRIKE_MS.
  gameState.play.strikes[PLAYER_ONE] = 1;
  gameState.play.struckPiece[PLAYER_ONE] = -1;
  gameState.play.strikeMs[PLAYER_ONE] = fakeMs;
  int steps = 0;
  long frames = 0;
  for (; fakeMs < gameState.play.strikeMs[PLAYER_ONE] + STRIKE_MS + 200; fakeMs += 20, ++steps)
    frames += stepFrames(1).main;
  // Every step while it shows (0 to 480 ms), and the one after it ended.
  EXPECT_EQ(frames, STRIKE_MS / 20 + 1);
  EXPECT_LT(frames, steps);
  EXPECT_EQ(stepFrames(STEPS).main, 0);
  setWeatherClock(nullptr);
}

// A match keeps each board's strike in its own records: the strike on either board shows in the
// main window at every step for STRIKE_MS, and one frame more, as a one-player strike does.
TEST_F(PresentedFramesTest, AStrikeOnEitherBoardOfAMatchPresentsWhileItShows) {
  leaveGame();
  gameState.screen = SCREEN_PLAYERS;
  for (unsigned char key : {'2', 's', 's'}) dispatchKeys(key, 0, 0);
  ASSERT_EQ(gameState.screen, SCREEN_PLAY);
  stopTheGameTimers();
  fakeMs = 100000;
  setWeatherClock(fakeWeatherClock);
  stepFrames(SETTLING_STEPS);
  ASSERT_TRUE(settle());
  for (int who = 0; who < VERSUS_PLAYERS; ++who) {
    SCOPED_TRACE(testing::Message() << "a strike on board " << who);
    Play& versus = gameState.play;
    versus.strikes[who] = 1;
    versus.struckPiece[who] = -1;
    versus.strikeMs[who] = fakeMs;
    long frames = 0;
    for (; fakeMs < versus.strikeMs[who] + STRIKE_MS + 200; fakeMs += 20)
      frames += stepFrames(1).main;
    EXPECT_EQ(frames, STRIKE_MS / 20 + 1);
    EXPECT_EQ(stepFrames(STEPS).main, 0);
  }
  setWeatherClock(nullptr);
}

// Through GLUT's loop with the frame timer running: a title screen presents nothing after its
// first frame, and a running game's score panel presents each second as its time changes
// while the still game view presents about as often, far below the refresh rate.
TEST_F(PresentedFramesTest, InGlutsLoopStillWindowsPresentOnlyWhatChanged) {
  leaveGame();
  gameState.screen = SCREEN_TITLE;
  glutSetWindow(gameState.mainWindow);
  stepFrames(SETTLING_STEPS);
  startFramePacing();
  pumpEvents(10);
  SwapTally before = tally();
  pumpEvents(25);
  EXPECT_EQ(since(before).main, 0);
  stopFramePacing();

  showScreen(SCREEN_PLAY);
  ASSERT_EQ(gameState.match.running, 1);
  ASSERT_EQ(gameState.match.weather, WEATHER_SUNNY);
  stepFrames(SETTLING_STEPS);
  startFramePacing();
  pumpEvents(10);
  int time = gameState.match.timeLeft;
  before = tally();
  pumpEvents(110);  // over two seconds
  SwapTally s = since(before);
  stopFramePacing();
  int seconds = time - gameState.match.timeLeft;
  ASSERT_GE(seconds, 1);
  EXPECT_GE(s.score, seconds);
  EXPECT_LE(s.score, 2 * seconds + 1);
  EXPECT_LE(s.main, 2 * seconds + 1);
}

}  // namespace
