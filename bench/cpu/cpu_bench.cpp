// How well the computer plays: seeds 1 to 100 per line, headless, with the weather on. Every
// level for 240 s and 120 s on the standard setup at difficulty 3, against the ladder's goals;
// hard and expert at difficulties 1 and 5, on the low and the tall tower, without the cross,
// and in a match against a copy of itself with attacks on; then the time of one decision.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "game/board_setup.h"
#include "game/headless_game.h"
#include "game/match_timers.h"

namespace {

constexpr int SEEDS = 100;
constexpr int LONG_GAME_S = 240;
constexpr int SHORT_GAME_S = 120;
constexpr int LOW_TOWER = 8;
constexpr int TALL_TOWER = 12;

// The ladder at 240 s, standard setup, difficulty 3: each level's mean within its band, and
// the expert's tenth percentile too.
struct LadderGoal {
  ComputerLevel level;
  double meanLow, meanHigh;
  int p10Low;  // 0: none
};
constexpr LadderGoal ladderGoals[] = {
    {CPU_EASY, 350, 450, 0},
    {CPU_MEDIUM, 500, 580, 0},
    {CPU_HARD, 630, 665, 0},
    {CPU_EXPERT, 690, 1e9, 630},
};
static_assert(sizeof(ladderGoals) / sizeof(ladderGoals[0]) == CPU_LEVELS, "a goal per level");

// One decision (a look that searched) at most this long at the median and the 99th percentile.
constexpr double DECISION_P50_GOAL_MS = 5.0;
constexpr double DECISION_P99_GOAL_MS = 40.0;

struct Result {
  double mean = 0;
  int p10 = 0;
};

Result summarise(std::vector<int> scores) {
  Result r;
  std::sort(scores.begin(), scores.end());
  for (int s : scores) r.mean += s;
  r.mean /= scores.size();
  r.p10 = scores[scores.size() / 10];
  return r;
}

Result play(const HeadlessConfig& base) {
  static HeadlessGame game;
  std::vector<int> scores;
  for (int seed = 1; seed <= SEEDS; ++seed) {
    HeadlessConfig config = base;
    config.seed = seed;
    scores.push_back(playHeadless(game, config));
  }
  return summarise(scores);
}

// Two computers of one level on a match's two boards, attacks on: both boards' scores.
Result playMatches(ComputerLevel level) {
  std::vector<int> scores;
  static Play versus;
  static Match match;
  static Player players[VERSUS_PLAYERS];
  static ComputerState cpus[VERSUS_PLAYERS];
  // The rules print their lines (strikes, attacks, ends): not the benchmark's.
  std::fflush(stdout);
  int saved = dup(fileno(stdout));
  FILE* sink = std::fopen("/dev/null", "w");
  dup2(fileno(sink), fileno(stdout));
  for (int seed = 1; seed <= SEEDS; ++seed) {
    startVersus(versus, 1);
    for (Player& p : players) {
      p = Player{};
      p.say = nullptr;
      p.driver = DRIVER_COMPUTER;
    }
    newVersusGame(versus, match, players, LONG_GAME_S, 3, seed);
    match.running = 1;
    ComputerState* computers[VERSUS_PLAYERS];
    for (int p = 0; p < VERSUS_PLAYERS; ++p) {
      startComputer(cpus[p], level, seed * 2 + p);
      computers[p] = &cpus[p];
    }
    MatchTimers timers;
    runMatchTimers(versus, match, players, computers, 1, timers, 0);
    runMatchTimers(versus, match, players, computers, 1, timers, 1);
    for (const Player& p : players) scores.push_back(p.board.score);
  }
  std::fflush(stdout);
  dup2(saved, fileno(stdout));
  close(saved);
  std::fclose(sink);
  return summarise(scores);
}

const char* verdict(bool met) { return met ? "met" : "MISSED"; }

void printLine(ComputerLevel level, int seconds, const Result& r, const std::string& setup,
               const std::string& goal) {
  std::printf("cpu %s %d s: mean %.1f p10 %d%s%s\n", computerSetting(level).name, seconds, r.mean,
              r.p10, setup.empty() ? "" : (" (" + setup + ")").c_str(), goal.c_str());
}

// Each decision of expert games on the first seeds (the looks that searched), timed three
// times on copies and taken at the fastest: the others are what the machine's other programs
// added. Milliseconds, sorted.
constexpr int TIMED_SEEDS = 10;
constexpr int REPEATS = 3;
std::vector<double> timeDecisions() {
  static HeadlessGame game;
  static ComputerState copy;
  std::vector<double> ms;
  for (int seed = 1; seed <= TIMED_SEEDS; ++seed) {
    HeadlessConfig config;
    config.seed = seed;
    config.level = CPU_EXPERT;
    startHeadless(game, config);
    for (;;) {
      bool computerNext = game.nextComputer < game.nextClock && game.nextComputer < game.nextFall;
      if (computerNext) {
        double best = 1e9;
        bool searched = false;
        for (int r = 0; r < REPEATS; ++r) {
          copy = game.cpu;
          auto start = std::chrono::steady_clock::now();
          computerChoose(copy, game.player, game.match, game.nextComputer);
          double t =
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                  .count();
          best = std::min(best, t);
          searched = copy.plans != game.cpu.plans;
        }
        if (searched) ms.push_back(best);
      }
      if (stepHeadless(game) == EVENT_OVER) break;
    }
  }
  std::sort(ms.begin(), ms.end());
  return ms;
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each line as it is measured
  const int lengths[2] = {LONG_GAME_S, SHORT_GAME_S};
  Result ladder[CPU_LEVELS];
  for (int t = 0; t < 2; ++t)
    for (int l = 0; l < CPU_LEVELS; ++l) {
      HeadlessConfig config;
      config.level = ComputerLevel(l);
      config.seconds = lengths[t];
      Result r = play(config);
      std::string goal;
      if (t == 0) {
        ladder[l] = r;
        const LadderGoal& g = ladderGoals[l];
        char text[160];
        bool met = r.mean >= g.meanLow && r.mean <= g.meanHigh && r.p10 >= g.p10Low;
        if (g.meanHigh > 1e8) {
          std::snprintf(text, sizeof text, " (goal mean >= %.0f and p10 >= %d: %s)", g.meanLow,
                        g.p10Low, verdict(met));
        } else {
          std::snprintf(text, sizeof text, " (goal mean %.0f to %.0f: %s)", g.meanLow, g.meanHigh,
                        verdict(met));
        }
        goal = text;
      }
      printLine(ComputerLevel(l), lengths[t], r, "", goal);
    }
  // The other setups: expert is the stronger of the two on each.
  struct Setup {
    const char* name;
    int difficulty;
    int towerHeight;
    StoneSet stones;
  };
  const Setup setups[] = {
      {"difficulty 1", 1, TOWER_STANDARD_HEIGHT, STONES_STANDARD},
      {"difficulty 5", 5, TOWER_STANDARD_HEIGHT, STONES_STANDARD},
      {"low tower", 3, LOW_TOWER, STONES_STANDARD},
      {"tall tower", 3, TALL_TOWER, STONES_STANDARD},
      {"No cross", 3, TOWER_STANDARD_HEIGHT, STONES_NO_CROSS},
  };
  for (const Setup& s : setups) {
    Result r[2];
    const ComputerLevel levels[2] = {CPU_HARD, CPU_EXPERT};
    for (int i = 0; i < 2; ++i) {
      HeadlessConfig config;
      config.level = levels[i];
      config.difficulty = s.difficulty;
      config.towerHeight = s.towerHeight;
      config.stones = s.stones;
      r[i] = play(config);
    }
    printLine(CPU_HARD, LONG_GAME_S, r[0], s.name, "");
    printLine(CPU_EXPERT, LONG_GAME_S, r[1], s.name,
              std::string(" (goal mean above hard's: ") + verdict(r[1].mean > r[0].mean) + ")");
  }
  Result match[2] = {playMatches(CPU_HARD), playMatches(CPU_EXPERT)};
  printLine(CPU_HARD, LONG_GAME_S, match[0], "a match against itself, attacks on", "");
  printLine(
      CPU_EXPERT, LONG_GAME_S, match[1], "a match against itself, attacks on",
      std::string(" (goal mean above hard's: ") + verdict(match[1].mean > match[0].mean) + ")");

  // The ladder's goals as figures the summary checks.
  for (int l = 0; l < CPU_LEVELS; ++l) {
    const LadderGoal& g = ladderGoals[l];
    const char* name = computerSetting(ComputerLevel(l)).name;
    std::printf("FIGURE|cpu %s 240 s mean|%.1f|points|goal|%.0f|>=1\n", name, ladder[l].mean,
                g.meanLow);
    if (g.meanHigh < 1e8)
      std::printf("FIGURE|cpu %s 240 s mean, the band's top|%.1f|points|goal|%.0f|<=1\n", name,
                  ladder[l].mean, g.meanHigh);
    if (g.p10Low > 0)
      std::printf("FIGURE|cpu %s 240 s p10|%d|points|goal|%d|>=1\n", name, ladder[l].p10, g.p10Low);
  }

  std::vector<double> ms = timeDecisions();
  double p50 = ms[ms.size() / 2], p99 = ms[ms.size() * 99 / 100], worst = ms.back();
  std::printf("FIGURE|cpu expert decision, median|%.3f|ms|goal|%.1f|<=1\n", p50,
              DECISION_P50_GOAL_MS);
  std::printf("FIGURE|cpu expert decision, 99th percentile|%.3f|ms|goal|%.1f|<=1\n", p99,
              DECISION_P99_GOAL_MS);
  std::printf(
      "cpu expert decision: of %zu timed, median %.3f ms, 99th percentile %.3f ms, slowest %.3f "
      "ms (goal median %.1f ms and 99th percentile %.1f ms: %s)\n",
      ms.size(), p50, p99, worst, DECISION_P50_GOAL_MS, DECISION_P99_GOAL_MS,
      verdict(p50 <= DECISION_P50_GOAL_MS && p99 <= DECISION_P99_GOAL_MS));
  return 0;
}
