// The drop to the landing is the drop's own steps until one lands: one press leaves the board,
// the score, the next piece and the console exactly as pressing the drop key until the piece
// lands does, in any weather, the skid on ice included; with no piece it does nothing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/commands.h"
#include "game/player.h"
#include "game/rules.h"
#include "tests/support/board_compare.h"
#include "tests/support/capture.h"

namespace {

TEST(DropToLandingTest, OnePressIsTheDropKeyPressedUntilThePieceLands) {
  for (Weather weather : {WEATHER_SUNNY, WEATHER_ICY, WEATHER_WINDY}) {
    Match match;
    Player player;
    player.board.startLevel = 9;
    std::srand(1);
    newBoardGame(match, player, 240, 3);
    // Pieces pile up in the middle, so that later ones land on others, skid off them on ice
    // and fall on.
    int skids = 0;
    for (int piece = 0; piece < 12; ++piece) {
      Player byDrops = player;
      std::srand(100 + piece);
      beginCapture();
      int steps = 0;
      CommandReport last;
      do {
        last = applyCommand(byDrops, CMD_DROP, weather);
        ++steps;
      } while (!last.drop.landed);
      const std::string dropsSaid = endCapture();

      std::srand(100 + piece);
      beginCapture();
      CommandReport once = applyCommand(player, CMD_DROP_TO_LANDING, weather);
      EXPECT_EQ(endCapture(), dropsSaid) << weather << ", piece " << piece;
      EXPECT_TRUE(sameBoard(player.board, byDrops.board)) << weather << ", piece " << piece;
      EXPECT_TRUE(once.moved);
      EXPECT_TRUE(once.drop.landed);
      EXPECT_EQ(once.drop.skidded, last.drop.skidded);
      EXPECT_EQ(player.board.score, LANDING_POINTS * (piece + 1));
      if (piece == 0) {
        EXPECT_GT(steps, 1) << "the first piece falls to the floor";
      }
      skids += once.drop.skidded;
      if (!hasActivePiece(player.board)) break;
    }
    if (weather == WEATHER_ICY) {
      EXPECT_GT(skids, 0) << "no skid was tried";
    }
  }
}

TEST(DropToLandingTest, WithNoActivePieceNothingHappens) {
  Match match;
  Player player;
  std::srand(1);
  newBoardGame(match, player, 240, 3);
  player.board.currentPiece = MAXOBJECTS;
  const Board before = player.board;
  CommandReport report = applyCommand(player, CMD_DROP_TO_LANDING, WEATHER_SUNNY);
  EXPECT_FALSE(report.moved);
  EXPECT_TRUE(sameBoard(player.board, before));
}

}  // namespace
