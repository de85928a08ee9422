// Times start-up to the first frame against the floor (a program that only opens the same
// window and draws one frame), both started as fresh processes in the run directory, turn
// about, in the same run. Prints the median times and their ratio.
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

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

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
  for (int i = 0; i < rounds; ++i) {
    double f = timeRun(argv[1], argv[3]);
    double b = timeRun(argv[2], argv[3]);
    if (f < 0 || b < 0) {
      std::fprintf(stderr, "a run failed\n");
      return 1;
    }
    full.push_back(f);
    floor.push_back(b);
  }
  double mf = median(full), mb = median(floor);
  std::printf("start-up to first frame, median of %d runs\n", rounds);
  std::printf("  full start-up (every model and texture): %8.2f ms\n", mf);
  std::printf("  floor (window and one frame):            %8.2f ms\n", mb);
  std::printf("  ratio full / floor:                      %8.3f  (goal 1.5 or less)\n", mf / mb);
  return 0;
}
