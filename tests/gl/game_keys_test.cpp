// The game keys: camera steps and limits, camera-relative slides, the piece keys, the dump.
#include "app/game_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "app/game_state.h"
#include "app/pieces.h"
#include "board/grid.h"
#include "tests/gl/game_support.h"
#include "tests/support/capture.h"

namespace {

class GameKeysTest : public testing::Test {
 protected:
  void SetUp() override {
    resetMainWindow();
    srand(1);
    newGame();
    gameState.screen = SCREEN_GAME;
    gameState.running = 1;
  }
  void TearDown() override { resetMainWindow(); }

  static void press(const std::string& keys) {
    for (char k : keys) gameKeys(static_cast<unsigned char>(k), 0, 0);
  }
  // The active piece as a shape of the given kind at (3, its level, 3), unturned, marked.
  static ObjInstance& activePiece(const char* name, ShapeKind kind) {
    ObjInstance& p = pieces[gameState.currentPiece];
    p.name = name;
    p.kind = kind;
    markShape(p, 1);
    return p;
  }
};

std::string times(int n, char key) { return std::string(n, key); }

TEST_F(GameKeysTest, EveryCameraKeyStepsUpToItsLimitAndStopsThere) {
  struct Case {
    std::string keys;
    double GameState::*field;
    double expected;
  };
  const Case cases[] = {
      {times(14, '8'), &GameState::camZoom, -1},   {times(15, '8'), &GameState::camZoom, 0},
      {times(16, '8'), &GameState::camZoom, 0},    {times(5, '2'), &GameState::camZoom, -20},
      {times(6, '2'), &GameState::camZoom, -20},   {times(19, '4'), &GameState::camX, 4.75},
      {times(20, '4'), &GameState::camX, 5},       {times(21, '4'), &GameState::camX, 5},
      {times(21, '6'), &GameState::camX, -5},      {times(16, '+'), &GameState::camY, -1},
      {times(17, '+'), &GameState::camY, -1},      {times(20, '-'), &GameState::camY, -10},
      {times(21, '-'), &GameState::camY, -10},     {times(8, '7'), &GameState::camTilt, 80},
      {times(9, '7'), &GameState::camTilt, 90},    {times(10, '7'), &GameState::camTilt, 90},
      {"9", &GameState::camTilt, 0},               {"7779", &GameState::camTilt, 20},
      {times(35, '1'), &GameState::camTurn, 350},  {times(36, '1'), &GameState::camTurn, 0},
      {times(37, '1'), &GameState::camTurn, 10},   {times(36, '3'), &GameState::camTurn, -360},
      {times(37, '3'), &GameState::camTurn, -370}, {times(35, 'z'), &GameState::camRoll, 350},
      {times(36, 'Z'), &GameState::camRoll, 0},    {"zZ", &GameState::camRoll, 20},
  };
  for (const Case& c : cases) {
    resetMainWindow();
    gameState.screen = SCREEN_GAME;
    gameState.running = 1;
    press(c.keys);
    EXPECT_DOUBLE_EQ(gameState.*c.field, c.expected) << c.keys.size() << " x " << c.keys[0];
  }
}

TEST_F(GameKeysTest, TurnStepsGoBackToZeroAtAFullTurnEitherWay) {
  const std::pair<std::string, int> cases[] = {
      {times(35, '1'), 35}, {times(36, '1'), 0}, {times(37, '1'), 1},
      {times(35, '3'), -35}, {times(36, '3'), 0}, {times(2, '1') + "3", 1},
  };
  for (const auto& c : cases) {
    gameState.turnSteps = 0;
    gameState.camTurn = 0;
    press(c.first);
    EXPECT_EQ(gameState.turnSteps, c.second) << c.first;
  }
}

TEST_F(GameKeysTest, FiveResetsTheCamera) {
  press("7711z44+8");
  press("5");
  EXPECT_EQ(gameState.camX, 0);
  EXPECT_EQ(gameState.camY, -5);
  EXPECT_EQ(gameState.camZoom, -15);
  EXPECT_EQ(gameState.camTilt, 0);
  EXPECT_EQ(gameState.camTurn, 0);
  EXPECT_EQ(gameState.camRoll, 0);
  EXPECT_EQ(gameState.turnSteps, 0);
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
    const std::pair<std::string, Move> keys[] = {{"<", c.left}, {",", c.left}, {">", c.right},
                                                 {".", c.right}, {"F", c.in},  {"f", c.in},
                                                 {"V", c.out},  {"v", c.out}};
    for (const auto& key : keys) {
      clearGrid();
      newGame();
      gameState.turnSteps = 0;
      press(c.turns);
      ObjInstance& p = activePiece("cube", SHAPE_CUBE);
      press(key.first);
      EXPECT_EQ(p.gridX - 3, key.second.dx) << "T " << gameState.turnSteps << " key " << key.first;
      EXPECT_EQ(p.gridZ - 3, key.second.dz) << "T " << gameState.turnSteps << " key " << key.first;
    }
  }
}

TEST_F(GameKeysTest, TheTurnAndDropKeysActOnTheActivePiece) {
  struct Case {
    char key;
    int orientation;
  };
  for (const Case& c : {Case{'G', 4}, Case{'g', 4}, Case{'H', 2}, Case{'h', 2}}) {
    clearGrid();
    newGame();
    ObjInstance& p = activePiece("tshape", SHAPE_TSHAPE);
    press(std::string(1, c.key));
    EXPECT_EQ(p.orientation, c.orientation) << c.key;
  }
  for (char key : {'M', 'm'}) {
    clearGrid();
    newGame();
    gameState.running = 1;
    ObjInstance& p = pieces[0];
    int level = p.level;
    press(std::string(1, key));
    EXPECT_EQ(p.level, level - 1) << key;
    p.level = 0;
    gameState.score = 20;
    press(std::string(1, key));
    EXPECT_EQ(gameState.score, 30) << key;
    EXPECT_EQ(gameState.currentPiece, 1) << key;
  }
}

TEST_F(GameKeysTest, WAndEChooseTheCharacterRoundTheEight) {
  const struct {
    int from;
    char key;
    int to;
  } cases[] = {{0, 'w', 7}, {3, 'w', 2}, {7, 'e', 0}, {3, 'e', 4}};
  for (const auto& c : cases) {
    gameState.character = c.from;
    press(std::string(1, c.key));
    EXPECT_EQ(gameState.character, c.to) << c.from << " " << c.key;
  }
}

TEST_F(GameKeysTest, IPrintsTheGridAndTheFiveLines) {
  ObjInstance& p = activePiece("tshape", SHAPE_TSHAPE);
  p.orientation = 3;
  gameState.score = 40;
  gameState.timeLeft = 77;
  gameState.weather = WEATHER_WINDY;
  gameState.round = 2;
  beginCapture();
  dumpGrid();
  std::string grid = endCapture();
  ASSERT_NE(grid.find("level y:9"), std::string::npos);
  beginCapture();
  press("i");
  EXPECT_EQ(endCapture(), grid + "Score:40\nTime:77\nWeather:3\nround:2\ndir:3\n");

  gameState.currentPiece = MAXOBJECTS;
  beginCapture();
  press("i");
  EXPECT_EQ(endCapture(), grid + "Score:40\nTime:77\nWeather:3\nround:2\n");
}

TEST_F(GameKeysTest, WithNoPieceLeftThePieceKeysDoNothing) {
  gameState.currentPiece = MAXOBJECTS;
  gameState.score = 900;
  press("<>FVGHMm,.fvgh");
  EXPECT_EQ(gameState.currentPiece, MAXOBJECTS);
  EXPECT_EQ(gameState.score, 900);
}

TEST_F(GameKeysTest, QEndsTheGame) {
  gameState.score = 60;
  gameState.totalScore = 100;
  press("q");
  EXPECT_EQ(gameState.screen, SCREEN_END);
  EXPECT_EQ(gameState.running, -1);
  EXPECT_EQ(gameState.totalScore, 160);
}

// Snapshot of everything a key could change.
struct KeyEffects {
  double camera[6];
  int turnSteps, character, screen, score, currentPiece;
  int gridX, level, gridZ, orientation;
  bool operator==(const KeyEffects& o) const {
    for (int i = 0; i < 6; ++i)
      if (camera[i] != o.camera[i]) return false;
    return turnSteps == o.turnSteps && character == o.character && screen == o.screen &&
           score == o.score && currentPiece == o.currentPiece && gridX == o.gridX &&
           level == o.level && gridZ == o.gridZ && orientation == o.orientation;
  }
};

KeyEffects effects() {
  const GameState& g = gameState;
  const ObjInstance& p = pieces[g.currentPiece];
  return {{g.camX, g.camY, g.camZoom, g.camTilt, g.camTurn, g.camRoll},
          g.turnSteps, g.character, g.screen, g.score, g.currentPiece,
          p.gridX, p.level, p.gridZ, p.orientation};
}

TEST_F(GameKeysTest, APausedGameIgnoresEveryKey) {
  activePiece("tshape", SHAPE_TSHAPE);
  gameState.running = -1;
  KeyEffects before = effects();
  beginCapture();
  for (int key = 1; key < 256; ++key) gameKeys(static_cast<unsigned char>(key), 0, 0);
  EXPECT_EQ(endCapture(), "");
  EXPECT_TRUE(effects() == before);
  EXPECT_EQ(gameState.running, -1);
}

TEST_F(GameKeysTest, UpperCaseQIWEAndOtherKeysDoNothing) {
  activePiece("tshape", SHAPE_TSHAPE);
  KeyEffects before = effects();
  beginCapture();
  press("QIWEx0 ");
  EXPECT_EQ(endCapture(), "");
  EXPECT_TRUE(effects() == before);
}

}  // namespace
