// Keeping replays: a folder that has seen 55 games holds the newest 50 and, of the older ones,
// the replay each score of a high-score table came from (the newest of its board setup with
// that score), whichever table it stands in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "app/game_replays.h"
#include "game/board_setup.h"
#include "game/replay_store.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int GAMES = 55;
constexpr std::int64_t FIRST_GAME_TIME = 1800000000;

Replay onePlayerGame(int game, int score, int towerHeight) {
  Replay r;
  r.header.startTime = FIRST_GAME_TIME + 60 * game;
  r.header.settings.towerHeight = towerHeight;
  r.header.players[0].score = score;
  return r;
}

TEST(ReplayKeepingTest, FiftyFiveGamesLeaveTheNewestFiftyAndThoseInTheTables) {
  TempDir dir;
  const int LOW_TOWER = 8;
  // The standard table holds 900 and 700; the low tower's holds 800.
  dir.write(hiScoreFileFor(TOWER_STANDARD_HEIGHT, STONES_STANDARD), "AAA 900\nAAA 700\nAAA 10\n");
  dir.write(hiScoreFileFor(LOW_TOWER, STONES_STANDARD), "AAA 800\n");
  std::set<std::string> expected;
  for (int game = 0; game < GAMES; ++game) {
    int score = 1000 + game, tower = TOWER_STANDARD_HEIGHT;
    if (game == 0) score = 900;  // in the standard table
    if (game == 1) score = 800;  // in the low tower's table, not the standard one's
    if (game == 2) {             // in the low tower's table, from a game on the low tower
      score = 800;
      tower = LOW_TOWER;
    }
    if (game == 3) score = 700;   // in the table, but a newer game scored 700 too
    if (game == 40) score = 700;  // that newer game
    const std::string name = keepReplay(onePlayerGame(game, score, tower));
    ASSERT_FALSE(name.empty()) << game;
    if (game >= GAMES - REPLAYS_KEPT || game == 0 || game == 2) expected.insert(name);
  }
  std::set<std::string> kept;
  for (const ReplaySummary& summary : listReplays(REPLAY_FOLDER)) kept.insert(summary.file);
  EXPECT_EQ(kept, expected);
}

TEST(ReplayKeepingTest, AReplayIsInATableByItsGameScoreOrItsRunTotal) {
  ReplayHeader one;
  one.players[0].score = 120;
  one.players[0].totalBefore = 300;
  ReplayHeader match;
  match.mode = REPLAY_MATCH;
  match.boards = 2;
  match.players[1].score = 50;
  match.players[1].totalBefore = 70;
  const int scores[] = {120, 420};
  const int matchTotal[] = {120};
  const int matchGame[] = {50};
  EXPECT_TRUE(replayScoreInTable(one, scores, 1));
  // A one-player table ranks the game's score, not the run's total.
  EXPECT_FALSE(replayScoreInTable(one, scores + 1, 1));
  // A match's and a run's tables rank their totals.
  EXPECT_TRUE(replayScoreInTable(match, matchTotal, 1));
  EXPECT_FALSE(replayScoreInTable(match, matchGame, 1));
}

}  // namespace
