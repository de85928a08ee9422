// The run against the computer on the real main window: "3" and the character choice lead to a
// match whose right board the computer's timer plays; the human's one-player keys and camera
// act on the left board and view only; each round's end screen, the continue rule through
// "c", the computer's level by round and the human's total entering the table.
#include "app/cpu_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/computer_timer.h"
#include "app/game_state.h"
#include "app/match_screens.h"
#include "app/shell.h"
#include "app/timers.h"
#include "game/vs_cpu.h"
#include "render/draw.h"
#include "scores/hiscore.h"
#include "tests/gl/game_support.h"
#include "tests/support/capture.h"
#include "tests/support/temp_dir.h"

namespace {

class CpuRunTest : public testing::Test {
 protected:
  void SetUp() override { resetMainWindow(); }
  void TearDown() override {
    drawnItems = nullptr;
    leaveMatch();
  }
  void press(unsigned char key) {
    glutSetWindow(gameState.mainWindow);
    dispatchKeys(key, 0, 0);
  }
  // "3", one step to the second character, and "s", into a match from `seed`.
  void startRun(std::uint64_t seed) {
    gameState.screen = SCREEN_PLAYERS;
    press('3');
    ASSERT_EQ(gameState.screen, SCREEN_CHARACTER);
    press('>');
    setNextMatchSeed(seed);
    press('s');
    ASSERT_EQ(gameState.screen, SCREEN_PLAY);
  }
  Board& board(int who) { return gameState.players[who].board; }
  const ObjInstance& pieceOf(int who) { return board(who).pieces[board(who).currentPiece]; }
  // The texts of every window's frames while the events are pumped (panels included).
  std::vector<std::string> textsOfFrames() {
    return textsOf([] {
      idleMain();
      pumpEvents();
    });
  }
  // The texts of one frame of the main window.
  std::vector<std::string> textsOfMainFrame() {
    return textsOf([] {
      glutSetWindow(gameState.mainWindow);
      dispatchDisplay();
    });
  }
  template <typename F>
  std::vector<std::string> textsOf(F draw) {
    std::vector<DrawnItem> items;
    drawnItems = &items;
    draw();
    drawnItems = nullptr;
    std::vector<std::string> texts;
    for (const DrawnItem& d : items)
      if (d.kind == DRAWN_TEXT) texts.push_back(d.name);
    return texts;
  }
};

bool contains(const std::vector<std::string>& texts, const std::string& text) {
  for (const std::string& t : texts)
    if (t == text) return true;
  return false;
}

TEST_F(CpuRunTest, ThreeLeadsToAMatchWhoseRightBoardTheComputerPlaysDown) {
  startRun(5);
  EXPECT_EQ(gameState.playerMode, 3);
  EXPECT_EQ(gameState.round, 0);
  EXPECT_EQ(gameState.players[0].character, 1);
  EXPECT_EQ(gameState.players[1].character, 2) << "the computer takes the next character";
  EXPECT_EQ(gameState.players[1].driver, DRIVER_COMPUTER);
  EXPECT_EQ(computerState().level, CPU_EASY);
  const PieceState start = pieceStateOf(pieceOf(1));
  const PieceState humanStart = pieceStateOf(pieceOf(0));
  // The computer's timer thinks, picks a landing and carries it out until the piece is down.
  ASSERT_TRUE(pumpEventsUntil([&] { return computerState().hasTarget; }, 10.0))
      << "the computer never planned";
  const PieceState target = computerState().target;
  EXPECT_FALSE(target.x == start.x && target.z == start.z &&
               target.orientation == start.orientation)
      << "a landing that needs no command shows nothing of the computer";
  ASSERT_TRUE(pumpEventsUntil([&] { return board(1).currentPiece >= 1; }, 30.0))
      << "the computer's piece never landed";
  const PieceState landed = pieceStateOf(board(1).pieces[0]);
  EXPECT_EQ(landed.x, target.x);
  EXPECT_EQ(landed.z, target.z);
  EXPECT_EQ(landed.orientation, target.orientation);
  EXPECT_EQ(board(1).score, 10);
  // The human's board was only let fall.
  const ObjInstance& human = board(0).pieces[0];
  EXPECT_EQ(human.gridX, humanStart.x);
  EXPECT_EQ(human.gridZ, humanStart.z);
  EXPECT_EQ(human.orientation, humanStart.orientation);
}

// The letter keys are the one-player game's on the left board; the second player's keys of a
// match do not reach the computer's board; the camera keys move the left view only.
TEST_F(CpuRunTest, TheHumanHasTheOnePlayerKeysAndCameraOnTheLeft) {
  startRun(3);
  int x0 = pieceOf(0).gridX, x1 = pieceOf(1).gridX;
  press('.');
  if (pieceOf(0).gridX == x0) press(',');  // a piece against the wall slides the other way
  EXPECT_NE(pieceOf(0).gridX, x0);
  EXPECT_EQ(pieceOf(1).gridX, x1);
  int moved = pieceOf(0).gridX;
  press('d');  // player one's slide in a match of two
  EXPECT_EQ(pieceOf(0).gridX, moved);
  dispatchSpecialKeys(GLUT_KEY_LEFT, 0, 0);
  dispatchSpecialKeys(GLUT_KEY_RIGHT, 0, 0);
  EXPECT_EQ(pieceOf(1).gridX, x1);

  // Two frames with nothing but the camera keys between them.
  const int w = gameState.windowWidth, h = gameState.windowHeight;
  auto frame = [&] {
    glutSetWindow(gameState.mainWindow);
    drawPlayScreen();
    // Between the character panels at the bottom corners and below the score panels.
    return std::make_pair(readRegion(w / 8, h / 5, w / 2 - w / 8, h / 2 - h / 5),
                          readRegion(w / 2, h / 5, w / 2 - w / 8, h / 2 - h / 5));
  };
  // The human's camera starts where the match's fixed camera stands, so both halves look alike.
  const Camera start = matchCamera();
  auto sameCamera = [](const Camera& a, const Camera& b) {
    return a.x == b.x && a.y == b.y && a.zoom == b.zoom && a.tilt == b.tilt && a.turn == b.turn &&
           a.roll == b.roll && a.turnSteps == b.turnSteps;
  };
  EXPECT_TRUE(sameCamera(gameState.players[0].camera, start));
  auto before = frame();
  press('8');
  press('9');
  press('1');
  EXPECT_FALSE(sameCamera(gameState.players[0].camera, start));
  auto after = frame();
  EXPECT_NE(before.first, after.first) << "the left view follows the human's camera";
  EXPECT_EQ(before.second, after.second) << "the computer's view stays fixed";
  // The tilt keys stop at their limits from the match camera's tilt too.
  for (int n = 0; n < 12; ++n) press('9');
  EXPECT_EQ(gameState.players[0].camera.tilt, 0.0);
  // "5" takes the camera back to where this mode starts it, not to the one-player camera.
  press('5');
  EXPECT_TRUE(sameCamera(gameState.players[0].camera, start));
  EXPECT_EQ(frame().first, before.first);

  beginCapture();
  press('i');
  std::string dump = endCapture();
  EXPECT_EQ(dump.find("Player "), std::string::npos) << "the run names no numbered players";
  EXPECT_NE(dump.find("\nYou\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\nThe computer\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Vs. CPU round:1 level:easy\n"), std::string::npos) << dump;
}

TEST_F(CpuRunTest, TheScorePanelsNameWhoseBoardTheyShow) {
  startRun(4);
  std::vector<std::string> texts = textsOfFrames();
  EXPECT_TRUE(contains(texts, "You"));
  EXPECT_TRUE(contains(texts, "The computer"));
  for (const char* gone : {"P1", "Vs.", "Vs. CPU", "CPU", "Player 1"})
    EXPECT_FALSE(contains(texts, gone)) << gone;
}

// Each round ends on a screen that says who won; only a win before the final battle lets "c"
// play the next round, against the level of that round. A round the human ends with "q" is
// given up: the computer wins it, however far ahead the human was.
TEST_F(CpuRunTest, TheEndScreenSaysWhoWonAndCContinuesOnlyAfterAWin) {
  struct Case {
    int round, human, computer;
    bool quit;
    std::vector<std::string> lines;
    bool continues;
    ComputerLevel nextLevel;
  } cases[] = {
      {0,
       30,
       20,
       false,
       {"Round 1 against the computer", "You: 30 points, played on",
        "Computer (easy): 20 points, played on", "You beat the computer",
        "Press C for the next round", "Your overall score is 30 points",
        "Press S to close the run"},
       true,
       CPU_EASY},
      {2,
       40,
       10,
       false,
       {"Round 3 against the computer", "You: 40 points, played on",
        "Computer (easy): 10 points, played on", "You beat the computer",
        "Press C for the next round", "Your overall score is 40 points",
        "Press S to close the run"},
       true,
       CPU_MEDIUM},
      {0,
       20,
       20,
       false,
       {"Round 1 against the computer", "You: 20 points, played on",
        "Computer (easy): 20 points, played on", "A draw does not beat the computer",
        "The run is over", "Your overall score is 20 points", "Press S to close the run"},
       false,
       CPU_EASY},
      {4,
       10,
       50,
       false,
       {"Round 5 against the computer", "You: 10 points, played on",
        "Computer (medium): 50 points, played on", "The computer beat you", "The run is over",
        "Your overall score is 10 points", "Press S to close the run"},
       false,
       CPU_EASY},
      {7,
       90,
       80,
       false,
       {"The final battle", "You: 90 points, played on", "Computer (expert): 80 points, played on",
        "You beat the computer", "You have vanquished the computer!",
        "Your overall score is 90 points", "Press S to close the run"},
       false,
       CPU_EASY},
      {0,
       120,
       20,
       true,
       {"Round 1 against the computer", "You: 120 points, gave up",
        "Computer (easy): 20 points, played on", "You gave up the round: the computer wins it",
        "The run is over", "Your overall score is 120 points", "Press S to close the run"},
       false,
       CPU_EASY},
      {7,
       300,
       10,
       true,
       {"The final battle", "You: 300 points, gave up", "Computer (expert): 10 points, played on",
        "You gave up the round: the computer wins it", "The run is over",
        "Your overall score is 300 points", "Press S to close the run"},
       false,
       CPU_EASY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("round " + std::to_string(c.round) + ", " + std::to_string(c.human) + " to " +
                 std::to_string(c.computer));
    startRun(8);
    gameState.round = c.round;
    board(0).score = c.human;
    board(1).score = c.computer;
    beginCapture();
    if (c.quit) {
      press('q');
    } else {
      endMatchGame();  // as time up or both boards stopping end it
    }
    std::string console = endCapture();
    ASSERT_EQ(gameState.screen, SCREEN_PLAY_END);
    EXPECT_NE(console.find("\n" + c.lines[3] + "\n"), std::string::npos) << console;
    EXPECT_EQ(cpuRunEndLines(), c.lines);
    // The screen draws exactly those lines.
    std::vector<std::string> drawn = textsOfMainFrame();
    EXPECT_EQ(drawn, c.lines);
    press('c');
    if (c.continues) {
      ASSERT_EQ(gameState.screen, SCREEN_PLAY);
      EXPECT_EQ(gameState.round, c.round + 1);
      EXPECT_EQ(computerState().level, c.nextLevel);
      EXPECT_EQ(board(0).score, 0) << "the next round is dealt afresh";
      endMatchGame();
    } else {
      EXPECT_EQ(gameState.screen, SCREEN_PLAY_END);
      EXPECT_EQ(gameState.round, c.round);
    }
    pumpEvents();
  }
}

// "s" closes the run: the human's total of every round enters the table, never the computer's;
// a round given up with "q" ends the run and its points count as played.
TEST_F(CpuRunTest, OnlyTheHumansTotalEntersTheTable) {
  for (int i = 0; i < HISCORE_ENTRIES; ++i) hiScoreTable[i] = {100 - 10 * i, "AAA"};
  startRun(6);
  board(0).score = 60;
  board(1).score = 10;
  endMatchGame();
  press('c');
  ASSERT_EQ(gameState.screen, SCREEN_PLAY);
  board(0).score = 35;
  board(1).score = 150;
  press('q');
  pumpEvents();
  TempDir dir;  // after the games, which load their panels' textures from the run directory
  press('s');
  ASSERT_EQ(gameState.screen, SCREEN_HISCORE_ENTRY);
  std::vector<std::string> entry = textsOfMainFrame();
  EXPECT_FALSE(contains(entry, "Player 1 types")) << "one human, who needs no naming";
  for (const char* k = "WIN\r"; *k; ++k) press(static_cast<unsigned char>(*k));
  EXPECT_EQ(gameState.screen, SCREEN_TITLE);
  bool human = false, computer = false;
  for (const HiScoreEntry& e : hiScoreTable) {
    human = human || (e.score == 95 && std::string(e.initials) == "WIN");
    computer = computer || e.score == 150 || e.score == 160;
  }
  EXPECT_TRUE(human) << "the run's total, 60 + 35";
  EXPECT_FALSE(computer);
  clearHiScoreTable();
}

// A step armed for an earlier game of the run stops: the pop-up menu's "New Game" starts the
// round afresh with a new game number.
TEST_F(CpuRunTest, AComputerStepOfAnEarlierGameStops) {
  startRun(2);
  const int old = playGameNumber();
  startMatchGame();
  ASSERT_NE(playGameNumber(), old);
  // The new game's computer has not yet met its piece: a step that plays takes it up.
  ASSERT_EQ(computerState().piece, -1);
  computerTick(old);
  EXPECT_EQ(computerState().piece, -1) << "a step of the earlier game played";
  computerTick(playGameNumber());
  EXPECT_EQ(computerState().piece, board(1).currentPiece) << "the current game's step plays";
}

}  // namespace
