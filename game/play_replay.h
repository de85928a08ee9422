// A replay's steps given back to the rules: the boards' logs merged by step number into the
// order the game took them, each entry handed to the same play step it was recorded from, and
// each landing's hash held against the one recorded.
#pragma once

#include <cstddef>

#include "game/play.h"
#include "game/replay_file.h"

// The game a replay records, started as its way to play starts it: the one-player game on the
// replay's draws (through `draws`, which must outlive the game) under `oneBoardRules`, a match
// game from the replay's seed with the match so far. Running, nothing played yet.
void startReplayedGame(const Replay& replay, const PlayRules& oneBoardRules, Play& play,
                       Match& match, Player players[], DrawRecord& draws);
// Plays the whole replay through the rules as fast as they go, printing what the game printed
// (the rules' lines and each dump asked for) when the rules print; false when a landing's hash
// differs from the one recorded or the log runs out before the game ends.
bool playReplayThrough(const Replay& replay, Play& play, Match& match, Player players[]);

// Where a replay stands: the next entry of each board's log.
struct ReplayCursor {
  std::size_t next[MAX_BOARDS] = {};
};

// The board whose next entry comes first (the lowest step number), or -1 when every log is
// played out.
int nextReplayBoard(const Replay& replay, const ReplayCursor& cursor);

// What giving one entry back did.
struct ReplayedStep {
  LogKind kind = LOG_FALL;
  int who = 0;
  PlayClockReport clock;      // LOG_CLOCK
  PlayFallReport fall;        // LOG_FALL
  PlayCommandReport command;  // LOG_COMMAND
  EndReport end;              // the step's end report, whichever step it was
  bool hashDiffers = false;   // LOG_HASH: the board is not the one recorded
};

// Gives board `who`'s next entry to the rules (the clock, a fall, a command), compares a hash,
// and leaves the dump and a quit to the caller (kind says which); moves the cursor on.
ReplayedStep replayNextEntry(const Replay& replay, ReplayCursor& cursor, int who, Play& play,
                             Match& match, Player players[], int weatherOn);
