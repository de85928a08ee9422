// Tunes the planner's weights on seeded headless games: a random local search. Each candidate
// is the best weights so far with one or two weights scaled or nudged; it is played by the
// computer of the level on the tuning seeds and kept when its mean score is higher. The tuning
// seeds start at 1001, apart from the seeds 1 to 100 the benchmark reports on.
//   cpu_tune [LEVEL] [ROUNDS] [SEEDS] [STREAM] [WEIGHT...]   (defaults hard, 60, 40 and 2024;
//   seeds 1001 to 1000 + SEEDS, 240 s, difficulty 3; STREAM seeds the tuner's own draws; the
//   search starts from the level's weights, or from the weights given)
// It prints every improvement and, at the end, the weights as the planner's table takes them.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/headless_game.h"

namespace {

constexpr int FIRST_TUNING_SEED = 1001;
ComputerLevel level = CPU_HARD;

double meanScore(const PlanWeights& w, int seeds) {
  static HeadlessGame game;
  double total = 0;
  for (int seed = FIRST_TUNING_SEED; seed < FIRST_TUNING_SEED + seeds; ++seed) {
    HeadlessConfig config;
    config.seed = seed;
    config.level = level;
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
  for (int l = 0; l < CPU_LEVELS && argc > 1; ++l)
    if (std::strcmp(argv[1], computerSetting(ComputerLevel(l)).name) == 0) level = ComputerLevel(l);
  int rounds = argc > 2 ? std::atoi(argv[2]) : 60;
  int seeds = argc > 3 ? std::atoi(argv[3]) : 40;
  // The tuner's own stream: a run repeats.
  DrawStream draw = seededStream(argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 2024);
  PlanWeights best = *computerSetting(level).weights;
  for (int f = 0; f < FEATURE_COUNT && 5 + f < argc; ++f) best.w[f] = std::atof(argv[5 + f]);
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
