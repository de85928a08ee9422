// The ladder of the run against the computer and the rule that lets it go on.
#include "game/vs_cpu.h"

#include <gtest/gtest.h>

namespace {

TEST(VsCpuTest, TheComputerGrowsStrongerFromRoundToRound) {
  const ComputerLevel expected[] = {CPU_EASY,   CPU_EASY, CPU_EASY,   CPU_MEDIUM, CPU_MEDIUM,
                                    CPU_MEDIUM, CPU_HARD, CPU_EXPERT, CPU_EXPERT};
  for (int round = 0; round < 9; ++round)
    EXPECT_EQ(computerLevelForRound(round), expected[round]) << "round " << round;
}

TEST(VsCpuTest, OnlyBeatingTheComputersScoreBeforeTheFinalBattleGoesOn) {
  constexpr int FINAL = 7;
  struct Case {
    int round, human, computer;
    VsCpuResult result;
    bool continues;
  } cases[] = {
      {0, 20, 10, VS_CPU_HUMAN_WINS, true},
      {0, 10, 20, VS_CPU_COMPUTER_WINS, false},
      {3, 40, 40, VS_CPU_DRAW, false},
      {6, 200, 190, VS_CPU_HUMAN_WINS, true},
      {FINAL, 300, 10, VS_CPU_HUMAN_WINS, false},
      {FINAL, 0, 10, VS_CPU_COMPUTER_WINS, false},
  };
  for (const Case& c : cases) {
    Board human, computer;
    human.score = c.human;
    computer.score = c.computer;
    VsCpuResult result = vsCpuResult(human, computer);
    EXPECT_EQ(result, c.result) << c.human << " to " << c.computer;
    EXPECT_EQ(vsCpuContinues(c.round, FINAL, result), c.continues)
        << "round " << c.round << ", " << c.human << " to " << c.computer;
  }
}

}  // namespace
