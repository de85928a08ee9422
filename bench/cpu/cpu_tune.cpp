// Tunes the planner's weights on seeded headless games: a random local search. Each candidate
// is the best weights so far with one or two weights scaled or nudged; it is played by the
// hard computer on the tuning seeds and kept when its mean score is higher.
//   cpu_tune [ROUNDS] [SEEDS]   (defaults 60 and 40; seeds 1 to SEEDS, 240 s, difficulty 3)
// It prints every improvement and, at the end, the weights as the planner's table takes them.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/headless_game.h"

namespace {

double meanScore(const PlanWeights& w, int seeds) {
  static HeadlessGame game;
  double total = 0;
  for (int seed = 1; seed <= seeds; ++seed) {
    HeadlessConfig config;
    config.seed = seed;
    config.level = CPU_HARD;
    config.weights = &w;
    total += playHeadless(game, config);
  }
  return total / seeds;
}

void print(const char* what, const PlanWeights& w, double mean) {
  std::printf("%s mean %.1f weights {", what, mean);
  for (int f = 0; f < FEATURE_COUNT; ++f) std::printf("%s%.3f", f ? ", " : "", w.w[f]);
  std::printf("}\n");
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = argc > 1 ? std::atoi(argv[1]) : 60;
  int seeds = argc > 2 ? std::atoi(argv[2]) : 40;
  // The tuner's own fixed stream: a run repeats.
  DrawStream draw = seededStream(2024);
  PlanWeights best = TUNED_WEIGHTS;
  double bestMean = meanScore(best, seeds);
  print("start", best, bestMean);
  for (int round = 1; round <= rounds; ++round) {
    PlanWeights trial = best;
    int changes = drawRange(draw, 2);
    for (int c = 0; c < changes; ++c) {
      int f = drawRange(draw, FEATURE_COUNT) - 1;
      // Scale by 0.5 to 1.5, or nudge by up to 1 when the weight is near zero.
      double scale = 0.5 + (drawRange(draw, 1001) - 1) / 1000.0;
      trial.w[f] =
          std::abs(trial.w[f]) < 0.1 ? trial.w[f] + (scale - 1.0) * 2.0 : trial.w[f] * scale;
    }
    double mean = meanScore(trial, seeds);
    if (mean > bestMean) {
      best = trial;
      bestMean = mean;
      char what[32];
      std::snprintf(what, sizeof what, "round %d", round);
      print(what, best, bestMean);
    }
  }
  print("best", best, bestMean);
  return 0;
}
