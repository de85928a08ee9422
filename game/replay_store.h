// The replays folder: each finished game's replay saved under a name made of its date, time and
// mode, the folder listed newest first from the files' headers, and kept to the newest few plus
// the replays the caller still needs. Names come only from what the program itself sets (the
// time, the mode); nothing read from a file ever becomes a path.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/replay_file.h"

// In the working directory: build/replays for ./play, the player's own folder when installed.
constexpr const char* REPLAY_FOLDER = "replays";
constexpr int REPLAYS_KEPT = 50;
constexpr const char* REPLAY_EXTENSION = ".replay";

// "2027-01-04_15-59-28_one-player.replay" from the local time of `startTime` (seconds since
// 1970); `copy` above 1 adds "-2", "-3" ... for a second game saved in the same second.
std::string replayFileName(std::int64_t startTime, ReplayMode mode, int copy);
// True for the names replayFileName makes (letters, digits, '-', '_' before the extension):
// the only files of the folder that are listed or removed.
bool isReplayFileName(const std::string& name);

// Saves `replay` into `folder` (made when missing) under a fresh name and returns that name.
// Whatever stops it (a folder that cannot be made or written, a full disk) costs the replay
// only: one line on stderr, "" returned, and the caller goes on.
std::string saveReplay(const std::string& folder, const Replay& replay);

struct ReplaySummary {
  std::string file;  // the name within the folder
  bool readable = false;
  std::string why;  // why the header could not be read, when it could not
  ReplayHeader header;
};
// The folder's replays, newest first (by name, which leads with the date and time), each with
// its header alone read; an unreadable one is listed with its reason. A missing folder lists
// nothing.
std::vector<ReplaySummary> listReplays(const std::string& folder);

// Removes the folder's replays past the newest `keep`, except those named in `mustStay` (a
// replay whose score is still in a high-score table); returns how many it removed.
int pruneReplays(const std::string& folder, int keep, const std::set<std::string>& mustStay);
