// What the rules leave for the game view to show of the weather: the strike's target and count,
// and the way the wind last pushed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "board/falling.h"
#include "game/play.h"
#include "game/player.h"
#include "game/rules.h"
#include "tests/support/capture.h"

namespace {

// A fresh game with a few pieces landed straight down from the start cell.
Player gameWithLandings(Match& match, int landings) {
  Player player;
  player.board.startLevel = 8;
  player.say = nullptr;
  std::srand(1);
  newBoardGame(match, player, 240, 3);
  match.running = 1;
  for (int n = 0; n < landings; ++n) {
    while (!dropActivePiece(player.board, false, nullptr).landed) {
    }
  }
  return player;
}

TEST(WeatherRecordTest, AStrikeNotesThePieceItKnocksOutAndASparedTargetNotesNone) {
  Match match;
  Player player = gameWithLandings(match, 3);
  Play play;
  startPlay(play, ONE_PLAYER_RULES, 1, -1, nullptr);
  Board& board = player.board;
  int target = board.topPiece;
  ASSERT_LT(target, board.currentPiece);
  beginCapture();
  playStrike(play, match, &player);
  endCapture();
  EXPECT_EQ(play.strikes[0], 1);
  EXPECT_EQ(play.struckPiece[0], target);
  EXPECT_EQ(board.pieces[target].active, -1);
  // The same target again: already out, so spared, and the record says no piece was hit.
  beginCapture();
  playStrike(play, match, &player);
  endCapture();
  EXPECT_EQ(play.strikes[0], 2);
  EXPECT_EQ(play.struckPiece[0], -1);
  // A new game has had no strike and no wind.
  player.windPush = 3;
  play.strikeMs[0] = 1234;
  newBoardGame(match, player, 240, 3);
  newPlayGame(play, &player);
  EXPECT_EQ(play.strikes[0], 0);
  EXPECT_EQ(play.struckPiece[0], -1);
  EXPECT_EQ(play.strikeMs[0], 0);
  EXPECT_EQ(player.windPush, 0);
}

TEST(WeatherRecordTest, TheWindsLastPushIsTheWayThePieceWasPushed) {
  Match match;
  Player player = gameWithLandings(match, 0);
  match.weather = WEATHER_WINDY;
  // The draw's direction in cells: 1 -x, 2 +x, 3 +z, 4 -z.
  const int dx[] = {0, -1, 1, 0, 0}, dz[] = {0, 0, 0, 1, -1};
  int pushes[5] = {0, 0, 0, 0, 0};
  for (int step = 0; step < 40 && player.board.currentPiece == 0; ++step) {
    const ObjInstance& p = player.board.pieces[0];
    int x = p.gridX, z = p.gridZ;
    fallStep(match, player);
    int w = player.windPush;
    ASSERT_GE(w, 1);
    ASSERT_LE(w, 4);
    if (player.board.currentPiece != 0) break;  // landed: a skid-free landing may not move it
    int mx = p.gridX - x, mz = p.gridZ - z;
    // A push against the edge is refused and leaves the piece where it was.
    EXPECT_TRUE((mx == dx[w] && mz == dz[w]) || (mx == 0 && mz == 0))
        << "push " << w << " moved the piece by " << mx << ", " << mz;
    if (mx != 0 || mz != 0) ++pushes[w];
  }
  EXPECT_GT(pushes[1] + pushes[2] + pushes[3] + pushes[4], 3);
}

}  // namespace
