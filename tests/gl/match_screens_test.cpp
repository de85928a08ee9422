// The match on the real main window: the two character choices, the start with its five
// panels, each player's keys acting on that player's board only, "q" to the end screen and the
// best of three there; the match seed and the panel layouts.
#include "app/match_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/board_view.h"
#include "app/game_state.h"
#include "app/hiscore_screens.h"
#include "app/pacing.h"
#include "app/panel_layout.h"
#include "app/panels.h"
#include "app/play_clock.h"
#include "app/popup_menu.h"
#include "app/shell.h"
#include "app/timers.h"
#include "app/weather_view.h"
#include "board/falling.h"
#include "models/instance.h"
#include "render/catalogue_gl.h"
#include "render/draw.h"
#include "scores/hiscore.h"
#include "tests/gl/game_support.h"
#include "tests/gl/gl_support.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int START_SIZE = 800;
constexpr int MENU_FULL_1024 = 8;
constexpr int MENU_WINDOW = 10;

// The two ways a match is shown: an 800 x 800 window and full screen on the 1280 x 1024 screen.
struct Layout {
  const char* how;
  int width, height;
  bool fullScreen;
};
constexpr Layout LAYOUTS[] = {{"window", 800, 800, false}, {"full screen", 1280, 1024, true}};

// Every panel of the match where the layout in force puts it in the main window as it is now.
void expectPanelsWhereTheLayoutPutsThem(const char* how) {
  const PanelLayout layout = panelLayoutFor(true, gameState.fullScreen == 1);
  for (int i = 0; i < panelRowCount(layout); ++i) {
    const PanelRow& row = panelRow(layout, i);
    PixelRect r = panelRect(row, gameState.windowWidth, gameState.windowHeight, 0);
    WindowBox want{r.x, r.y, r.width, r.height};
    EXPECT_EQ(windowBox(panelId(gameState.players[row.owner].panels, row.kind)), want)
        << how << ", panel " << i;
  }
}

int fixedClockMs = 0;
int fixedClock() { return fixedClockMs; }

class MatchScreensTest : public testing::Test {
 protected:
  void SetUp() override { resetMainWindow(); }
  void TearDown() override { leaveMatch(); }
  void press(unsigned char key) {
    glutSetWindow(gameState.mainWindow);
    dispatchKeys(key, 0, 0);
  }
  // Through both choices to a match from `seed`.
  void startFrom(std::uint64_t seed) {
    gameState.screen = SCREEN_PLAYERS;
    press('2');
    setNextMatchSeed(seed);
    press('s');
    press('s');
    ASSERT_EQ(gameState.screen, SCREEN_PLAY);
  }
  const ObjInstance& pieceOf(int who) {
    const Board& board = gameState.players[who].board;
    return board.pieces[board.currentPiece];
  }
};

TEST_F(MatchScreensTest, TwoChoicesOneAfterTheOtherWithBGoingBackOneStep) {
  gameState.players[1].character = 6;
  gameState.screen = SCREEN_PLAYERS;
  press('2');
  EXPECT_EQ(gameState.screen, SCREEN_CHARACTER);
  EXPECT_EQ(gameState.playerMode, 2);
  EXPECT_EQ(gameState.chooser, 0);
  EXPECT_EQ(gameState.players[1].character, 0) << "each match's choice starts at the first";
  press('>');
  press('>');
  EXPECT_EQ(gameState.players[0].character, 2);
  EXPECT_EQ(gameState.players[1].character, 0);
  press('s');
  EXPECT_EQ(gameState.screen, SCREEN_CHARACTER);
  EXPECT_EQ(gameState.chooser, 1);
  press('<');
  EXPECT_EQ(gameState.players[1].character, 7);
  EXPECT_EQ(gameState.players[0].character, 2);
  press('B');
  EXPECT_EQ(gameState.screen, SCREEN_CHARACTER) << "B from player two's choice";
  EXPECT_EQ(gameState.chooser, 0);
  press('b');
  EXPECT_EQ(gameState.screen, SCREEN_PLAYERS);
}

// The idle turn spins the figure of the player choosing.
TEST_F(MatchScreensTest, TheChooserFigureSpins) {
  for (ObjInstance& c : characterInstances) resetInstanceTransform(c);
  gameState.screen = SCREEN_PLAYERS;
  press('2');
  press('s');
  press('>');
  press('>');
  press('>');
  // A second and a half at 60 degrees a second.
  static double seconds = 0.0;
  setAnimationClock([] { return seconds; });
  for (int i = 0; i < 90; ++i) {
    seconds += 1.0 / 60.0;
    idleMain();
  }
  setAnimationClock(monotonicSeconds);
  EXPECT_NEAR(characterInstances[3].transform.m[0], 0.0f, 1e-4);
  EXPECT_FLOAT_EQ(characterInstances[0].transform.m[0], 1.0f);
}

TEST_F(MatchScreensTest, TheMatchStartsWithBothBoardsDealtAlikeAndFivePanels) {
  startFrom(77);
  EXPECT_EQ(gameState.play.seed, 77u);
  EXPECT_EQ(gameState.match.running, 1);
  EXPECT_EQ(gameState.playerMode, 2);
  for (int i = 0; i < MAXOBJECTS; ++i)
    ASSERT_EQ(gameState.players[0].board.pieces[i].kind, gameState.players[1].board.pieces[i].kind)
        << "piece " << i;
  std::set<int> panels;
  for (const Player& p : gameState.players)
    for (int id : {p.panels.score, p.panels.weather, p.panels.character})
      if (id != 0) panels.insert(id);
  EXPECT_EQ(panels.size(), 5u);
  EXPECT_EQ(gameState.players[1].panels.weather, 0) << "one weather panel, kept with player one";
}

// The board settings hold for both boards of a match.
TEST_F(MatchScreensTest, BothBoardsTakeTheTowerHeightOfTheBoardSettings) {
  for (int levels : {8, 12}) {
    gameState.towerHeight = levels;
    startFrom(11);
    for (const Player& player : gameState.players) EXPECT_EQ(player.board.grid.height, levels);
    glutSetWindow(gameState.mainWindow);
    endMatchGame();
    pumpEvents();
  }
}

TEST_F(MatchScreensTest, MatchSeedsAreFreshUnlessATestSetsOne) {
  std::uint64_t a = nextMatchSeed(), b = nextMatchSeed();
  EXPECT_NE(a, b);
  setNextMatchSeed(5);
  EXPECT_EQ(nextMatchSeed(), 5u);
  EXPECT_NE(nextMatchSeed(), 5u) << "a set seed is used once";
}

TEST_F(MatchScreensTest, EachPlayersKeysMoveOnlyThatPlayersPiece) {
  startFrom(3);
  int x0 = pieceOf(0).gridX, x1 = pieceOf(1).gridX;
  press('d');
  EXPECT_EQ(pieceOf(0).gridX, x0 + 1);
  EXPECT_EQ(pieceOf(1).gridX, x1);
  dispatchSpecialKeys(GLUT_KEY_LEFT, 0, 0);
  EXPECT_EQ(pieceOf(1).gridX, x1 - 1);
  EXPECT_EQ(pieceOf(0).gridX, x0 + 1);
  // The one-player keys do nothing in a match: "." slides player one's piece in a game.
  press('.');
  EXPECT_EQ(pieceOf(0).gridX, x0 + 1);
  dispatchKeyUp('d', 0, 0);
  dispatchSpecialKeyUp(GLUT_KEY_LEFT, 0, 0);
}

// Each board's fall tick moves that board's piece alone, notes when it next falls due for the
// computer's finish of a board, and one of an earlier game moves nothing.
TEST_F(MatchScreensTest, EachBoardsFallTickMovesOnlyItsOwnPiece) {
  startFrom(3);
  const int game = playGameNumber();
  setPlayClock(fixedClock);
  fixedClockMs = 5000;
  int level0 = pieceOf(0).level, level1 = pieceOf(1).level;
  fallTick(fallTickValue(game, 1));
  EXPECT_EQ(pieceOf(1).level, level1 - 1);
  EXPECT_EQ(pieceOf(0).level, level0);
  MatchTimers due = matchTimersDue();
  EXPECT_EQ(due.fallMs[1], 5000 + gameState.players[1].board.fallInterval);
  EXPECT_EQ(due.computerMs, 5000);
  fallTick(fallTickValue(game - 1, 0));  // a tick left over from an earlier game
  EXPECT_EQ(pieceOf(0).level, level0);
  fallTick(fallTickValue(game, 0));
  EXPECT_EQ(pieceOf(0).level, level0 - 1);
  EXPECT_EQ(pieceOf(1).level, level1 - 1);
  setPlayClock(nullptr);
}

// A held drop repeats by the time that has passed, however the held-key timer's ticks fall:
// the first repeat 170 ms after the press, then one every 50 ms; a release stops it, and a loop
// that stalls for seconds gives a quarter of a second's repeats, not a burst.
TEST_F(MatchScreensTest, AHeldDropRepeatsByTheClockHoweverTheTicksFall) {
  startFrom(2);
  const int start = pieceOf(0).level;
  const int t0 = glutGet(GLUT_ELAPSED_TIME);
  press(' ');
  EXPECT_EQ(pieceOf(0).level, start - 1) << "the press drops at once";
  struct Tick {
    int ms;     // since the press
    int drops;  // in all, the press's own included
  };
  const Tick ticks[] = {{37, 1},  {120, 1}, {160, 1}, {195, 2},
                        {260, 3}, {263, 3}, {400, 6}, {580, 10}};
  for (const Tick& tick : ticks) {
    advanceMatchKeys(t0 + tick.ms);
    EXPECT_EQ(pieceOf(0).level, start - tick.drops) << tick.ms << " ms after the press";
  }
  EXPECT_EQ(pieceOf(1).level, start) << "player 2's piece stays";
  dispatchKeyUp(' ', 0, 0);
  advanceMatchKeys(t0 + 2000);
  EXPECT_EQ(pieceOf(0).level, start - 10) << "released";

  // Player 2's End, then a stall of five seconds before the next tick.
  const int t1 = std::max(glutGet(GLUT_ELAPSED_TIME), t0 + 2000);
  dispatchSpecialKeys(GLUT_KEY_END, 0, 0);
  advanceMatchKeys(t1 + 5000);
  EXPECT_EQ(pieceOf(1).level, start - 3) << "the press and the repeats of 250 ms";
  dispatchSpecialKeyUp(GLUT_KEY_END, 0, 0);
}

// A key is held from when its own command is done: a drop whose work took half a second (the
// clock moves on as the piece does) and a release at once give that one drop, no repeats.
int slowDropFromLevel = 0;
int slowDropClock() {
  const Board& board = gameState.players[0].board;
  return 5000 + (board.pieces[board.currentPiece].level < slowDropFromLevel ? 500 : 0);
}

TEST_F(MatchScreensTest, AKeysHoldStartsWhenItsOwnCommandIsDone) {
  startFrom(2);
  slowDropFromLevel = pieceOf(0).level;
  setPlayClock(slowDropClock);
  press(' ');
  dispatchKeyUp(' ', 0, 0);
  setPlayClock(nullptr);
  EXPECT_EQ(pieceOf(0).level, slowDropFromLevel - 1);
}

TEST_F(MatchScreensTest, QEndsTheGameAndTheBestOfThreeGoesOnUntilTwoWins) {
  startFrom(9);
  gameState.players[0].board.score = 20;
  gameState.players[1].board.score = 10;
  press('q');
  EXPECT_EQ(gameState.screen, SCREEN_PLAY_END);
  EXPECT_EQ(gameState.play.gamesPlayed, 1);
  EXPECT_EQ(gameState.play.wins[0], 1);
  pumpEvents();
  press('c');
  ASSERT_EQ(gameState.screen, SCREEN_PLAY);
  EXPECT_EQ(gameState.players[0].board.score, 0) << "the next game is dealt afresh";
  gameState.players[0].board.score = 30;
  press('q');
  EXPECT_EQ(gameState.play.wins[0], 2);
  EXPECT_EQ(gameState.play.totals[0], 50);
  pumpEvents();
  press('c');
  EXPECT_EQ(gameState.screen, SCREEN_PLAY_END) << "the match is won: no third game";
  // A table the totals cannot enter: "s" goes to the title.
  for (HiScoreEntry& entry : hiScoreTable) entry = {1000, "AAA"};
  press('s');
  EXPECT_EQ(gameState.screen, SCREEN_TITLE);
  clearHiScoreTable();
}

// Closing the match offers both totals to the table, the higher first, each with the entry
// screen naming who types; a total that earns no place is skipped.
TEST_F(MatchScreensTest, BothTotalsEnterTheTableTheHigherFirst) {
  TempDir dir;
  struct Case {
    int totals[2];
    int firstTyping;  // -1: straight to the title
    int secondTyping;
  } cases[] = {{{95, 150}, 1, 0}, {{150, 95}, 0, 1}, {{5, 120}, 1, -1}, {{5, 1}, -1, -1}};
  for (const Case& c : cases) {
    for (int i = 0; i < HISCORE_ENTRIES; ++i) hiScoreTable[i] = {100 - 10 * i, "AAA"};
    gameState.play.totals[0] = c.totals[0];
    gameState.play.totals[1] = c.totals[1];
    gameState.play.wins[0] = 2;  // the match is over
    usePlaySession(TWO_PLAYER_MATCH);
    gameState.screen = SCREEN_PLAY_END;
    press('s');
    int typing[] = {c.firstTyping, c.secondTyping};
    const char* initials[] = {"ONE", "TWO"};
    for (int step = 0; step < 2; ++step) {
      if (typing[step] < 0) break;
      ASSERT_EQ(gameState.screen, SCREEN_HISCORE_ENTRY) << "entry " << step;
      EXPECT_EQ(gameState.entryPlayer, typing[step]);
      for (const char* k = initials[step]; *k; ++k) press(static_cast<unsigned char>(*k));
      press('\r');
    }
    EXPECT_EQ(gameState.screen, SCREEN_TITLE);
    EXPECT_EQ(gameState.entryPlayer, -1);
    int rank = 0;
    for (int step = 0; step < 2 && typing[step] >= 0; ++step) {
      int total = c.totals[typing[step]];
      bool found = false;
      for (; rank < HISCORE_ENTRIES && !found; ++rank)
        found = hiScoreTable[rank].score == total &&
                std::string(hiScoreTable[rank].initials) == initials[step];
      EXPECT_TRUE(found) << "total " << total << " not entered in order";
    }
  }
  clearHiScoreTable();
}

// Both layouts at several sizes: every panel inside the window, none over another, the score
// and character panels on their player's side of the seam.
TEST_F(MatchScreensTest, PanelLayoutsKeepToTheirSidesAndNeverOverlap) {
  const int sizes[][2] = {{800, 800}, {640, 480}, {1280, 1024}, {1024, 768}};
  for (bool full : {false, true}) {
    for (const auto& size : sizes) {
      int w = size[0], h = size[1];
      const PanelLayout layout = panelLayoutFor(true, full);
      for (int i = 0; i < panelRowCount(layout); ++i) {
        const PanelRow& row = panelRow(layout, i);
        PixelRect a = panelRect(row, w, h, 0);
        EXPECT_GE(a.x, 0);
        EXPECT_GE(a.y, 0);
        EXPECT_LE(a.x + a.width, w) << "panel " << i << " at " << w << "x" << h;
        EXPECT_LE(a.y + a.height, h) << "panel " << i << " at " << w << "x" << h;
        if (row.kind != PANEL_WEATHER) {
          bool left = a.x + a.width <= w / 2, right = a.x >= w / 2;
          EXPECT_TRUE(row.owner == 0 ? left : right) << "panel " << i << " on the wrong side";
        }
        for (int j = i + 1; j < panelRowCount(layout); ++j) {
          PixelRect b = panelRect(panelRow(layout, j), w, h, 0);
          bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                       b.y + b.height <= a.y;
          EXPECT_TRUE(apart) << "panels " << i << " and " << j << " at " << w << "x" << h;
        }
      }
    }
  }
}

// A reshape of the main window in the middle of a match places every panel again by the
// layout in force: shrunk and grown in a window, in full screen, resized there, and back.
TEST_F(MatchScreensTest, ThePanelsFollowEveryReshapeOfTheMainWindow) {
  startFrom(4);
  pumpEvents();
  expectPanelsWhereTheLayoutPutsThem("at the start");
  resizeMainWindow(400, 400);
  pumpEvents(3);
  expectPanelsWhereTheLayoutPutsThem("shrunk");
  EXPECT_EQ(windowBox(gameState.players[1].panels.score), (WindowBox{300, 0, 100, 50}));
  resizeMainWindow(1000, 900);
  pumpEvents(3);
  expectPanelsWhereTheLayoutPutsThem("grown");
  EXPECT_EQ(windowBox(gameState.players[1].panels.character), (WindowBox{875, 731, 125, 168}));

  const int sw = glutGet(GLUT_SCREEN_WIDTH), sh = glutGet(GLUT_SCREEN_HEIGHT);
  glutSetWindow(gameState.mainWindow);
  menuSelect(MENU_FULL_1024);
  for (int i = 0; i < 100 && gameState.windowWidth != sw; ++i) pumpEvents(1);
  pumpEvents(3);
  ASSERT_EQ(gameState.windowHeight, sh);
  expectPanelsWhereTheLayoutPutsThem("full screen");
  EXPECT_EQ(windowBox(gameState.players[1].panels.character),
            (WindowBox{sw - 200, sh - 200, 200, 200}));
  resizeMainWindow(sw - 100, sh - 80);
  pumpEvents(3);
  expectPanelsWhereTheLayoutPutsThem("resized in full screen");
  EXPECT_EQ(windowBox(gameState.players[1].panels.score), (WindowBox{sw - 300, 0, 200, 100}));

  glutSetWindow(gameState.mainWindow);
  menuSelect(MENU_WINDOW);
  resizeMainWindow(START_SIZE, START_SIZE);
  pumpEvents(3);
  expectPanelsWhereTheLayoutPutsThem("back in a window");
  EXPECT_EQ(windowBox(gameState.players[0].panels.character), (WindowBox{0, 650, 100, 150}));
  EXPECT_EQ(gameState.screen, SCREEN_PLAY);
  glutSetWindow(gameState.mainWindow);
  glutPositionWindow(0, 50);
  pumpEvents(2);
}

// Each score panel names its board's player, in the large font in an 800 x 800 window and all
// in the small one in a 500 x 700 window, where the large texts would reach past the panel's
// edges.
TEST_F(MatchScreensTest, EachScorePanelNamesItsPlayerInAFontThatFitsThePanel) {
  startFrom(4);
  struct Case {
    int width, height;
    bool small;
  };
  for (const Case& c : {Case{START_SIZE, START_SIZE, false}, Case{500, 700, true}}) {
    resizeMainWindow(c.width, c.height);
    pumpEvents(3);
    for (int who = 0; who < VERSUS_PLAYERS; ++who) {
      SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << ", player " << who + 1);
      glutSetWindow(gameState.players[who].panels.score);
      ASSERT_EQ(glutGet(GLUT_WINDOW_WIDTH), c.width / 4);
      std::vector<DrawnItem> items;
      drawnItems = &items;
      drawMatchScorePanel(gameState.players[who], gameState);
      drawnItems = nullptr;
      std::vector<std::string> texts;
      for (const DrawnItem& d : items) {
        if (d.kind != DRAWN_TEXT || d.name.empty()) continue;
        texts.push_back(d.name);
        EXPECT_EQ(d.smallFont, c.small) << d.name;
      }
      EXPECT_EQ(texts, (std::vector<std::string>{"Score:", "0",
                                                 "Time:", std::to_string(gameState.match.timeLeft),
                                                 who == 0 ? "Player 1" : "Player 2"}));
    }
  }
  resizeMainWindow(START_SIZE, START_SIZE);
  pumpEvents(3);
}

// The match's clock strikes each board still playing; that board's view then shows the bolt
// and the flash for a moment, and the stopped board's view shows nothing of it.
TEST_F(MatchScreensTest, AStrikeShowsInTheViewOfEachBoardItHit) {
  startFrom(6);
  for (int who = 0; who < VERSUS_PLAYERS; ++who) {
    const Board& board = gameState.players[who].board;
    for (int i = 0; i < 40 && board.currentPiece == 0; ++i) {
      if (who == 0) {
        press(' ');
        dispatchKeyUp(' ', 0, 0);
      } else {
        dispatchSpecialKeys(GLUT_KEY_END, 0, 0);
        dispatchSpecialKeyUp(GLUT_KEY_END, 0, 0);
      }
    }
    ASSERT_EQ(board.currentPiece, 1);
  }
  gameState.play.ended[1] = END_TOP_ROWS;
  setWeatherClock(fixedClock);
  fixedClockMs = 7000;
  gameState.match.weather = WEATHER_LIGHTNING;
  clockTick(playGameNumber());
  // The game runs on (a paused one's strike stands still): no timer acts between the frames
  // drawn here, which come straight from the display callback.
  ASSERT_EQ(gameState.play.strikes[0], 1);
  EXPECT_EQ(gameState.play.strikeMs[0], 7000);
  EXPECT_EQ(gameState.play.struckPiece[0], 0);
  EXPECT_EQ(gameState.play.strikes[1], 0);
  gameState.match.weather = WEATHER_FAIR;  // the weather after the strike adds nothing

  // The view between the panels of each half: x 100 to 700 and y 150 to 700 of 800 x 800.
  auto half = [](int who) {
    glutSetWindow(gameState.mainWindow);
    dispatchDisplay();
    return readRegion(who == 0 ? 100 : 400, 150, 300, 550);
  };
  fixedClockMs = 7000 + 100;
  std::vector<unsigned char> struckLeft = half(0), struckRight = half(1);
  fixedClockMs = 7000 + 5000;
  std::vector<unsigned char> laterLeft = half(0), laterRight = half(1);
  setWeatherClock(nullptr);
  int changed = 0;
  for (size_t i = 0; i < struckLeft.size(); ++i) changed += struckLeft[i] != laterLeft[i];
  EXPECT_GT(changed, 1000) << "the struck board's view shows the strike";
  EXPECT_EQ(struckRight, laterRight) << "the stopped board was not struck";
  EXPECT_EQ(boardWeatherLook(1, fixedClockMs).sinceStrikeMs, -1);
  EXPECT_EQ(boardWeatherLook(0, 7100).sinceStrikeMs, 100);
  EXPECT_EQ(boardWeatherLook(0, 7100).struckPiece, 0);
}

// How much of a view shows through the fog: the share of its pixels that differ from the
// fog's colour by more than 2 in some channel, and the largest such difference.
struct ThroughFog {
  double share = 0;
  int largest = 0;
};
ThroughFog throughFog(const std::vector<unsigned char>& rgb) {
  int fog[3];
  for (int c = 0; c < 3; ++c) fog[c] = static_cast<int>(std::lround(FOG_COLOUR[c] * 255.0f));
  ThroughFog seen;
  int shown = 0;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
    int d = 0;
    for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(rgb[i + c] - fog[c]));
    if (d > 2) ++shown;
    seen.largest = std::max(seen.largest, d);
  }
  seen.share = static_cast<double>(shown) / (rgb.size() / 3);
  return seen;
}

// In foggy weather each board of a match, and of a run against the computer, shows through
// the fog as the one-player game's board does from its start camera, though the match's
// fixed camera is farther off: the fog thins with the camera's distance from the board.
TEST_F(MatchScreensTest, FogShowsEveryBoardAsTheOnePlayerViewDoes) {
  resetForGame();
  startGameAsCharacterScreen();
  gameState.match.weather = WEATHER_FOGGY;
  gameState.match.running = -1;
  glutSetWindow(gameState.mainWindow);
  dispatchDisplay();
  // Below the panels, which cover the window's top and right, and above the paused label.
  const ThroughFog alone = throughFog(readRegion(0, 100, 600, 400));
  leaveGame();
  resetMainWindow();
  ASSERT_GT(alone.share, 0.2) << "the one-player board shows through its fog";
  ASSERT_GT(alone.largest, 10);

  for (unsigned char mode : {'2', '3'}) {
    gameState.screen = SCREEN_PLAYERS;
    press(mode);
    setNextMatchSeed(5);
    press('s');
    if (mode == '2') press('s');
    ASSERT_EQ(gameState.screen, SCREEN_PLAY);
    gameState.match.weather = WEATHER_FOGGY;
    gameState.match.running = -1;
    glutSetWindow(gameState.mainWindow);
    dispatchDisplay();
    for (int who = 0; who < VERSUS_PLAYERS; ++who) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", board " << who + 1);
      // The view between the panels of each half: x 100 to 700 and y 150 to 700 of 800 x 800.
      ThroughFog seen = throughFog(readRegion(who == 0 ? 100 : 400, 150, 300, 550));
      EXPECT_GT(seen.share, alone.share * 0.75);
      EXPECT_GE(seen.largest, alone.largest * 3 / 4);
    }
    gameState.match.running = 1;
    leaveMatch();
    resetMainWindow();
  }
}

// A segment of what a frame drew, in window coordinates (from the bottom-left corner).
struct Segment {
  float x0, y0, x1, y1;
  bool operator<(const Segment& o) const {
    return std::tie(x0, y0, x1, y1) < std::tie(o.x0, o.y0, o.x1, o.y1);
  }
  bool operator==(const Segment& o) const {
    return std::tie(x0, y0, x1, y1) == std::tie(o.x0, o.y0, o.x1, o.y1);
  }
};

// The match view drawn in GL's feedback mode: every line and every polygon edge it drew, as
// the viewport and the clipping left them, and nothing drawn into the window.
std::multiset<Segment> feedbackOfMatchView() {
  std::vector<GLfloat> buffer(1 << 22);
  glutSetWindow(gameState.mainWindow);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
  glRenderMode(GL_FEEDBACK);
  drawPlayScreen();
  GLint used = glRenderMode(GL_RENDER);
  EXPECT_GT(used, 0) << "the feedback buffer overflowed or the view drew nothing";
  std::multiset<Segment> segments;
  auto round = [](float v) { return std::round(v * 4.0f) / 4.0f; };
  auto add = [&](const GLfloat* a, const GLfloat* b) {
    segments.insert({round(a[0]), round(a[1]), round(b[0]), round(b[1])});
  };
  for (GLint i = 0; i < used;) {
    GLint token = static_cast<GLint>(buffer[i++]);
    switch (token) {
      case GL_POINT_TOKEN:
      case GL_BITMAP_TOKEN:
      case GL_DRAW_PIXEL_TOKEN:
      case GL_COPY_PIXEL_TOKEN:
        add(&buffer[i], &buffer[i]);
        i += 2;
        break;
      case GL_LINE_TOKEN:
      case GL_LINE_RESET_TOKEN:
        add(&buffer[i], &buffer[i + 2]);
        i += 4;
        break;
      case GL_POLYGON_TOKEN: {
        int n = static_cast<int>(buffer[i++]);
        for (int k = 0; k < n; ++k) add(&buffer[i + 2 * k], &buffer[i + 2 * ((k + 1) % n)]);
        i += 2 * n;
        break;
      }
      case GL_PASS_THROUGH_TOKEN:
        i += 1;
        break;
      default:
        ADD_FAILURE() << "unknown feedback token " << token;
        return segments;
    }
  }
  return segments;
}

// What something adds to the match view: the segments drawn with it shown and not without it.
// `show(true)` shows it, `show(false)` hides it, which is how it is left.
template <typename F>
std::vector<Segment> addedToMatchView(F show) {
  show(true);
  const std::multiset<Segment> with = feedbackOfMatchView();
  show(false);
  const std::multiset<Segment> without = feedbackOfMatchView();
  std::vector<Segment> added;
  std::set_difference(with.begin(), with.end(), without.begin(), without.end(),
                      std::back_inserter(added));
  return added;
}

// Whether a segment belongs to a half's board: its middle lies across that half.
bool inHalf(const Segment& s, const PixelRect& half) {
  float mid = (s.x0 + s.x1) / 2;
  return mid >= half.x && mid <= half.x + half.width;
}

// Points of one board's drawing: how many, how many at its half's edge or the window's (cut
// there), and how many under a panel of the layout. `row` counts from the top, like the panels.
struct HalfPoints {
  int points = 0, clipped = 0, covered = 0;
  void add(float x, float row, const PixelRect& half, const Layout& layout) {
    const int w = layout.width, h = layout.height;
    ++points;
    if (x <= half.x + 0.5f || x >= half.x + half.width - 0.5f || row <= 0.5f || row >= h - 0.5f)
      ++clipped;
    const PanelLayout panels = panelLayoutFor(true, layout.fullScreen);
    for (int panel = 0; panel < panelRowCount(panels); ++panel) {
      PixelRect r = panelRect(panelRow(panels, panel), w, h, 0);
      if (x >= r.x && x <= r.x + r.width && row >= r.y && row <= r.y + r.height) ++covered;
    }
  }
};

// The match's fixed camera shows each board's whole tower (the lattice up to the tower's
// height) and the falling piece at its start, inside that board's half and clear of every panel
// of the layout, over most of the half's height; below the board the floor reaches the
// window's bottom edge, with no wall showing under it.
TEST_F(MatchScreensTest, TheFixedCameraShowsEachWholeTowerClearOfThePanels) {
  for (const Layout& layout : LAYOUTS) {
    for (int levels : {8, 10, 12}) {
      SCOPED_TRACE(std::string(layout.how) + ", tower of " + std::to_string(levels));
      gameState.towerHeight = levels;
      startFrom(5);
      resizeMainWindow(layout.width, layout.height);
      gameState.match.running = -1;  // paused: nothing falls between the frames
      // What the tower adds to the view: the lattice and the falling piece.
      const std::vector<Segment> tower = addedToMatchView([](bool shown) {
        gameState.showBoundaries = shown ? 1 : -1;
        for (Player& player : gameState.players)
          player.board.pieces[player.board.currentPiece].active = shown ? 1 : -1;
      });
      ASSERT_GT(tower.size(), 100u);
      const int w = layout.width, h = layout.height;
      for (int who = 0; who < VERSUS_PLAYERS; ++who) {
        PixelRect half = matchViewport(who, w, h);
        float top = static_cast<float>(h), bottom = 0;
        HalfPoints on;
        for (const Segment& s : tower) {
          if (!inHalf(s, half)) continue;  // the other board's
          // Every pixel along the segment.
          float length = std::max(std::fabs(s.x1 - s.x0), std::fabs(s.y1 - s.y0));
          int steps = std::max(1, static_cast<int>(length));
          for (int k = 0; k <= steps; ++k) {
            float t = static_cast<float>(k) / steps;
            float x = s.x0 + (s.x1 - s.x0) * t, row = h - (s.y0 + (s.y1 - s.y0) * t);
            on.add(x, row, half, layout);
            top = std::min(top, row);
            bottom = std::max(bottom, row);
          }
        }
        ASSERT_GT(on.points, 0) << "player " << who + 1 << "'s tower not drawn";
        EXPECT_EQ(on.covered, 0) << "player " << who + 1 << "'s tower under a panel";
        EXPECT_EQ(on.clipped, 0) << "player " << who + 1 << "'s tower cut at its half's edge";
        EXPECT_GT(bottom - top, h * 0.6f)
            << "player " << who + 1 << "'s tower spans rows " << top << " to " << bottom;
        // The bottom row across the middle of the half is floor: no wall beneath it.
        glutSetWindow(gameState.mainWindow);
        dispatchDisplay();
        int across = half.width / 4, floor = 0;
        std::vector<unsigned char> row =
            readRegion(half.x + half.width / 2 - across / 2, 0, across, 1);
        for (int x = 0; x < across; ++x)
          floor += row[x * 3] < 30 && row[x * 3 + 1] > 100 && row[x * 3 + 2] < 30;
        EXPECT_EQ(floor, across) << "player " << who + 1 << ": no floor at the bottom";
      }
      glutSetWindow(gameState.mainWindow);
      endMatchGame();
      pumpEvents();
    }
  }
  gameState.towerHeight = 10;
  resizeMainWindow(START_SIZE, START_SIZE);
  glutPositionWindow(0, 50);
  pumpEvents(2);
}

// At the easier difficulties a piece enters above the levels the fixed camera shows: it is drawn
// at the highest of them, inside its half and clear of every panel, from the moment it enters,
// and falls from there once it has fallen below that level.
TEST_F(MatchScreensTest, APieceEnteringAboveTheViewIsSeenAtOnceClearOfThePanels) {
  constexpr int HIGHEST_SHOWN = 14;
  const int savedDifficulty = gameState.difficulty, savedBoundaries = gameState.showBoundaries,
            savedGuide = gameState.showGuidelines;
  gameState.showBoundaries = -1;
  gameState.showGuidelines = -1;
  for (const Layout& layout : LAYOUTS) {
    for (int difficulty : {1, 2}) {
      SCOPED_TRACE(std::string(layout.how) + ", difficulty " + std::to_string(difficulty));
      gameState.difficulty = difficulty;
      startFrom(5);
      resizeMainWindow(layout.width, layout.height);
      gameState.match.running = -1;  // paused: nothing falls between the frames
      ASSERT_GT(pieceOf(0).level, HIGHEST_SHOWN);
      // What the falling pieces add to the view.
      auto pieces = [] {
        return addedToMatchView([](bool shown) {
          for (Player& player : gameState.players)
            player.board.pieces[player.board.currentPiece].active = shown ? 1 : -1;
        });
      };
      const std::vector<Segment> entering = pieces();
      const int w = layout.width, h = layout.height;
      for (int who = 0; who < VERSUS_PLAYERS; ++who) {
        PixelRect half = matchViewport(who, w, h);
        HalfPoints on;
        for (const Segment& s : entering) {
          if (!inHalf(s, half)) continue;  // the other board's
          on.add(s.x0, h - s.y0, half, layout);
          on.add(s.x1, h - s.y1, half, layout);
        }
        EXPECT_GT(on.points, 0) << "player " << who + 1 << "'s entering piece not drawn";
        EXPECT_EQ(on.clipped, 0) << "player " << who + 1 << "'s entering piece cut at the edge";
        EXPECT_EQ(on.covered, 0) << "player " << who + 1 << "'s entering piece under a panel";
      }
      // Down to the highest level shown the pieces stay where they were drawn; below it, they
      // are drawn lower.
      for (Player& player : gameState.players)
        while (player.board.pieces[player.board.currentPiece].level > HIGHEST_SHOWN)
          dropActivePiece(player.board, false, nullptr);
      EXPECT_EQ(pieces(), entering);
      for (Player& player : gameState.players) dropActivePiece(player.board, false, nullptr);
      ASSERT_EQ(pieceOf(0).level, HIGHEST_SHOWN - 1);
      EXPECT_NE(pieces(), entering);
      glutSetWindow(gameState.mainWindow);
      endMatchGame();
      pumpEvents();
    }
  }
  gameState.difficulty = savedDifficulty;
  gameState.showBoundaries = savedBoundaries;
  gameState.showGuidelines = savedGuide;
  resizeMainWindow(START_SIZE, START_SIZE);
  glutPositionWindow(0, 50);
  pumpEvents(2);
}

TEST_F(MatchScreensTest, ViewportsSplitTheWindowInTwoHalves) {
  PixelRect one = matchViewport(0, 801, 600), two = matchViewport(1, 801, 600);
  EXPECT_EQ(one.x, 0);
  EXPECT_EQ(one.width + two.width, 801);
  EXPECT_EQ(two.x, one.width);
  EXPECT_EQ(one.height, 600);
  EXPECT_EQ(two.height, 600);
}

}  // namespace
