// The computer player at play in headless games: every level keeps a person's pace, its piece
// changes only through its commands, the wind, the ice and the fall, a seed replays the same
// game, the weaker levels choose among the few best landings only, and what a player cannot
// see changes no choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "board/footprints.h"
#include "game/headless_game.h"
#include "game/versus_keys.h"
#include "models/catalogue.h"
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

bool isSlideOrTurn(Command c) { return c >= CMD_SLIDE_X_MINUS && c <= CMD_TURN_ANTICLOCKWISE; }

// A person's pace, held against the log of a whole game: in every one-second window at most
// six slides and turns; no command sooner than 0.6 s after its piece entered; key presses (a
// slide, a turn, a drop that is no held key's repeat) at least a sixth of a second apart; a
// drop that follows a drop of the same piece no sooner than the held drop key would repeat.
TEST(ComputerTest, EveryLevelKeepsAPersonsPaceInEveryOneSecondWindow) {
  static HeadlessGame game;
  for (int level = 0; level < CPU_LEVELS; ++level) {
    SCOPED_TRACE(computerSetting(ComputerLevel(level)).name);
    int repeats = 0, busiest = 0;
    for (uint64_t seed : {11u, 12u}) {
      HeadlessConfig config;
      config.seed = seed;
      config.level = ComputerLevel(level);
      config.seconds = 120;
      std::vector<Entry> entries = playNotingEntries(game, config);
      const std::vector<LoggedCommand>& log = game.log;
      ASSERT_GT(log.size(), 100u);
      ASSERT_GT(entries.size(), 10u);
      for (size_t i = 0, j = 0; i < log.size(); ++i) {
        // The window that starts at this command.
        int moves = 0;
        for (j = i; j < log.size() && log[j].ms < log[i].ms + 1000; ++j)
          moves += isSlideOrTurn(log[j].command);
        EXPECT_LE(moves, PERSON_PRESSES_PER_SECOND) << "from " << log[i].ms << " ms";
        busiest = std::max(busiest, moves);
      }
      for (const Entry& e : entries)
        if (e.firstCommand < game.log.size() && log[e.firstCommand].piece == e.piece) {
          EXPECT_GE(log[e.firstCommand].ms, e.ms + PERSON_THINK_MS) << "piece " << e.piece;
        }
      int pressed = -PERSON_PRESS_MS, holdStart = 0, held = 0;
      for (size_t i = 0; i < log.size(); ++i) {
        const LoggedCommand& c = log[i];
        bool afterDrop = i > 0 && log[i - 1].command == CMD_DROP && log[i - 1].piece == c.piece;
        int due = holdStart + FIRST_REPEAT_MS + REPEAT_MS * held;
        if (c.command == CMD_DROP && afterDrop && c.ms >= due) {
          ++held;
          ++repeats;
          continue;
        }
        EXPECT_GE(c.ms - pressed, PERSON_PRESS_MS) << "a press at " << c.ms << " ms";
        pressed = holdStart = c.ms;
        held = 0;
      }
    }
    // The rules were put to the test: drops were held and some second was busy.
    EXPECT_GT(repeats, 50);
    EXPECT_GE(busiest, 3);
  }
}

// In the wind each fall tick pushes the piece before it drops: the expert starts the drops
// that end its plan just after a tick, so that they land before the next one (the few that do
// not began before the wind rose); hard does not time them.
TEST(ComputerTest, InTheWindTheExpertsDropsLandBeforeTheNextFallTick) {
  static HeadlessGame game;
  double share[CPU_LEVELS] = {};
  for (ComputerLevel level : {CPU_HARD, CPU_EXPERT}) {
    int landings = 0, pushed = 0;
    for (uint64_t seed : {41u, 42u, 43u, 44u}) {
      HeadlessConfig config;
      config.seed = seed;
      config.level = level;
      config.seconds = 150;
      std::vector<Entry> entries = playNotingEntries(game, config);
      const std::vector<LoggedCommand>& log = game.log;
      const int interval = game.player.board.fallInterval;
      for (size_t i = 0; i < log.size(); ++i) {
        const LoggedCommand& c = log[i];
        bool landed = false;
        for (const Entry& e : entries) landed = landed || (e.piece == c.piece + 1 && e.ms == c.ms);
        if (c.command != CMD_DROP || !landed || c.weather != WEATHER_WINDY) continue;
        size_t first = i;
        while (first > 0 && log[first - 1].command == CMD_DROP && log[first - 1].piece == c.piece)
          --first;
        // A fall tick at a multiple of the interval after the drops began, up to the landing.
        ++landings;
        pushed += c.ms / interval * interval > log[first].ms;
      }
    }
    ASSERT_GT(landings, 30) << computerSetting(level).name;
    share[level] = static_cast<double>(pushed) / landings;
  }
  EXPECT_LT(share[CPU_EXPERT], 0.05) << share[CPU_EXPERT];
  EXPECT_GT(share[CPU_HARD], 0.1) << share[CPU_HARD];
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
  Match match;
  match.running = 1;
  match.timeLeft = 240;
  while (computerChoose(cpu, player, match, ms) == CMD_NONE) ms += COMPUTER_TICK_MS;
  return cpu.target;
}

TEST(ComputerTest, TheExpertTakesTheBestAndTheOtherLevelsChooseAmongTheFewBestOnly) {
  static HeadlessGame game;
  HeadlessConfig config;
  config.seed = 6;
  startHeadless(game, config);
  while (game.player.board.currentPiece < 12) stepHeadless(game);
  const Board board = game.player.board;
  static Placement best[MAX_PLACEMENTS];
  constexpr uint64_t SAMPLES = 150;
  for (int level = 0; level < CPU_LEVELS; ++level) {
    const ComputerSetting& s = computerSetting(ComputerLevel(level));
    // The order the level judges in: one landing, or with the next piece after it.
    int count = s.lookAhead > 0 ? findPlacementsLookingAhead(board, *s.weights, s.lookAhead, best,
                                                             MAX_PLACEMENTS)
                                : findPlacements(board, *s.weights, best, MAX_PLACEMENTS);
    ASSERT_GT(count, 8);
    const int choices = s.choices;
    std::vector<int> picked(count, 0);
    for (uint64_t seed = 1; seed <= SAMPLES; ++seed) {
      PieceState t = firstChoice(board, ComputerLevel(level), seed);
      int rank = -1;
      for (int i = 0; i < count && rank < 0; ++i)
        if (best[i].target == t) rank = i;
      ASSERT_GE(rank, 0);
      ++picked[rank];
    }
    for (int i = choices; i < count; ++i)
      EXPECT_EQ(picked[i], 0) << "level " << level << " rank " << i;
    // Weighted toward the best: the better half of its choices weighs well over twice the
    // worse (2.6 times at eight, 2.9 at fifty); a weaker level does use others.
    if (choices > 1) {
      int better = 0, worse = 0;
      for (int i = 0; i < choices; ++i) (2 * i < choices ? better : worse) += picked[i];
      EXPECT_GT(better, 2 * worse) << "level " << level;
      EXPECT_LT(picked[0], static_cast<int>(SAMPLES)) << "level " << level;
    }
  }
}

// At every step of whole games, in all weathers, a copy of the computer that sees a board
// whose later pieces and wind and ice draws are overwritten gives the same command: it reads
// neither.
TEST(ComputerTest, ThePiecesAfterTheActiveOneAndTheWindAndIceDrawsChangeNoChoice) {
  static HeadlessGame game;
  for (int level = 0; level < CPU_LEVELS; ++level) {
    SCOPED_TRACE(computerSetting(ComputerLevel(level)).name);
    HeadlessConfig config;
    config.seed = 31 + level;
    config.level = ComputerLevel(level);
    config.seconds = 150;
    startHeadless(game, config);
    int compared = 0, windy = 0;
    std::set<int> weathers;
    for (;;) {
      bool computerNext = game.nextComputer < game.nextClock && game.nextComputer < game.nextFall;
      Command blind = CMD_NONE;
      if (computerNext) {
        ComputerState cpu = game.cpu;
        static Player other;
        other = game.player;
        Board& b = other.board;
        for (int k = b.currentPiece + 1; k < MAXOBJECTS; ++k) {
          ObjInstance& p = b.pieces[k];
          p.kind = (p.kind + 1 + k % 3) % SHAPE_COUNT;
          p.gridX = k % GRID_SIZE;
          p.level = k % 7;
          p.orientation = 1 + k % 4;
        }
        b.draws = seededStream(game.now * 7919ull + 13);
        blind = computerChoose(cpu, other, game.match, game.nextComputer);
      }
      if (stepHeadless(game) == EVENT_OVER) break;
      if (!computerNext) continue;
      ASSERT_EQ(game.lastCommand, blind) << "at " << game.now << " ms";
      ++compared;
      windy += game.match.weather == WEATHER_WINDY;
      weathers.insert(game.match.weather);
    }
    EXPECT_GT(compared, 1000);
    EXPECT_GT(windy, 100);
    EXPECT_GE(weathers.size(), 4u);
  }
}

}  // namespace
