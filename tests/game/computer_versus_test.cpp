// Random play of matches against the computer: player one gives random commands, player two
// is the computer, stepped on a simulated clock and carried out through the match's own
// command; fall ticks and clock seconds with the weather on come as their timers would. After
// every event both boards keep their invariants.
#include <gtest/gtest.h>

#include <random>

#include "game/computer.h"
#include "game/versus.h"
#include "tests/support/board_compare.h"
#include "tests/support/board_invariants.h"
#include "tests/support/capture.h"

namespace {

constexpr Command randomCommands[] = {CMD_SLIDE_X_MINUS, CMD_SLIDE_X_PLUS,   CMD_SLIDE_Z_MINUS,
                                      CMD_SLIDE_Z_PLUS,  CMD_TURN_CLOCKWISE, CMD_TURN_ANTICLOCKWISE,
                                      CMD_DROP};
constexpr int RANDOM_COMMANDS = sizeof(randomCommands) / sizeof(randomCommands[0]);
// Zero-based, so this is player two; index 0 is the side that gets the random commands.
constexpr int COMPUTER = 1;

// Summed over all the matches of one level, since playMatch only adds to it.
struct Tally {
  int computerLandings = 0;
  int computerCommands = 0;
};

::testing::AssertionResult playMatch(unsigned seed, ComputerLevel level, Tally& tally) {
  // This one stream supplies the value each new game is given, the step lengths and player one's
  // commands, so a failing seed can be run again.
  std::mt19937 rng(seed);
  Play versus;
  Match match;
  Player players[VERSUS_PLAYERS];
  for (Player& p : players) p.say = nullptr;
  players[COMPUTER].driver = DRIVER_COMPUTER;
  ComputerState cpu;
  startComputer(cpu, level, seed);
  startVersus(versus, 1);
  // The clock runs on from game to game because cpu is started once per match and keeps its state;
  // each game sets its deadlines from the current time.
  int now = 0;
  while (versusChampion(versus) == -1 && versus.gamesPlayed < 3) {
    newVersusGame(versus, match, players, 120, 3, rng());
    match.running = 1;
    int nextClock = now + 1000;
    int nextFall[VERSUS_PLAYERS] = {now + players[0].board.fallInterval,
                                    now + players[1].board.fallInterval};
    Board frozen[VERSUS_PLAYERS];
    bool wasStopped[VERSUS_PLAYERS] = {false, false};
    // The cap keeps a game that never stops running from hanging the test.
    for (int event = 0; match.running == 1 && event < 100000; ++event) {
      // Steps last 10 to 49 ms, so no more than one clock second falls due in a step.
      now += 10 + static_cast<int>(rng() % 40);
      if (now >= nextClock) {
        // Counted from the due time, not from now, so lateness never adds up: due at 1000 and
        // reached at 1030, the next is still 2000.
        nextClock += 1000;
        playClockStep(versus, match, players, 1);
      }
      for (int p = 0; p < VERSUS_PLAYERS; ++p)
        if (now >= nextFall[p]) {
          nextFall[p] += players[p].board.fallInterval;
          playFallStep(versus, match, players, p);
        }
      // One step in eight, about every 240 ms on average.
      if (rng() % 8 == 0)
        playCommand(versus, match, players, 0, randomCommands[rng() % RANDOM_COMMANDS]);
      if (versus.ended[COMPUTER] == END_NONE) {
        Command c = computerChoose(cpu, players[COMPUTER], match, now);
        if (c != CMD_NONE) {
          playCommand(versus, match, players, COMPUTER, c);
          // Called after the command is carried out, so it is given the board the command left.
          computerApplied(cpu, players[COMPUTER]);
          ++tally.computerCommands;
        }
      }
      for (int p = 0; p < VERSUS_PLAYERS; ++p) {
        ::testing::AssertionResult held = gridMatchesPieces(players[p].board, p);
        if (!held) return held << " (game " << versus.gamesPlayed + 1 << ", " << now << " ms)";
        // The snapshot is taken below, in the event that ends the board, so this comparison starts
        // with the next event.
        if (wasStopped[p] && !sameBoard(players[p].board, frozen[p]))
          return ::testing::AssertionFailure() << "player " << p + 1 << "'s stopped board moved";
        if (!wasStopped[p] && versus.ended[p] != END_NONE) {
          wasStopped[p] = true;
          frozen[p] = players[p].board;
        }
      }
    }
    // Pieces count from 0, so the index equals the pieces already handed over; it is read before
    // the next game deals anew.
    tally.computerLandings += players[COMPUTER].board.currentPiece;
    recordVersusGame(versus, players);
  }
  return ::testing::AssertionSuccess();
}

TEST(ComputerVersusTest, MatchesAgainstTheComputerKeepBothBoardsInvariants) {
  for (int level = 0; level < CPU_LEVELS; ++level) {
    Tally tally;
    for (unsigned seed = 1; seed <= 3; ++seed) {
      beginCapture();
      ::testing::AssertionResult held = playMatch(seed, ComputerLevel(level), tally);
      // Ends before the assertion, which returns from the test on failure and would leave the
      // capture open.
      endCapture();
      ASSERT_TRUE(held) << "level " << level << " seed " << seed;
    }
    // The computer played: its pieces came down game after game.
    EXPECT_GT(tally.computerCommands, 300) << "level " << level;
    EXPECT_GT(tally.computerLandings, 30) << "level " << level;
  }
}

}  // namespace
