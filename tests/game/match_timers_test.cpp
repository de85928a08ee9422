// Finishing the computer's board at once: once the human's board has stopped, running the
// match's timers without the clock's waits gives the board, the score, the end and the console
// lines that the timers firing one millisecond after another give.
#include "game/match_timers.h"

#include <gtest/gtest.h>

#include <string>

#include "game/vs_cpu.h"
#include "tests/support/board_compare.h"
#include "tests/support/capture.h"

namespace {

constexpr int HUMAN = 0;
constexpr int COMPUTER = 1;

struct Game {
  Play versus;
  Match match;
  Player players[VERSUS_PLAYERS];
  ComputerState cpu;
  MatchTimers timers;
  int now = 0;
};

// The timers as GLUT fires them, one millisecond at a time: each timer due at this
// millisecond runs (the clock, the falls, then the computer's look), each with the end checks
// of its step. Until `untilMs` or the game's end.
void tickByTick(Game& g, int untilMs) {
  for (; g.match.running == 1 && g.now < untilMs; ++g.now) {
    if (g.now == g.timers.clockMs) {
      g.timers.clockMs += MATCH_CLOCK_MS;
      playClockStep(g.versus, g.match, g.players, 1);
    }
    for (int p = 0; p < VERSUS_PLAYERS; ++p)
      if (g.now == g.timers.fallMs[p] && g.match.running == 1) {
        g.timers.fallMs[p] += g.players[p].board.fallInterval;
        playFallStep(g.versus, g.match, g.players, p);
      }
    if (g.now == g.timers.computerMs && g.match.running == 1) {
      g.timers.computerMs += COMPUTER_TICK_MS;
      if (g.versus.ended[COMPUTER] == END_NONE) {
        Command c = computerChoose(g.cpu, g.players[COMPUTER], g.match, g.now);
        if (c != CMD_NONE) {
          playCommand(g.versus, g.match, g.players, COMPUTER, c);
          computerApplied(g.cpu, g.players[COMPUTER]);
        }
      }
    }
  }
}

TEST(MatchTimersTest, FinishingTheComputersBoardAtOnceEndsItAsItsTimersWould) {
  for (ComputerLevel level : {CPU_MEDIUM, CPU_EXPERT}) {
    for (uint64_t seed : {3u, 8u}) {
      SCOPED_TRACE(testing::Message() << computerSetting(level).name << " seed " << seed);
      static Game slow, fast;
      Game& g = slow;
      beginCapture();
      startVersus(g.versus, 1, VS_CPU_NAMES);
      for (Player& p : g.players) p.say = nullptr;
      newVersusGame(g.versus, g.match, g.players, 240, 3, seed);
      g.match.running = 1;
      startComputer(g.cpu, level, seed);
      g.timers = MatchTimers{};
      g.now = 0;
      // The computer plays a while, then the human drops piece after piece onto one spot.
      tickByTick(g, 20000 + 3000 * static_cast<int>(seed));
      while (g.versus.ended[HUMAN] == END_NONE) {
        playCommand(g.versus, g.match, g.players, HUMAN, CMD_DROP);
      }
      endCapture();
      ASSERT_EQ(g.versus.ended[COMPUTER], END_NONE);
      ASSERT_EQ(g.match.running, 1);
      const Board human = g.players[HUMAN].board;
      fast = slow;

      ComputerState* computers[VERSUS_PLAYERS] = {nullptr, &fast.cpu};
      beginCapture();
      runMatchTimers(fast.versus, fast.match, fast.players, computers, 1, fast.timers, COMPUTER);
      const std::string fastLines = endCapture();
      beginCapture();
      tickByTick(slow, 1000000);
      const std::string slowLines = endCapture();

      EXPECT_EQ(fast.match.running, -1);
      EXPECT_NE(fast.versus.ended[COMPUTER], END_NONE);
      EXPECT_EQ(fast.versus.ended[COMPUTER], slow.versus.ended[COMPUTER]);
      EXPECT_TRUE(sameBoard(fast.players[COMPUTER].board, slow.players[COMPUTER].board));
      EXPECT_GT(fast.players[COMPUTER].board.score, human.score);
      EXPECT_TRUE(sameBoard(fast.players[HUMAN].board, human));
      EXPECT_EQ(fast.match.timeLeft, slow.match.timeLeft);
      EXPECT_EQ(fastLines, slowLines);
      // The strikes, and the computer's end or the time up, were printed on the way.
      EXPECT_NE(fastLines.find("Lightning Strikes"), std::string::npos) << fastLines;
    }
  }
}

}  // namespace
