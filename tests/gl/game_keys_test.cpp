// The game keys: camera steps and limits, camera-relative slides, the piece keys, the dump.
#include <gtest/gtest.h>

#include <string>

#include "app/game_state.h"
#include "app/one_player_run.h"
#include "board/grid.h"
#include "tests/gl/game_support.h"
#include "tests/support/capture.h"

namespace {

// Each test gets a freshly dealt one-player game and feeds it keys by calling playKeys directly,
// so no key waits for the event loop or a timer. The tests then read the camera, the active piece,
// the score or the captured console text.
class GameKeysTest : public testing::Test {
 protected:
  void SetUp() override {
    resetMainWindow();
    // A fixed seed before newGame makes rand, and so whatever the deal takes from it, repeat from
    // run to run.
    srand(1);
    newGame();
    // newGame leaves the screen and the running flag as they were, so both are set here; with
    // running at -1 every key would be ignored.
    gameState.screen = SCREEN_PLAY;
    gameState.match.running = 1;
  }
  void TearDown() override { resetMainWindow(); }

  static void press(const std::string& keys) {
    for (char k : keys) playKeys(static_cast<unsigned char>(k), 0, 0);
  }
  // The active piece as a shape of the given kind at (3, its level, 3), unturned, marked (the
  // new game marked the piece it dealt: its cells are freed first).
  static ObjInstance& activePiece(const char* name, ShapeKind kind) {
    ObjInstance& p = playerOne().board.pieces[playerOne().board.currentPiece];
    // The cells are freed while the piece still has its dealt kind. Changing the kind first would
    // free the new shape's cells and leave some of the old ones marked, where they could block a
    // slide.
    markShape(playerOne().board.grid, p, 0, consoleSink);
    p.name = name;
    p.kind = kind;
    markShape(playerOne().board.grid, p, 1, consoleSink);
    return p;
  }
};

// Parentheses pick the count-and-character constructor, so times(3, '1') is "111"; braces would be
// read as a list of characters.
std::string times(int n, char key) { return std::string(n, key); }

TEST_F(GameKeysTest, EveryCameraKeyStepsUpToItsLimitAndStopsThere) {
  struct Case {
    std::string keys;
    // A pointer to member lets one loop check whichever camera field the row names.
    double Camera::*field;
    double expected;
  };
  // Values count from the starting camera: x 0, y -5, zoom -15 and the angles 0. Zoom steps by 1,
  // x and y by 0.25, the angles by 10, so 16 presses of '+' give -5 + 4 = -1, the upper limit.
  // Turn wraps only upwards: 36 presses of '1' give 0, while 36 of '3' give -360 and one more
  // -370. Both cases of z roll the same way.
  const Case cases[] = {
      {times(14, '8'), &Camera::zoom, -1},
      {times(15, '8'), &Camera::zoom, 0},
      {times(16, '8'), &Camera::zoom, 0},
      {times(5, '2'), &Camera::zoom, -20},
      {times(6, '2'), &Camera::zoom, -20},
      {times(19, '4'), &Camera::x, 4.75},
      {times(20, '4'), &Camera::x, 5},
      {times(21, '4'), &Camera::x, 5},
      {times(21, '6'), &Camera::x, -5},
      {times(16, '+'), &Camera::y, -1},
      {times(17, '+'), &Camera::y, -1},
      {times(20, '-'), &Camera::y, -10},
      {times(21, '-'), &Camera::y, -10},
      {times(8, '7'), &Camera::tilt, 80},
      {times(9, '7'), &Camera::tilt, 90},
      {times(10, '7'), &Camera::tilt, 90},
      {"9", &Camera::tilt, 0},
      {"7779", &Camera::tilt, 20},
      {times(35, '1'), &Camera::turn, 350},
      {times(36, '1'), &Camera::turn, 0},
      {times(37, '1'), &Camera::turn, 10},
      {times(36, '3'), &Camera::turn, -360},
      {times(37, '3'), &Camera::turn, -370},
      {times(35, 'z'), &Camera::roll, 350},
      {times(36, 'Z'), &Camera::roll, 0},
      {"zZ", &Camera::roll, 20},
  };
  for (const Case& c : cases) {
    // Without a reset the presses of one row would add to those of the row before.
    resetMainWindow();
    gameState.screen = SCREEN_PLAY;
    gameState.match.running = 1;
    press(c.keys);
    EXPECT_DOUBLE_EQ(playerOne().camera.*c.field, c.expected)
        << c.keys.size() << " x " << c.keys[0];
  }
}

// The step count wraps in both directions, unlike the turn angle, which runs on below -360.
TEST_F(GameKeysTest, TurnStepsGoBackToZeroAtAFullTurnEitherWay) {
  const std::pair<std::string, int> cases[] = {
      {times(35, '1'), 35},  {times(36, '1'), 0}, {times(37, '1'), 1},
      {times(35, '3'), -35}, {times(36, '3'), 0}, {times(2, '1') + "3", 1},
  };
  for (const auto& c : cases) {
    playerOne().camera.turnSteps = 0;
    playerOne().camera.turn = 0;
    press(c.first);
    EXPECT_EQ(playerOne().camera.turnSteps, c.second) << c.first;
  }
}

TEST_F(GameKeysTest, FiveResetsTheCamera) {
  // These keys move every field checked below off its reset value: tilt 20, turn 20 with 2 steps,
  // roll 10, x 0.5, y -4.75 and zoom -14.
  press("7711z44+8");
  press("5");
  EXPECT_EQ(playerOne().camera.x, 0);
  EXPECT_EQ(playerOne().camera.y, -5);
  EXPECT_EQ(playerOne().camera.zoom, -15);
  EXPECT_EQ(playerOne().camera.tilt, 0);
  EXPECT_EQ(playerOne().camera.turn, 0);
  EXPECT_EQ(playerOne().camera.roll, 0);
  EXPECT_EQ(playerOne().camera.turnSteps, 0);
}

TEST_F(GameKeysTest, TheSlideKeysFollowTheCameraTurn) {
  // The grid move each of "<", ">", "F", "V" makes, as (dx, dz).
  struct Move {
    int dx, dz;
  };
  const Move X_MINUS{-1, 0}, X_PLUS{1, 0}, Z_MINUS{0, -1}, Z_PLUS{0, 1};
  struct Case {
    std::string turns;
    Move left, right, in, out;
  };
  // A step is 10 degrees, and the directions change by quarter turns: 5 steps still slide as
  // unturned, 6 already as a quarter turn. Negative counts match their positive equivalent, so -27
  // behaves as 9 (-27 + 36) and -6 shares its row's moves with 26.
  const Case cases[] = {
      {"", X_MINUS, X_PLUS, Z_MINUS, Z_PLUS},
      {times(5, '1'), X_MINUS, X_PLUS, Z_MINUS, Z_PLUS},
      {times(6, '1'), Z_MINUS, Z_PLUS, X_PLUS, X_MINUS},
      {times(9, '1'), Z_MINUS, Z_PLUS, X_PLUS, X_MINUS},
      {times(16, '1'), X_PLUS, X_MINUS, Z_PLUS, Z_MINUS},
      {times(26, '1'), Z_PLUS, Z_MINUS, X_MINUS, X_PLUS},
      {times(6, '3'), Z_PLUS, Z_MINUS, X_MINUS, X_PLUS},
      {times(16, '3'), X_PLUS, X_MINUS, Z_PLUS, Z_MINUS},
      {times(27, '3'), Z_MINUS, Z_PLUS, X_PLUS, X_MINUS},
      {times(36, '3'), X_MINUS, X_PLUS, Z_MINUS, Z_PLUS},
  };
  for (const Case& c : cases) {
    const std::pair<std::string, Move> keys[] = {{"<", c.left},  {",", c.left}, {">", c.right},
                                                 {".", c.right}, {"F", c.in},   {"f", c.in},
                                                 {"V", c.out},   {"v", c.out}};
    for (const auto& key : keys) {
      clearGrid(playerOne().board.grid);
      newGame();
      // newGame does not touch the camera, so the steps of the previous key would otherwise add to
      // this one's.
      playerOne().camera.turnSteps = 0;
      press(c.turns);
      ObjInstance& p = activePiece("cube", SHAPE_CUBE);
      press(key.first);
      // Both axes are compared, so a slide that also drifts along the other axis fails.
      EXPECT_EQ(p.gridX - 3, key.second.dx)
          << "T " << playerOne().camera.turnSteps << " key " << key.first;
      EXPECT_EQ(p.gridZ - 3, key.second.dz)
          << "T " << playerOne().camera.turnSteps << " key " << key.first;
    }
  }
}

TEST_F(GameKeysTest, TheTurnAndDropKeysActOnTheActivePiece) {
  struct Case {
    char key;
    int orientation;
  };
  for (const Case& c : {Case{'G', 4}, Case{'g', 4}, Case{'H', 2}, Case{'h', 2}}) {
    clearGrid(playerOne().board.grid);
    newGame();
    ObjInstance& p = activePiece("tshape", SHAPE_TSHAPE);
    press(std::string(1, c.key));
    EXPECT_EQ(p.orientation, c.orientation) << c.key;
  }
  for (char key : {'M', 'm'}) {
    clearGrid(playerOne().board.grid);
    newGame();
    gameState.match.running = 1;
    ObjInstance& p = playerOne().board.pieces[0];
    int level = p.level;
    press(std::string(1, key));
    EXPECT_EQ(p.level, level - 1) << key;
    // On the floor the same key lands the piece instead of lowering it: the score goes from 20 to
    // 30 and the next piece becomes active.
    p.level = 0;
    playerOne().board.score = 20;
    press(std::string(1, key));
    EXPECT_EQ(playerOne().board.score, 30) << key;
    EXPECT_EQ(playerOne().board.currentPiece, 1) << key;
  }
}

// The choice wraps at both ends: 'w' from 0 gives 7, and 'e' from 7 gives 0.
TEST_F(GameKeysTest, WAndEChooseTheCharacterRoundTheEight) {
  const struct {
    int from;
    char key;
    int to;
  } cases[] = {{0, 'w', 7}, {3, 'w', 2}, {7, 'e', 0}, {3, 'e', 4}};
  for (const auto& c : cases) {
    playerOne().character = c.from;
    press(std::string(1, c.key));
    EXPECT_EQ(playerOne().character, c.to) << c.from << " " << c.key;
  }
}

TEST_F(GameKeysTest, IPrintsTheGridAndTheFiveLines) {
  ObjInstance& p = activePiece("tshape", SHAPE_TSHAPE);
  // The orientation is set without marking the piece again, so the grid's cells stay put and only
  // the dir line shows the 3.
  p.orientation = 3;
  playerOne().board.score = 40;
  gameState.match.timeLeft = 77;
  gameState.match.weather = WEATHER_WINDY;
  gameState.round = 2;
  beginCapture();
  dumpGrid(playerOne().board.grid);
  std::string grid = endCapture();
  // Guards the comparison below: an empty capture would let a key that prints no grid pass.
  ASSERT_NE(grid.find("level y:9"), std::string::npos);
  beginCapture();
  press("i");
  EXPECT_EQ(endCapture(), grid + "Score:40\nTime:77\nWeather:3\nround:2\ndir:3\n");

  // MAXOBJECTS as the current piece means none is left; the dump then drops the dir line, having
  // no piece to take it from.
  playerOne().board.currentPiece = MAXOBJECTS;
  beginCapture();
  press("i");
  EXPECT_EQ(endCapture(), grid + "Score:40\nTime:77\nWeather:3\nround:2\n");
}

TEST_F(GameKeysTest, WithNoPieceLeftThePieceKeysDoNothing) {
  playerOne().board.currentPiece = MAXOBJECTS;
  // A drop that still landed something would raise this score, and the index would move past
  // MAXOBJECTS.
  playerOne().board.score = 900;
  press("<>FVGHMm,.fvgh");
  EXPECT_EQ(playerOne().board.currentPiece, MAXOBJECTS);
  EXPECT_EQ(playerOne().board.score, 900);
}

TEST_F(GameKeysTest, QEndsTheGame) {
  playerOne().board.score = 60;
  gameState.totalScore = 100;
  press("q");
  EXPECT_EQ(gameState.screen, SCREEN_PLAY_END);
  EXPECT_EQ(gameState.match.running, -1);
  // The game's 60 points join the run's 100 as the game ends.
  EXPECT_EQ(gameState.totalScore, 160);
}

// Snapshot of everything a key could change.
struct KeyEffects {
  double camera[6];
  int turnSteps, character, screen, score, currentPiece;
  int gridX, level, gridZ, orientation;
  // Doubles are compared exactly on purpose: a key that does nothing must leave the very same
  // values.
  bool operator==(const KeyEffects& o) const {
    for (int i = 0; i < 6; ++i)
      if (camera[i] != o.camera[i]) return false;
    return turnSteps == o.turnSteps && character == o.character && screen == o.screen &&
           score == o.score && currentPiece == o.currentPiece && gridX == o.gridX &&
           level == o.level && gridZ == o.gridZ && orientation == o.orientation;
  }
};

KeyEffects effects() {
  const Player& pl = playerOne();
  const Camera& c = pl.camera;
  // The snapshot reads the active piece, so one must be left when it is taken.
  const ObjInstance& p = pl.board.pieces[pl.board.currentPiece];
  return {{c.x, c.y, c.zoom, c.tilt, c.turn, c.roll},
          c.turnSteps,
          pl.character,
          gameState.screen,
          pl.board.score,
          pl.board.currentPiece,
          p.gridX,
          p.level,
          p.gridZ,
          p.orientation};
}

TEST_F(GameKeysTest, APausedGameIgnoresEveryKey) {
  activePiece("tshape", SHAPE_TSHAPE);
  gameState.match.running = -1;
  KeyEffects before = effects();
  beginCapture();
  // The range takes in 'q' and 'i' too. Since running is already -1, an obeyed 'q' would show up
  // as a changed screen, and an obeyed 'i' as captured text.
  for (int key = 1; key < 256; ++key) playKeys(static_cast<unsigned char>(key), 0, 0);
  EXPECT_EQ(endCapture(), "");
  EXPECT_TRUE(effects() == before);
  EXPECT_EQ(gameState.match.running, -1);
}

// The game is running here, so the keys are ignored for what they are and not because of a pause.
// Unlike F, V, G, H, M and Z, these capitals do not stand in for their lower-case keys.
TEST_F(GameKeysTest, UpperCaseQIWEAndOtherKeysDoNothing) {
  activePiece("tshape", SHAPE_TSHAPE);
  KeyEffects before = effects();
  beginCapture();
  press("QIWEx0");
  EXPECT_EQ(endCapture(), "");
  EXPECT_TRUE(effects() == before);
}

}  // namespace
