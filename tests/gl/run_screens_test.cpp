// Character selection, the run of rounds and the end-of-game screen on the real main window.
#include "app/run_screens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/one_player_run.h"
#include "app/pacing.h"
#include "app/shell.h"
#include "board/grid.h"
#include "game/difficulty.h"
#include "models/instance.h"
#include "render/catalogue_gl.h"
#include "scores/hiscore.h"
#include "tests/gl/gl_support.h"
#include "tests/gl/screen_check.h"

namespace {

// Drives the character choice, the ladder of rounds and the end screen through the real key
// dispatch, and reads the results back from shared state or from the drawn frame. The tests write
// straight into gameState and playerOne(), put a screen in force, send it a key and then check the
// same globals. The fixture gives them an empty grid and a known high score table, and afterwards
// ends a game still in play and clears the GL state. Where a frame is checked for texts, it must
// be grabbed first, because the text check draws over the same back buffer.
class RunScreensTest : public testing::Test {
 protected:
  void SetUp() override {
    resetMainWindow();
    clearGrid(playerOne().board.grid);
    // The scores fall by 10 from 100, so ranks can be worked out by hand: 95 lies between 100 at
    // index 0 and 90 at index 1 and takes rank 1.
    for (int i = 0; i < HISCORE_ENTRIES; ++i) hiScoreTable[i] = {100 - 10 * i, "AAA"};
  }
  void TearDown() override {
    // A test may stop with a game still running. It is ended here, with the main window current,
    // so that the next test does not inherit it.
    if (gameState.screen == SCREEN_PLAY) {
      glutSetWindow(gameState.mainWindow);
      endGame();
    }
    // Enabled GL capabilities belong to the current window's context, so the main window is
    // selected before they are switched off.
    glutSetWindow(gameState.mainWindow);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_FOG);
    glDisable(GL_DEPTH_TEST);
    clearGrid(playerOne().board.grid);
    resetMainWindow();
  }
  // Writes the screen directly instead of going through goToScreen, so no leave or enter step runs
  // and the key meets exactly the state the test set up.
  void press(ScreenState screen, unsigned char key) {
    glutSetWindow(gameState.mainWindow);
    gameState.screen = screen;
    dispatchKeys(key, 0, 0);
  }
  // Ends the game in progress with a score, as the game view or "q" would.
  void finishGame(int score) {
    // A fatal failure here returns from this helper alone; the test that called it carries on with
    // its next line.
    ASSERT_EQ(gameState.screen, SCREEN_PLAY);
    glutSetWindow(gameState.mainWindow);
    // The score has to be in place before endGame, which adds it to the run's total.
    playerOne().board.score = score;
    endGame();
  }
  // Both top rows of one column filled.
  void fillToTheTop() {
    // One column filled this high is enough for the end screen to say the top was reached.
    gridCell(playerOne().board.grid, 2, TOP_ROW_LOW, 3) = 1;
    gridCell(playerOne().board.grid, 2, TOP_ROW_HIGH, 3) = 1;
  }
};

// The ends show the wrap: back from 0 gives 7, on from 7 gives 0. Comma and full stop do the same
// as < and >, and a capital S neither steps nor starts a game.
TEST_F(RunScreensTest, TheChoiceStepsRoundTheEightCharacters) {
  struct Case {
    int from;
    unsigned char key;
    int to;
  } cases[] = {{0, '<', 7}, {0, ',', 7}, {7, '>', 0}, {7, '.', 0}, {3, '<', 2},
               {3, ',', 2}, {3, '>', 4}, {3, '.', 4}, {3, 'S', 3}, {3, 'x', 3}};
  for (const Case& c : cases) {
    playerOne().character = c.from;
    press(SCREEN_CHARACTER, c.key);
    EXPECT_EQ(playerOne().character, c.to) << "key '" << c.key << "' from " << c.from;
    EXPECT_EQ(gameState.screen, SCREEN_CHARACTER) << "key '" << c.key << "'";
  }
}

TEST_F(RunScreensTest, BGoesBackToThePlayerMenu) {
  // press puts the character screen back before each key, so the second letter is not tried on the
  // player menu.
  for (unsigned char key : {'B', 'b'}) {
    press(SCREEN_CHARACTER, key);
    EXPECT_EQ(gameState.screen, SCREEN_PLAYERS);
  }
}

// The shown character turns by the time that passed, 60 degrees a second about its own
// vertical axis, whatever the frame rate; on other screens it keeps its turn.
double fakeSeconds = 0.0;
// Returns a variable that the test moves by hand, so the time between two frames is exactly what
// the test says and not what the machine takes.
double fakeClock() { return fakeSeconds; }

TEST_F(RunScreensTest, TheShownCharacterTurnsSixtyDegreesASecondAtAnyFrameRate) {
  struct Rate {
    int framesPerSecond;
  };
  // Each rate gives a whole number of frames for a second and a half: 90, 45, 216 and 375.
  for (Rate rate : {Rate{60}, Rate{30}, Rate{144}, Rate{250}}) {
    for (ObjInstance& c : characterInstances) resetInstanceTransform(c);
    gameState.screen = SCREEN_CHARACTER;
    playerOne().character = 2;
    fakeSeconds = 10.0;
    // The time at this call is the base of the first step, so it comes after fakeSeconds is set to
    // 10. If the first step were lost, 30 frames a second would give 88 degrees, and m[0] would be
    // about 0.035 instead of 0.
    setAnimationClock(fakeClock);
    // A second and a half: 90 degrees.
    for (int i = 0; i < rate.framesPerSecond * 3 / 2; ++i) {
      // Time moves before the frame step, so each step sees one full frame of it.
      fakeSeconds += 1.0 / rate.framesPerSecond;
      idleMain();
    }
    // After a quarter turn about the vertical axis the cosine in m[0] is 0 and the sine in m[2] is
    // 1 or -1 by the direction of turning, hence the fabs. m[5] belongs to the axis itself and
    // stays 1.
    const float* m = characterInstances[2].transform.m;
    EXPECT_NEAR(m[0], 0.0f, 1e-3) << rate.framesPerSecond << " frames a second";
    EXPECT_NEAR(std::fabs(m[2]), 1.0f, 1e-3) << rate.framesPerSecond << " frames a second";
    EXPECT_NEAR(m[5], 1.0f, 1e-4);
    // The neighbours on both sides keep an untouched transform: only the chosen figure may turn.
    EXPECT_FLOAT_EQ(characterInstances[1].transform.m[0], 1.0f);
    EXPECT_FLOAT_EQ(characterInstances[3].transform.m[0], 1.0f);

    // Half a second more on another screen: no turn.
    gameState.screen = SCREEN_TITLE;
    // Had the figure gone on turning, this half second would add 30 degrees and bring m[0] to
    // -0.5.
    for (int i = 0; i < rate.framesPerSecond / 2; ++i) {
      fakeSeconds += 1.0 / rate.framesPerSecond;
      idleMain();
    }
    EXPECT_NEAR(characterInstances[2].transform.m[0], 0.0f, 1e-3);
  }
  // A frame step right after the clock is set turns nothing.
  for (ObjInstance& c : characterInstances) resetInstanceTransform(c);
  gameState.screen = SCREEN_CHARACTER;
  setAnimationClock(fakeClock);
  idleMain();
  EXPECT_FLOAT_EQ(characterInstances[2].transform.m[0], 1.0f);
  // The clock setting outlives the test, so the real one is put back; under the fake one later
  // frames would see no time pass.
  setAnimationClock(monotonicSeconds);
}

// Every character stands lit and textured between the two yellow lines.
TEST_F(RunScreensTest, TheCharacterScreenShowsEachFigureUnderYellowTexts) {
  setupLighting();
  for (int c = 0; c < CHARACTER_COUNT; ++c) {
    playerOne().character = c;
    drawCharacterScreen();
    // Grabbed before the text checks, since showsText clears the back buffer and draws its own
    // text there.
    Frame screen = grabFrame();
    EXPECT_TRUE(showsText(screen, -0.5f, 0.8f, "Use < and > to Choose your Character"))
        << characterInstances[c].name;
    EXPECT_TRUE(showsText(screen, -0.2f, -0.8f, "and S to select")) << characterInstances[c].name;
    // Counts distinct colours in the middle of the frame, leaving out black and yellow, so neither
    // the background nor the texts can help a figure past 30.
    EXPECT_GT(modelColours(screen, 100, 100, 700, 700), 30) << characterInstances[c].name;
  }
}

TEST_F(RunScreensTest, FirstTargetsFollowTheDifficulty) {
  // Difficulties 1 and 2 share 150, then each step up to 5 adds 50. The values 0 and 6, just
  // beyond that range, both fall back to 200, the target of difficulty 3.
  const int targets[][2] = {{1, 150}, {2, 150}, {3, 200}, {4, 250}, {5, 300}, {0, 200}, {6, 200}};
  for (const auto& t : targets) EXPECT_EQ(firstTargetScore(t[0]), t[1]) << "difficulty " << t[0];
}

TEST_F(RunScreensTest, SStartsARunWithAFreshCameraInTheGameView) {
  // The round, the target and the camera get stale values first, so the checks below pass only if
  // the start of a run really overwrites them. The target must go from 999 to 250, the first one
  // for difficulty 4.
  gameState.difficulty = 4;
  gameState.round = 5;
  gameState.targetScore = 999;
  playerOne().camera.x = 3;
  playerOne().camera.y = 2;
  playerOne().camera.zoom = -40;
  playerOne().camera.tilt = 20;
  playerOne().camera.turn = 90;
  playerOne().camera.roll = 10;
  playerOne().camera.turnSteps = 9;
  playerOne().character = 5;
  // A window twice as wide as high makes the two scales of the perspective differ, so an aspect
  // ratio left out or applied to the wrong axis shows.
  reshapeMain(800, 400);
  press(SCREEN_CHARACTER, 's');
  EXPECT_EQ(gameState.screen, SCREEN_PLAY);
  EXPECT_EQ(gameState.match.running, 1);
  EXPECT_EQ(gameState.round, 0);
  EXPECT_EQ(gameState.targetScore, 250);
  EXPECT_EQ(playerOne().character, 5);
  EXPECT_EQ(playerOne().camera.x, 0);
  EXPECT_EQ(playerOne().camera.y, -5);
  EXPECT_EQ(playerOne().camera.zoom, -15);
  EXPECT_EQ(playerOne().camera.tilt, 0);
  EXPECT_EQ(playerOne().camera.turn, 0);
  EXPECT_EQ(playerOne().camera.roll, 0);
  EXPECT_EQ(playerOne().camera.turnSteps, 0);
  // The perspective of the game view sits in the main window's model-view matrix.
  glutSetWindow(gameState.mainWindow);
  auto mv = currentMatrix(GL_MODELVIEW_MATRIX);
  // The cotangent of half a 60 degree vertical view angle, about 1.732. With aspect 2, mv[0] is
  // half of that, about 0.866, and mv[5] is the whole.
  double f = 1.0 / std::tan(30.0 * M_PI / 180.0);
  EXPECT_NEAR(mv[0], f / 2.0, 1e-5);
  EXPECT_NEAR(mv[5], f, 1e-5);
  EXPECT_NEAR(mv[11], -1.0, 1e-6);
  EXPECT_TRUE(isIdentity(currentMatrix(GL_PROJECTION_MATRIX)));
}

// One way for a game to end and the texts it must give. Before the final round the second and
// third texts are also the reason line and the result line, which are checked on their own.
struct EndCase {
  const char* how;
  int round;
  int timeLeft;
  bool top;
  int score;
  int target;
  // The run's overall score, which appears among the texts only when the target is met before the
  // final round.
  int total;
  std::vector<std::string> texts;
};

// The end screen's texts for each way a game ends, in drawing order.
TEST_F(RunScreensTest, TheEndScreenSaysWhyAndWhatNext) {
  // The gap in the sentence leaves room for the number, which is a separate text on the same row.
  const std::string scored = "You scored         points";
  const std::string overall = "Your overall score is         points";
  const std::string missed = "Unfortunately you did not build a sturdy enough tower";
  // clang-format off
  const EndCase cases[] = {
      {"time up", 0, 0, false, 120, 200, 120,
       {"End of Game", "You ran out of time", missed, scored, "120", "Game Over",
        "Press S to play again"}},
      {"time up below zero, target met", 2, -3, false, 250, 250, 600,
       {"End of Game", "You ran out of time", "Continue on to next level", scored, "250",
        "Press C to contune", overall, "600", "Press S to play again"}},
      {"top reached with time left", 0, 50, true, 90, 200, 90,
       {"End of Game", "Well done you reached the top", missed, scored, "90", "Game Over",
        "Press S to play again"}},
      {"top reached as time ran out", 1, 0, true, 300, 250, 500,
       {"End of Game", "Well done you reached the top", "Continue on to next level", scored,
        "300", "Press C to contune", overall, "500", "Press S to play again"}},
      {"pieces used up, or quit, or ended from the menu", 0, 10, false, 0, 150, 0,
       {"End of Game", "", missed, scored, "0", "Game Over", "Press S to play again"}},
      {"final battle lost", 7, 0, true, 100, 500, 2000,
       {"You lost the final battle :( So near, and yet so far!", "Game Over",
        "Press S to play again"}},
      {"final battle won", 7, 5, false, 500, 500, 3000,
       {"Well done, you have vanquished ", "all the pretenders to your throne!", "Game Over",
        "Press S to play again"}},
  };
  // clang-format on
  for (const EndCase& c : cases) {
    // A top filled for an earlier case would otherwise make this one say the top was reached.
    clearGrid(playerOne().board.grid);
    if (c.top) fillToTheTop();
    gameState.round = c.round;
    gameState.match.timeLeft = c.timeLeft;
    // Equality meets the target: 250 against 250 goes on to the next level, while 120 against 200
    // is game over.
    playerOne().board.score = c.score;
    gameState.targetScore = c.target;
    gameState.totalScore = c.total;
    std::vector<std::string> texts;
    for (const PlacedText& t : endScreenTexts()) texts.push_back(t.text);
    EXPECT_EQ(texts, c.texts) << c.how;
    if (c.round < GameState::finalRound) {
      EXPECT_EQ(endReasonLine(), c.texts[1]) << c.how;
      EXPECT_EQ(endResultLine(), c.texts[2]) << c.how;
    }
  }
}

TEST_F(RunScreensTest, EndScreenTextsStandAtTheirPlaces) {
  gameState.match.timeLeft = 0;
  // 210 against 200 meets the target, which gives the full nine texts; a missed target gives
  // seven.
  playerOne().board.score = 210;
  gameState.targetScore = 200;
  gameState.totalScore = 410;
  std::vector<PlacedText> t = endScreenTexts();
  ASSERT_EQ(t.size(), 9u);
  const float places[9][2] = {{-0.8f, 0.6f},  {-0.8f, 0.3f},   {-0.8f, 0.0f},
                              {-0.8f, -0.3f}, {-0.5f, -0.3f},  {-0.4f, -0.6f},
                              {-0.8f, -0.7f}, {-0.25f, -0.7f}, {-0.4f, -0.9f}};
  for (int i = 0; i < 9; ++i) {
    EXPECT_FLOAT_EQ(t[i].x, places[i][0]) << t[i].text;
    EXPECT_FLOAT_EQ(t[i].y, places[i][1]) << t[i].text;
  }
  // The same 210 against 200 now wins the final battle, whose message takes two lines and so makes
  // four texts; a loss has three.
  gameState.round = GameState::finalRound;
  t = endScreenTexts();
  ASSERT_EQ(t.size(), 4u);
  EXPECT_FLOAT_EQ(t[0].y, -0.1f);
  EXPECT_FLOAT_EQ(t[1].y, -0.2f);
}

// After a foggy, lit game the end screen's texts are still plain yellow on black.
TEST_F(RunScreensTest, TheEndScreenDrawsItsTextsInYellowAfterAFoggyGame) {
  // Left on deliberately: the end screen has to draw plain texts whatever state the game leaves
  // behind.
  glEnable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_FOG);
  glEnable(GL_DEPTH_TEST);
  gameState.match.timeLeft = 0;
  playerOne().board.score = 200;
  gameState.targetScore = 200;
  gameState.totalScore = 350;
  drawPlayEndScreen();
  Frame screen = grabFrame();
  // Lit, textured or fogged letters would leave pixels that are neither black nor yellow.
  EXPECT_EQ(otherPixels(screen), 0);
  for (const PlacedText& t : endScreenTexts()) {
    EXPECT_TRUE(showsText(screen, t.x, t.y, t.text.c_str())) << t.text;
  }
}

TEST_F(RunScreensTest, EndKeysAreLowerCaseOnly) {
  gameState.round = 0;
  // 300 is above the target, so a lower-case c would go on; the capital alone is what stops it
  // here.
  playerOne().board.score = 300;
  gameState.targetScore = 200;
  gameState.totalScore = 300;
  for (unsigned char key : {'C', 'S', 'x'}) {
    press(SCREEN_PLAY_END, key);
    EXPECT_EQ(gameState.screen, SCREEN_PLAY_END) << "key '" << key << "'";
    EXPECT_EQ(gameState.round, 0);
    EXPECT_EQ(gameState.totalScore, 300);
  }
}

TEST_F(RunScreensTest, CDoesNothingBelowTheTargetOrInTheFinalBattle) {
  struct Case {
    int round;
    // 199 is one point short of the target. In round 7 the score of 500 is well above it, so there
    // it is the final round that refuses the key.
    int score;
  } cases[] = {{0, 199}, {7, 500}, {7, 100}};
  for (const Case& c : cases) {
    gameState.round = c.round;
    playerOne().board.score = c.score;
    gameState.targetScore = 200;
    press(SCREEN_PLAY_END, 'c');
    EXPECT_EQ(gameState.screen, SCREEN_PLAY_END) << "round " << c.round << " score " << c.score;
    EXPECT_EQ(gameState.round, c.round);
    EXPECT_EQ(gameState.targetScore, 200);
  }
}

// "s" ranks the last game's score, not the run's total, and closes the run either way.
TEST_F(RunScreensTest, SClosesTheRunToTheEntryOrTheTitle) {
  struct Case {
    int score;
    int total;
    // The index in the table, with -1 for no place. 11 beats the last entry of 10 and takes rank
    // 9, but an equal 10 does not get in, and its total of 900 does not help.
    int rank;
    ScreenState to;
  } cases[] = {{95, 95, 1, SCREEN_HISCORE_ENTRY},
               {101, 400, 0, SCREEN_HISCORE_ENTRY},
               {11, 900, 9, SCREEN_HISCORE_ENTRY},
               {10, 900, -1, SCREEN_TITLE},
               {0, 0, -1, SCREEN_TITLE}};
  for (const Case& c : cases) {
    gameState.round = 3;
    gameState.targetScore = 350;
    playerOne().board.score = c.score;
    gameState.totalScore = c.total;
    press(SCREEN_PLAY_END, 's');
    EXPECT_EQ(gameState.entryRank, c.rank) << "score " << c.score;
    EXPECT_EQ(gameState.screen, c.to) << "score " << c.score;
    // Closing the run clears only the total. Round and target keep their values until a new run
    // sets them.
    EXPECT_EQ(gameState.totalScore, 0);
    EXPECT_EQ(gameState.round, 3);
    EXPECT_EQ(gameState.targetScore, 350);
  }
}

// A whole run at difficulty 1: the target starts at 150 and rises by 50 per continue; the
// eighth game is the final battle, whose end screen takes only "s".
TEST_F(RunScreensTest, TheLadderOfRounds) {
  gameState.difficulty = 1;
  press(SCREEN_CHARACTER, 's');
  ASSERT_EQ(gameState.screen, SCREEN_PLAY);
  EXPECT_EQ(gameState.targetScore, 150);
  int total = 0;
  for (int round = 0; round < GameState::finalRound; ++round) {
    EXPECT_EQ(gameState.round, round);
    EXPECT_EQ(gameState.targetScore, 150 + 50 * round);
    // Scoring exactly the target is enough to continue. The total grows 150, 350, 600 and reaches
    // 2100 before the final battle.
    finishGame(gameState.targetScore);
    total += playerOne().board.score;
    EXPECT_EQ(gameState.totalScore, total);
    // Ending a game does not raise the target: after round 3 it is still 150 + 3 * 50, and the
    // continue adds the next 50.
    if (round == 3) {
      EXPECT_EQ(gameState.targetScore, 300);
    }
    press(SCREEN_PLAY_END, 'c');
    ASSERT_EQ(gameState.screen, SCREEN_PLAY) << "no continue after round " << round;
  }
  EXPECT_EQ(gameState.round, GameState::finalRound);
  EXPECT_EQ(gameState.targetScore, 500);
  // 900 is far above the target of 500, so the refused c below is due to the final round. It also
  // beats the table's best score of 100, which gives rank 0.
  finishGame(900);
  press(SCREEN_PLAY_END, 'c');
  EXPECT_EQ(gameState.screen, SCREEN_PLAY_END);
  EXPECT_EQ(gameState.round, GameState::finalRound);
  press(SCREEN_PLAY_END, 's');
  EXPECT_EQ(gameState.screen, SCREEN_HISCORE_ENTRY);
  EXPECT_EQ(gameState.entryRank, 0);
  EXPECT_EQ(gameState.totalScore, 0);
}

}  // namespace
