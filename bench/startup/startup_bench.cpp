// Times start-up to the first frame against the floor (a program that only opens the same
// window and draws one frame), both started as fresh processes in the run directory, in paired
// rounds with the order turned about every round. Prints the median times, and the median and
// spread of the per-round ratios.
// Usage: startup_bench <full program> <floor program> <run directory> [rounds]
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Wall time from fork to exit of one run, in milliseconds; negative when the run failed.
double timeRun(const char* program, const char* dir) {
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir) != 0) _exit(126);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double, std::milli>(end - start).count();
}

double quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  double at = q * (v.size() - 1);
  size_t i = static_cast<size_t>(at);
  return i + 1 < v.size() ? v[i] + (at - i) * (v[i + 1] - v[i]) : v[i];
}

constexpr double GOAL = 1.4;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <full> <floor> <run directory> [rounds]\n", argv[0]);
    return 2;
  }
  int rounds = argc > 4 ? std::atoi(argv[4]) : 21;
  std::vector<double> full, floor;
  // One unmeasured run of each warms the file cache and the display server.
  if (timeRun(argv[1], argv[3]) < 0 || timeRun(argv[2], argv[3]) < 0) {
    std::fprintf(stderr, "a program failed; is a display set and the run directory built?\n");
    return 1;
  }
  std::vector<double> ratios;
  for (int i = 0; i < rounds; ++i) {
    double f, b;
    if (i % 2 == 0) {
      f = timeRun(argv[1], argv[3]);
      b = timeRun(argv[2], argv[3]);
    } else {
      b = timeRun(argv[2], argv[3]);
      f = timeRun(argv[1], argv[3]);
    }
    if (f < 0 || b < 0) {
      std::fprintf(stderr, "a run failed\n");
      return 1;
    }
    full.push_back(f);
    floor.push_back(b);
    ratios.push_back(f / b);
  }
  std::printf("start-up to first frame, medians of %d rounds\n", rounds);
  std::printf("  full start-up (every model and texture): %8.2f ms\n", quantile(full, 0.5));
  std::printf("  floor (window and one frame):            %8.2f ms\n", quantile(floor, 0.5));
  std::printf(
      "full start-up / floor time: %.3f (spread %.3f to %.3f, quartiles of %d rounds; goal %.1f or "
      "less)\n",
      quantile(ratios, 0.5), quantile(ratios, 0.25), quantile(ratios, 0.75), rounds, GOAL);
  return 0;
}
