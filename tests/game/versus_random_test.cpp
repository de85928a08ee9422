// Random play of whole matches through the match's own steps: random piece commands of both
// players, fall ticks, clock seconds with the weather on, the end checks, as a frame runs
// them; after every event each board's grid holds exactly the cells of its pieces in play, no
// two pieces share a cell, its score counts its landings, and a stopped board stays as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "board/grid.h"
#include "game/versus.h"
#include "tests/support/board_compare.h"
#include "tests/support/board_invariants.h"
#include "tests/support/capture.h"

namespace {

constexpr Command pieceCommands[] = {CMD_SLIDE_X_MINUS, CMD_SLIDE_X_PLUS,   CMD_SLIDE_Z_MINUS,
                                     CMD_SLIDE_Z_PLUS,  CMD_TURN_CLOCKWISE, CMD_TURN_ANTICLOCKWISE,
                                     CMD_DROP,          CMD_TILT_UP};
constexpr int PIECE_COMMANDS = sizeof(pieceCommands) / sizeof(pieceCommands[0]);

struct Tally {
  int gamesOver = 0;
  int stoppedBoards = 0;
};

// Plays one match of random events from `seed`, up to five games.
::testing::AssertionResult playMatch(unsigned seed, Tally& tally) {
  std::mt19937 rng(seed);
  Play versus;
  Match match;
  Player players[VERSUS_PLAYERS];
  for (Player& p : players) p.say = nullptr;
  startVersus(versus, 1);
  while (versusChampion(versus) == -1 && versus.gamesPlayed < 5) {
    newVersusGame(versus, match, players, 60 + 60 * (rng() % 4), 1 + rng() % 5, rng());
    match.running = 1;
    Board frozen[VERSUS_PLAYERS];
    bool wasStopped[VERSUS_PLAYERS] = {false, false};
    for (int event = 0; event < 4000 && match.running == 1; ++event) {
      int who = static_cast<int>(rng() % VERSUS_PLAYERS);
      switch (rng() % 10) {
        case 0:
          playClockStep(versus, match, players, 1);
          break;
        case 1:
        case 2:
          playFallStep(versus, match, players, who);
          break;
        default:
          playCommand(versus, match, players, who, pieceCommands[rng() % PIECE_COMMANDS]);
          break;
      }
      // Each step has run its end checks: every board's grid holds its pieces as they stand.
      for (int p = 0; p < VERSUS_PLAYERS; ++p) {
        ::testing::AssertionResult held = gridMatchesPieces(players[p].board, p);
        if (!held) return held << " (game " << versus.gamesPlayed + 1 << ", event " << event << ")";
        if (wasStopped[p] && !sameBoard(players[p].board, frozen[p]))
          return ::testing::AssertionFailure()
                 << "player " << p + 1 << "'s stopped board moved at event " << event;
        if (!wasStopped[p] && versus.ended[p] != END_NONE) {
          wasStopped[p] = true;
          frozen[p] = players[p].board;
          tally.stoppedBoards += versus.ended[p] != END_TIME_UP;
        }
      }
    }
    tally.gamesOver += match.running == -1;
    recordVersusGame(versus, players);
  }
  return ::testing::AssertionSuccess();
}

TEST(VersusRandomPlayTest, WholeMatchesKeepEveryBoardsInvariants) {
  Tally tally;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    // The match's console lines are captured; a broken invariant is reported after.
    beginCapture();
    ::testing::AssertionResult held = playMatch(seed, tally);
    endCapture();
    ASSERT_TRUE(held) << "seed " << seed;
  }
  // The matches got somewhere: games ended and boards stopped on their own conditions before
  // the time was up. (Random moves seldom fill a level; the attack has tests of its own.)
  EXPECT_GT(tally.gamesOver, 12);
  EXPECT_GT(tally.stoppedBoards, 6);
}

}  // namespace
