// The one-player game's unseeded draws, recorded and replayed: a replay deals and plays the same
// game whatever the generator would give, and recording changes nothing the generator gives.
#include "game/game_draws.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/difficulty.h"
#include "game/headless_game.h"
#include "tests/support/board_compare.h"

namespace {

std::vector<std::string> pieceNames(const Board& board) {
  std::vector<std::string> names;
  for (const ObjInstance& piece : board.pieces) names.push_back(piece.name);
  return names;
}

TEST(GameDrawsTest, ARecordedDealIsDealtAgainFromItsRecordAndLeavesTheGeneratorAlone) {
  for (StoneSet stones : {STONES_STANDARD, STONES_NO_CROSS}) {
    SCOPED_TRACE(stones);
    Play play;
    Board plain;
    plain.stones = stones;
    std::srand(1);
    dealBoard(plain, 1000);
    const int nextPlain = std::rand();

    DrawRecord record;
    startRecordingDraws(record);
    Board recorded;
    recorded.stones = stones;
    attachDrawRecord(record, recorded, play);
    std::srand(1);
    dealBoard(recorded, 1000);
    EXPECT_EQ(std::rand(), nextPlain);
    EXPECT_EQ(pieceNames(recorded), pieceNames(plain));
    ASSERT_EQ(record.draws.size(), static_cast<size_t>(MAXOBJECTS));
    EXPECT_FALSE(record.broken);
    // The deal leaves the record on the board for the game's own draws.
    EXPECT_EQ(recorded.draws.record, &record);

    DrawRecord replay;
    startReplayingDraws(replay, record.draws);
    Board again;
    again.stones = stones;
    attachDrawRecord(replay, again, play);
    std::srand(12345);
    const int untouched = std::rand();
    std::srand(12345);
    dealBoard(again, 1000);
    EXPECT_EQ(std::rand(), untouched);  // a replay never calls the generator
    EXPECT_EQ(pieceNames(again), pieceNames(plain));
    EXPECT_EQ(replay.next, record.draws.size());
    EXPECT_FALSE(replay.broken);
  }
}

// A whole game with the windowed game's unseeded draws (deal, weather, wind, ice), played by
// the computer (its choices come from its own seeded stream).
struct UnseededGame {
  Board board;
  std::vector<LoggedCommand> commands;
  std::vector<Weather> weathers;  // the weather after each step
  int nextRand = 0;
};

UnseededGame playUnseeded(unsigned generatorSeed, DrawRecord* record, std::uint64_t seed) {
  static HeadlessGame game;
  HeadlessConfig config;
  config.seed = seed;
  config.level = CPU_MEDIUM;
  config.seconds = 120;
  config.difficulty = 4;
  startHeadless(game, config);
  game.player.board.draws = DrawStream{};
  game.play.weatherDraws = DrawStream{};
  if (record) attachDrawRecord(*record, game.player.board, game.play);
  std::srand(generatorSeed);
  dealBoard(game.player.board, fallIntervalFor(config.difficulty));
  newPlayGame(game.play, &game.player);
  UnseededGame result;
  while (stepHeadless(game) != EVENT_OVER) result.weathers.push_back(game.match.weather);
  result.board = game.player.board;
  result.commands = game.log;
  result.nextRand = std::rand();
  return result;
}

bool sameCommands(const std::vector<LoggedCommand>& a, const std::vector<LoggedCommand>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].ms != b[i].ms || a[i].command != b[i].command || a[i].piece != b[i].piece ||
        a[i].weather != b[i].weather)
      return false;
  return true;
}

TEST(GameDrawsTest, ARecordedGameReplaysToTheSameBoardsAndRecordingChangesNothing) {
  for (std::uint64_t seed : {1ull, 7ull, 23ull}) {
    SCOPED_TRACE(seed);
    const UnseededGame plain = playUnseeded(1, nullptr, seed);
    DrawRecord record;
    startRecordingDraws(record);
    const UnseededGame recorded = playUnseeded(1, &record, seed);
    EXPECT_TRUE(sameBoard(recorded.board, plain.board));
    EXPECT_TRUE(sameCommands(recorded.commands, plain.commands));
    EXPECT_EQ(recorded.weathers, plain.weathers);
    EXPECT_EQ(recorded.nextRand, plain.nextRand);
    EXPECT_FALSE(record.broken);
    // The game drew more than its deal: the weather, and the wind or the ice.
    ASSERT_GT(record.draws.size(), static_cast<size_t>(MAXOBJECTS + 2));

    DrawRecord replay;
    startReplayingDraws(replay, record.draws);
    const UnseededGame again = playUnseeded(99, &replay, seed);
    EXPECT_TRUE(sameBoard(again.board, plain.board));
    EXPECT_TRUE(sameCommands(again.commands, plain.commands));
    EXPECT_EQ(again.weathers, plain.weathers);
    EXPECT_EQ(replay.next, record.draws.size());
    EXPECT_FALSE(replay.broken);
  }
}

TEST(GameDrawsTest, AReplayThatAsksForADrawItsRecordDoesNotHoldIsMarkedBroken) {
  struct Case {
    const char* what;
    std::vector<RecordedDraw> draws;
    int range;
  };
  const Case cases[] = {
      {"past the end", {}, 4},
      {"another range", {{5, 3}}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawRecord replay;
    startReplayingDraws(replay, c.draws);
    DrawStream stream = recordedStream(replay);
    EXPECT_EQ(drawRange(stream, c.range), 1);
    EXPECT_TRUE(replay.broken);
    EXPECT_EQ(replay.next, 0u);
  }
  // A seeded stream never touches a record, whatever it carries.
  DrawRecord record;
  startRecordingDraws(record);
  DrawStream seeded = seededStream(5);
  seeded.record = &record;
  drawRange(seeded, 4);
  EXPECT_TRUE(record.draws.empty());
}

}  // namespace
