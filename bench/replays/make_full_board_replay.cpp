// Writes the replay of a one-player game whose board fills up (the easy computer, which stacks
// high, until the top rows end the game before its time is up) for the 8x watching figure, and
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
  // The longest of a few games that ended before their time: the board full to the top rows.
  constexpr int GAME_S = 240;
  Replay best;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    Replay replay = recordedOnePlayerGame(seed, CPU_EASY, GAME_S);
    const std::uint32_t length = replayLengthMs(replay);
    if (length < GAME_S * 1000u - 1000u && length > replayLengthMs(best)) best = replay;
  }
  if (best.logs[0].empty()) {
    std::fprintf(stderr, "no game filled its board\n");
    return 1;
  }
  if (!writeReplayFile(argv[1], best)) {
    std::fprintf(stderr, "%s: could not be written\n", argv[1]);
    return 1;
  }
  std::printf("%u\n", replayLengthMs(best));
  return 0;
}
