// Writes the replay of a one-player game whose board fills up (the easy computer, which stacks
// high, until the top rows end the game or its time is up) for the 8x watching figure, and
// prints its length in milliseconds.
//
// Usage: make_full_board_replay FILE
#include <cstdio>

#include "bench/replays/recorded_games.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_full_board_replay FILE\n");
    return 2;
  }
  // The seed whose game stands highest at its end, among a few.
  Replay best;
  int bestTop = -1;
  for (unsigned seed = 1; seed <= 8; ++seed) {
    Replay replay = recordedOnePlayerGame(seed, CPU_EASY, 240);
    int top = 0;
    for (const LogEntry& e : replay.logs[0]) top += e.kind == LOG_HASH;
    if (top > bestTop) {
      bestTop = top;
      best = replay;
    }
  }
  if (!writeReplayFile(argv[1], best)) {
    std::fprintf(stderr, "%s: could not be written\n", argv[1]);
    return 1;
  }
  std::printf("%u\n", replayLengthMs(best));
  return 0;
}
