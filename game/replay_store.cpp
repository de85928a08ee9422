// The replays folder on disk: names, saving, listing and keeping.
#include "game/replay_store.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// The mode's word in a file name.
const char* const MODE_TAGS[REPLAY_MODE_END] = {"one-player", "match", "vs-computer", "network"};
// The most games saved in one second under one mode before a save gives up.
constexpr int COPIES_MAX = 99;
// Longer names are never ours.
constexpr std::size_t NAME_MAX_LENGTH = 64;

// Sorting needs the extension off: '-' sorts before '.', so with it a "-2" copy would come before
// the first game of its second. The name must end in the extension; on a shorter one the unsigned
// subtraction would wrap.
std::string stem(const std::string& name) {
  return name.substr(0, name.size() - std::strlen(REPLAY_EXTENSION));
}

// Newest first: the stems lead with the date and time, and a later copy ("-2") sorts after
// the first of its second.
bool newerFirst(const std::string& a, const std::string& b) { return stem(a) > stem(b); }

// The folder's replay files, newest first.
std::vector<std::string> replayFiles(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return names;
  // Filtering here is what lets newerFirst call stem on every name. readdir gives no useful order,
  // hence the sort.
  while (const dirent* entry = readdir(dir))
    if (isReplayFileName(entry->d_name)) names.push_back(entry->d_name);
  closedir(dir);
  std::sort(names.begin(), names.end(), newerFirst);
  return names;
}

// lstat looks at a link itself, so even a dangling link counts as a taken name.
bool exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

}  // namespace

std::string replayFileName(std::int64_t startTime, ReplayMode mode, int copy) {
  const std::time_t when = static_cast<std::time_t>(startTime);
  std::tm local{};
  if (!localtime_r(&when, &local)) gmtime_r(&when, &local);
  char name[NAME_MAX_LENGTH];
  int length =
      std::snprintf(name, sizeof name, "%04d-%02d-%02d_%02d-%02d-%02d_%s", local.tm_year + 1900,
                    local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                    mode < REPLAY_MODE_END ? MODE_TAGS[mode] : "game");
  // The suffix overwrites the terminator: a "match" name is 25 characters long, so "-2" starts at
  // name[25].
  if (copy > 1) std::snprintf(name + length, sizeof name - length, "-%d", copy);
  return std::string(name) + REPLAY_EXTENSION;
}

bool isReplayFileName(const std::string& name) {
  const std::size_t extension = std::strlen(REPLAY_EXTENSION);
  // The length test comes first so that the position given to compare cannot wrap; it also refuses
  // a bare extension.
  if (name.size() <= extension || name.size() > NAME_MAX_LENGTH ||
      name.compare(name.size() - extension, extension, REPLAY_EXTENSION) != 0)
    return false;
  // With no '.' or '/' allowed before the extension, an accepted name stays directly inside the
  // folder.
  for (std::size_t i = 0; i < name.size() - extension; ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
          c == '_'))
      return false;
  }
  return true;
}

std::string saveReplay(const std::string& folder, const Replay& replay) {
  // A folder that is already there is the usual case, not a failure.
  if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
    std::fprintf(stderr, "Replay not saved: %s: %s\n", folder.c_str(), std::strerror(errno));
    return "";
  }
  std::string name;
  // Stops at the first free name; if all COPIES_MAX are taken, `name` stays empty.
  for (int copy = 1; copy <= COPIES_MAX && name.empty(); ++copy) {
    const std::string candidate = replayFileName(replay.header.startTime, replay.header.mode, copy);
    if (!exists(folder + "/" + candidate)) name = candidate;
  }
  if (name.empty()) {
    std::fprintf(stderr, "Replay not saved: %s: too many games in one second\n", folder.c_str());
    return "";
  }
  const std::string path = folder + "/" + name;
  // Cleared so that a stale error is not reported: if errno is still 0 after a failed write, the
  // message blames a field instead.
  errno = 0;
  if (!writeReplayFile(path, replay)) {
    std::fprintf(stderr, "Replay not saved: %s: %s\n", path.c_str(),
                 errno ? std::strerror(errno) : "a field is out of range");
    return "";
  }
  return name;
}

std::vector<ReplaySummary> listReplays(const std::string& folder) {
  std::vector<ReplaySummary> summaries;
  for (const std::string& name : replayFiles(folder)) {
    ReplaySummary summary;
    summary.file = name;
    summary.readable = readReplayHeaderFile(folder + "/" + name, summary.header, summary.why);
    summaries.push_back(summary);
  }
  return summaries;
}

int pruneReplays(const std::string& folder, int keep, const std::set<std::string>& mustStay) {
  const std::vector<std::string> names = replayFiles(folder);
  int removed = 0;
  // A negative `keep` counts as 0; converted to size_t unclamped, it would end the loop at once.
  // With 5 files and `keep` 2, indexes 2 to 4 are visited; if one of them is in `mustStay`, 2 are
  // removed and 3 remain.
  for (std::size_t i = std::max(keep, 0); i < names.size(); ++i) {
    if (mustStay.count(names[i])) continue;
    // A file that cannot be removed is left uncounted and the loop goes on.
    if (std::remove((folder + "/" + names[i]).c_str()) == 0) ++removed;
  }
  return removed;
}
