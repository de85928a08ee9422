// How well the computer plays: seeds 1 to 100 per level, headless, difficulty 3, weather on,
// for 240 s and 120 s; mean and tenth-percentile scores with their goals, and the time of one
// planning decision.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "game/headless_game.h"

namespace {

constexpr int SEEDS = 100;
constexpr int LONG_GAME_S = 240;
constexpr int SHORT_GAME_S = 120;
constexpr double HARD_MEAN_GOAL = 620;
constexpr double HARD_P10_GOAL = 570;
constexpr double LEVEL_GAP = 100;  // easy mean + this at most the medium mean
constexpr double DECISION_GOAL_MS = 2.0;

struct Result {
  double mean = 0;
  int p10 = 0;
  long plans = 0;
  double seconds = 0;
};

Result play(ComputerLevel level, int gameSeconds) {
  std::vector<int> scores;
  Result r;
  auto start = std::chrono::steady_clock::now();
  static HeadlessGame game;
  for (int seed = 1; seed <= SEEDS; ++seed) {
    HeadlessConfig config;
    config.seed = seed;
    config.level = level;
    config.seconds = gameSeconds;
    scores.push_back(playHeadless(game, config));
    r.plans += game.cpu.plans;
  }
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::sort(scores.begin(), scores.end());
  for (int s : scores) r.mean += s;
  r.mean /= scores.size();
  r.p10 = scores[scores.size() / 10];
  return r;
}

const char* verdict(bool met) { return met ? "met" : "MISSED"; }

// The searches on the board of every computer step of hard games on the first seeds, each
// timed five times and taken at the fastest: the same search each time, so the fastest is its
// own cost and the others are what the machine's other programs added. The slowest decision
// and the 99th percentile, in milliseconds.
constexpr int TIMED_SEEDS = 10;
constexpr int REPEATS = 5;
void timeDecisions(double& worst, double& p99, int& count) {
  static HeadlessGame game;
  static Placement found[MAX_PLACEMENTS];
  std::vector<double> ms;
  for (int seed = 1; seed <= TIMED_SEEDS; ++seed) {
    HeadlessConfig config;
    config.seed = seed;
    startHeadless(game, config);
    while (stepHeadless(game) != EVENT_OVER) {
      if (game.lastCommand == CMD_NONE) continue;
      double times[REPEATS];
      for (double& t : times) {
        auto start = std::chrono::steady_clock::now();
        findPlacements(game.player.board, TUNED_WEIGHTS, found, MAX_PLACEMENTS);
        t = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
      }
      ms.push_back(*std::min_element(times, times + REPEATS));
    }
  }
  std::sort(ms.begin(), ms.end());
  count = static_cast<int>(ms.size());
  worst = ms.back();
  p99 = ms[ms.size() * 99 / 100];
}

}  // namespace

int main() {
  Result at[CPU_LEVELS][2];
  const int lengths[2] = {LONG_GAME_S, SHORT_GAME_S};
  long plans = 0;
  double seconds = 0;
  for (int l = 0; l < CPU_LEVELS; ++l)
    for (int t = 0; t < 2; ++t) {
      at[l][t] = play(ComputerLevel(l), lengths[t]);
      plans += at[l][t].plans;
      seconds += at[l][t].seconds;
    }
  const Result& hard = at[CPU_HARD][0];
  const Result& easyShort = at[CPU_EASY][1];
  const Result& mediumShort = at[CPU_MEDIUM][1];
  const Result& hardShort = at[CPU_HARD][1];
  for (int t = 0; t < 2; ++t)
    for (int l = 0; l < CPU_LEVELS; ++l) {
      const Result& r = at[l][t];
      const char* goal = "";
      char text[160] = "";
      if (l == CPU_HARD && t == 0) {
        std::snprintf(text, sizeof text, " (goal mean >= %.0f and p10 >= %.0f: %s)", HARD_MEAN_GOAL,
                      HARD_P10_GOAL, verdict(r.mean >= HARD_MEAN_GOAL && r.p10 >= HARD_P10_GOAL));
      } else if (l == CPU_MEDIUM && t == 1) {
        std::snprintf(text, sizeof text, " (goal easy mean + %.0f <= medium mean <= hard mean: %s)",
                      LEVEL_GAP,
                      verdict(easyShort.mean + LEVEL_GAP <= r.mean && r.mean <= hardShort.mean));
      }
      (void)goal;
      std::printf("cpu %s %d s: mean %.1f p10 %d%s\n", computerSetting(ComputerLevel(l)).name,
                  lengths[t], r.mean, r.p10, text);
    }
  // The same goals as figures the summary checks.
  std::printf("FIGURE|cpu hard 240 s mean|%.1f|points|goal|%.0f|>=1\n", hard.mean, HARD_MEAN_GOAL);
  std::printf("FIGURE|cpu hard 240 s p10|%d|points|goal|%.0f|>=1\n", hard.p10, HARD_P10_GOAL);
  std::printf("FIGURE|cpu medium 120 s mean|%.1f|points|easy 120 s mean + %.0f|%.1f|>=1\n",
              mediumShort.mean, LEVEL_GAP, easyShort.mean + LEVEL_GAP);
  std::printf("FIGURE|cpu hard 120 s mean|%.1f|points|medium 120 s mean|%.1f|>=1\n", hardShort.mean,
              mediumShort.mean);
  // Every planning decision is a full search; the games' whole time over their decisions is
  // an upper bound on a decision's mean time.
  double meanMs = 1000.0 * seconds / plans;
  double worst = 0, p99 = 0;
  int timed = 0;
  timeDecisions(worst, p99, timed);
  std::printf("FIGURE|cpu planning decision, slowest|%.3f|ms|goal|%.1f|<=1\n", worst,
              DECISION_GOAL_MS);
  std::printf(
      "cpu planning decision: mean %.3f ms or less over %ld; of %d timed: 99th percentile %.3f "
      "ms, slowest %.3f ms (goal %.1f ms: %s)\n",
      meanMs, plans, timed, p99, worst, DECISION_GOAL_MS, verdict(worst <= DECISION_GOAL_MS));
  return 0;
}
