// The computer player at play in headless games: it keeps its level's thinking delay and rate,
// its piece changes only through its commands, the wind, the ice and the fall, a seed replays
// the same game, and the weaker levels choose among the few best landings only.
#include <gtest/gtest.h>

#include <vector>

#include "board/footprints.h"
#include "game/headless_game.h"
#include "tests/support/board_compare.h"

namespace {

struct Entry {
  int ms;
  int piece;
  size_t firstCommand;  // the log's first command after the entry
};

// Plays a game to its end, noting when each piece entered.
std::vector<Entry> playNotingEntries(HeadlessGame& game, const HeadlessConfig& config) {
  startHeadless(game, config);
  std::vector<Entry> entries = {{0, 0, 0}};
  while (stepHeadless(game) != EVENT_OVER)
    if (game.player.board.currentPiece != entries.back().piece)
      entries.push_back({game.now, game.player.board.currentPiece, game.log.size()});
  return entries;
}

TEST(ComputerTest, EveryLevelKeepsItsThinkingDelayAndItsRateInEveryOneSecondWindow) {
  static HeadlessGame game;
  for (int level = 0; level < CPU_LEVELS; ++level) {
    const ComputerSetting& s = computerSetting(ComputerLevel(level));
    SCOPED_TRACE(s.name);
    HeadlessConfig config;
    config.seed = 11 + level;
    config.level = ComputerLevel(level);
    config.seconds = 90;
    std::vector<Entry> entries = playNotingEntries(game, config);
    const std::vector<LoggedCommand>& log = game.log;
    ASSERT_GT(log.size(), 50u);
    ASSERT_GT(entries.size(), 5u);
    const int most = (1000 + s.periodMs - 1) / s.periodMs;
    for (size_t i = 0; i < log.size(); ++i) {
      // The one-second window that starts at this command holds at most `most` commands.
      size_t j = i;
      while (j < log.size() && log[j].ms < log[i].ms + 1000) ++j;
      EXPECT_LE(static_cast<int>(j - i), most) << "from " << log[i].ms << " ms";
      if (i > 0) {
        EXPECT_GE(log[i].ms - log[i - 1].ms, s.periodMs);
      }
    }
    // No command while it thinks about a piece that has just entered.
    for (const Entry& e : entries)
      if (e.firstCommand < log.size()) {
        EXPECT_GE(log[e.firstCommand].ms, e.ms + s.thinkMs) << "piece " << e.piece;
      }
  }
}

// Replays each event on a copy: what the computer's command or the fall step (with the wind's
// push and the ice's skid) make of the board must be what the game has.
TEST(ComputerTest, ThePieceChangesOnlyThroughCommandsWindIceAndTheFall) {
  static HeadlessGame game;
  int moved[3] = {};
  for (uint64_t seed : {2u, 17u}) {
    HeadlessConfig config;
    config.seed = seed;
    startHeadless(game, config);
    Player before;
    for (;;) {
      before = game.player;
      HeadlessEvent event = stepHeadless(game);
      if (event == EVENT_OVER) break;
      Player replay = before;
      replay.say = nullptr;
      // The copy carries the board's own draws: its pushes and skids come out the same.
      if (event == EVENT_COMPUTER && game.lastCommand != CMD_NONE) {
        applyCommand(replay, game.lastCommand, game.match.weather);
        moved[0]++;
      } else if (event == EVENT_FALL && hasActivePiece(before.board)) {
        fallStep(game.match, replay);
        moved[1]++;
      } else if (event == EVENT_CLOCK) {
        moved[2]++;
      }
      markActivePiece(replay);
      const Board &got = game.player.board, &want = replay.board;
      if (event == EVENT_CLOCK) {
        // Lightning may knock out a landed piece; the piece in play stays where it was.
        ASSERT_EQ(got.currentPiece, want.currentPiece);
        if (hasActivePiece(got)) {
          ASSERT_TRUE(samePiece(got.pieces[got.currentPiece], want.pieces[want.currentPiece]));
        }
        continue;
      }
      ASSERT_TRUE(sameBoard(got, want)) << "seed " << seed << " at " << game.now << " ms, event "
                                        << event << " command " << game.lastCommand;
    }
  }
  EXPECT_GT(moved[0], 100);
  EXPECT_GT(moved[1], 50);
  EXPECT_GT(moved[2], 50);
}

TEST(ComputerTest, TheSameSeedGivesTheSameCommandLogAndAnotherSeedAnother) {
  static HeadlessGame game;
  for (int level = 0; level < CPU_LEVELS; ++level) {
    HeadlessConfig config;
    config.level = ComputerLevel(level);
    config.seconds = 60;
    auto logOf = [&](uint64_t seed) {
      config.seed = seed;
      playHeadless(game, config);
      std::vector<std::pair<int, int>> log;
      for (const LoggedCommand& c : game.log) log.push_back({c.ms, c.command});
      return log;
    };
    std::vector<std::pair<int, int>> first = logOf(4);
    ASSERT_GT(first.size(), 20u);
    EXPECT_EQ(logOf(4), first);
    EXPECT_NE(logOf(5), first);
  }
}

// A computer's first choice on a fresh board, from a choice stream seeded with `seed`.
PieceState firstChoice(const Board& board, ComputerLevel level, uint64_t seed) {
  Player player;
  player.board = board;
  player.say = nullptr;
  ComputerState cpu;
  startComputer(cpu, level, seed);
  int ms = 0;
  while (computerStep(cpu, player, WEATHER_SUNNY, ms) == CMD_NONE) ms += 10;
  return cpu.target;
}

TEST(ComputerTest, HardTakesTheBestAndWeakerLevelsChooseAmongTheFewBestOnly) {
  static HeadlessGame game;
  HeadlessConfig config;
  config.seed = 6;
  startHeadless(game, config);
  while (game.player.board.currentPiece < 12) stepHeadless(game);
  const Board board = game.player.board;
  static Placement best[MAX_PLACEMENTS];
  int count = findPlacements(board, TUNED_WEIGHTS, best, MAX_PLACEMENTS);
  ASSERT_GT(count, 8);
  for (int level = 0; level < CPU_LEVELS; ++level) {
    const int choices = computerSetting(ComputerLevel(level)).choices;
    std::vector<int> picked(count, 0);
    for (uint64_t seed = 1; seed <= 60; ++seed) {
      PieceState t = firstChoice(board, ComputerLevel(level), seed);
      int rank = -1;
      for (int i = 0; i < count && rank < 0; ++i)
        if (best[i].target == t) rank = i;
      ASSERT_GE(rank, 0);
      ++picked[rank];
    }
    for (int i = choices; i < count; ++i)
      EXPECT_EQ(picked[i], 0) << "level " << level << " rank " << i;
    // Weighted toward the best: the best is chosen most often; a weaker level does use others.
    for (int i = 1; i < choices; ++i) EXPECT_GE(picked[0], picked[i]) << "level " << level;
    if (choices > 1) {
      EXPECT_LT(picked[0], 60) << "level " << level;
    }
  }
}

}  // namespace
