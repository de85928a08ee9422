// Plays a one-player replay through the rules as fast as they go and prints the console lines
// the game printed (the rules' lines and the dumps), so that the golden session's games can be
// held against their replays. Status 1 when the replay cannot be read or leaves its game.
//
// Usage: replay_lines FILE
#include <cstdio>
#include <string>

#include "game/play_replay.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: replay_lines FILE\n");
    return 2;
  }
  static Replay replay;
  std::string why;
  if (!readReplayFile(argv[1], replay, why)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], why.c_str());
    return 1;
  }
  static Play play;
  static Match match;
  static Player players[MAX_BOARDS];
  static DrawRecord draws;
  startReplayedGame(replay, ONE_PLAYER_RULES, play, match, players, draws);
  if (!playReplayThrough(replay, play, match, players)) {
    std::fprintf(stderr, "%s: the replay left its game\n", argv[1]);
    return 1;
  }
  return 0;
}
