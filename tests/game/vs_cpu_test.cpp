// The ladder of the run against the computer and the rule that lets it go on.
#include "game/vs_cpu.h"

#include <gtest/gtest.h>

namespace {

TEST(VsCpuTest, TheComputerGrowsStrongerFromRoundToRound) {
  // Indexed by round, counted from 0, so the nine entries cover rounds 0 to 8 and the loop's bound
  // has to change with the list. Round 6 is the only hard one; round 8 still expects the expert
  // level.
  const ComputerLevel expected[] = {CPU_EASY,   CPU_EASY, CPU_EASY,   CPU_MEDIUM, CPU_MEDIUM,
                                    CPU_MEDIUM, CPU_HARD, CPU_EXPERT, CPU_EXPERT};
  for (int round = 0; round < 9; ++round)
    EXPECT_EQ(computerLevelForRound(round), expected[round]) << "round " << round;
}

// A round given up goes to the computer even when the human was ahead.
TEST(VsCpuTest, OnlyBeatingTheComputersScoreBeforeTheFinalBattleGoesOn) {
  // Also counted from 0: a win of 200 to 190 in round 6 goes on, while 300 to 10 in round 7 ends
  // the run.
  constexpr int FINAL = 7;
  struct Case {
    int round, human, computer;
    // Outranks a tie as well: 30 to 30 given up is expected as VS_CPU_GIVEN_UP, not VS_CPU_DRAW.
    bool gaveUp;
    VsCpuResult result;
    bool continues;
  } cases[] = {
      {0, 20, 10, false, VS_CPU_HUMAN_WINS, true},
      {0, 10, 20, false, VS_CPU_COMPUTER_WINS, false},
      {3, 40, 40, false, VS_CPU_DRAW, false},
      {6, 200, 190, false, VS_CPU_HUMAN_WINS, true},
      {FINAL, 300, 10, false, VS_CPU_HUMAN_WINS, false},
      {FINAL, 0, 10, false, VS_CPU_COMPUTER_WINS, false},
      {0, 120, 20, true, VS_CPU_GIVEN_UP, false},
      {2, 30, 30, true, VS_CPU_GIVEN_UP, false},
      {FINAL, 300, 10, true, VS_CPU_GIVEN_UP, false},
  };
  for (const Case& c : cases) {
    // New boards for each case, so no score carries over from the one before.
    Board human, computer;
    human.score = c.human;
    computer.score = c.computer;
    VsCpuResult result = vsCpuResult(human, computer, c.gaveUp);
    EXPECT_EQ(result, c.result) << c.human << " to " << c.computer
                                << (c.gaveUp ? ", given up" : "");
    // Takes the result just computed, not the expected one, so a wrong result above can make this
    // check fail too.
    EXPECT_EQ(vsCpuContinues(c.round, FINAL, result), c.continues)
        << "round " << c.round << ", " << c.human << " to " << c.computer;
  }
}

}  // namespace
