// The size on disk of a 240 s match's replay: matches of the computer against itself at each
// level, ten seeds each, encoded as the replays folder saves them; the largest against 30 KB.
#include <algorithm>
#include <cstdio>

#include "bench/replays/recorded_games.h"

namespace {

constexpr int SEEDS = 10;
constexpr int MATCH_S = 240;
constexpr double GOAL_BYTES = 30 * 1024;

}  // namespace

int main() {
  std::size_t largest = 0, total = 0;
  int games = 0;
  for (int l = 0; l < CPU_LEVELS; ++l) {
    const ComputerLevel level = static_cast<ComputerLevel>(l);
    std::size_t most = 0;
    for (std::uint64_t seed = 1; seed <= SEEDS; ++seed) {
      const std::size_t size = encodeReplay(recordedMatch(seed, level, MATCH_S)).size();
      most = std::max(most, size);
      total += size;
      ++games;
    }
    std::printf("%s against %s, 240 s: the largest replay of %d seeds is %zu bytes\n",
                computerSetting(level).name, computerSetting(level).name, SEEDS, most);
    largest = std::max(largest, most);
  }
  std::printf("mean of %d matches: %zu bytes\n", games, total / games);
  std::printf("FIGURE|replay of a 240 s match, largest|%.0f|bytes|goal (30 KB)|%.0f|<=1\n",
              static_cast<double>(largest), GOAL_BYTES);
  return 0;
}
