// The ladder of the run against the computer and the rule that decides whether it goes on.
#include "game/vs_cpu.h"

namespace {

struct RoundLevel {
  int lastRound;  // the last round played at this level
  ComputerLevel level;
};
constexpr RoundLevel roundLevels[] = {
    {2, CPU_EASY},
    {5, CPU_MEDIUM},
    {6, CPU_HARD},
    {7, CPU_EXPERT},
};

}  // namespace

const PlayerName VS_CPU_NAMES[VERSUS_PLAYERS] = {{"You", "your"},
                                                 {"The computer", "the computer's"}};

ComputerLevel computerLevelForRound(int round) {
  for (const RoundLevel& row : roundLevels)
    if (round <= row.lastRound) return row.level;
  return CPU_EXPERT;
}

VsCpuResult vsCpuResult(const Board& human, const Board& computer, bool humanGaveUp) {
  if (humanGaveUp) return VS_CPU_GIVEN_UP;
  if (human.score == computer.score) return VS_CPU_DRAW;
  return human.score > computer.score ? VS_CPU_HUMAN_WINS : VS_CPU_COMPUTER_WINS;
}

bool vsCpuContinues(int round, int finalRound, VsCpuResult result) {
  return result == VS_CPU_HUMAN_WINS && round < finalRound;
}
