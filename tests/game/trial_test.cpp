// A planner's trial: a copy of a player in the middle of a game, played on with random
// commands and fall steps, changes nothing but itself and prints nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "game/commands.h"
#include "game/player.h"
#include "game/rules.h"
#include "tests/support/board_compare.h"
#include "tests/support/capture.h"

namespace {

// A game some way in: pieces slid, turned and landed by the commands of a player.
Player midGame(Match& match) {
  Player player;
  player.board.startLevel = 8;
  std::srand(1);
  newBoardGame(match, player, 240, 3);
  match.running = 1;
  const Command opening[] = {CMD_SLIDE_X_MINUS, CMD_TURN_CLOCKWISE, CMD_SLIDE_Z_PLUS,
                             CMD_TURN_LEFT,     CMD_TILT_UP,        CMD_SLIDE_X_PLUS};
  for (int piece = 0; piece < 6; ++piece) {
    applyCommand(player, opening[piece], match.weather);
    while (!applyCommand(player, CMD_DROP, match.weather).drop.landed) {
    }
  }
  return player;
}

// A hundred random commands, with a fall step after every fourth, on ice and in the wind in
// turn so that skids and pushes come into play. Returns how many moved the piece.
int playOn(Player& trial, Match match, unsigned seed) {
  std::mt19937 rng(seed);
  int moved = 0;
  for (int i = 0; i < 100; ++i) {
    // Every command but the drop to the landing, which would land each piece at once and
    // leave few moves to try.
    int drawn = 1 + static_cast<int>(rng() % (CMD_COUNT - 2));
    Command c = static_cast<Command>(drawn >= CMD_DROP_TO_LANDING ? drawn + 1 : drawn);
    match.weather = i % 2 ? WEATHER_ICY : WEATHER_WINDY;
    moved += applyCommand(trial, c, match.weather).moved;
    if (i % 4 == 3) fallStep(match, trial);
  }
  return moved;
}

TEST(TrialTest, ACopyPlaysAHundredCommandsAndTheOriginalAndTheConsoleStayAsTheyWere) {
  Match match;
  Player player = midGame(match);
  ASSERT_EQ(player.board.currentPiece, 6);
  const Player before = player;

  Player trial = player;
  trial.say = nullptr;  // a planner's copy is silent
  // An L whose orientation is outside 1 to 4 reports at every move and mark: it is the
  // active piece of the copy, so that the moves have something to say.
  trial.board.pieces[trial.board.currentPiece].kind = SHAPE_LSHAPE;
  trial.board.pieces[trial.board.currentPiece].orientation = 7;
  beginCapture();
  int moved = playOn(trial, match, 5);
  EXPECT_EQ(endCapture(), "");

  EXPECT_TRUE(samePlayer(player, before)) << "the original changed";
  EXPECT_GT(moved, 20);
  EXPECT_FALSE(sameBoard(trial.board, before.board)) << "the copy was played on";
}

// The same trial with the console as its sink prints the moves' lines: the silence above is
// the sink's doing.
TEST(TrialTest, WithTheConsoleAsItsSinkTheSameTrialPrints) {
  Match match;
  Player player = midGame(match);
  Player trial = player;
  trial.board.pieces[trial.board.currentPiece].kind = SHAPE_LSHAPE;
  trial.board.pieces[trial.board.currentPiece].orientation = 7;
  beginCapture();
  playOn(trial, match, 5);
  std::string out = endCapture();
  EXPECT_NE(out.find("/n/n bad orientation for L/n/n"), std::string::npos) << out;
  EXPECT_NE(out.find("err"), std::string::npos) << out;
}

}  // namespace
