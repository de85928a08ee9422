// The replays folder: saves under safe names of date, time and mode, lists newest first from
// the headers, keeps the newest ones and the ones still needed, and a save that cannot be made
// costs the replay alone with one line on stderr.
#include "game/replay_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/capture.h"
#include "tests/support/temp_dir.h"

namespace {

const std::int64_t START = 1800000000;

Replay replayAt(std::int64_t startTime, ReplayMode mode, int score) {
  Replay r;
  r.header.startTime = startTime;
  r.header.mode = mode;
  r.header.boards = mode == REPLAY_ONE_PLAYER ? 1 : 2;
  r.header.players[0].score = score;
  std::strcpy(r.header.players[0].name, "KAT");
  return r;
}

std::vector<std::string> folderFiles(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// True when `name` is a date and time ("2027-01-04_15-59-28_") followed by `rest`.
bool datedName(const std::string& name, const std::string& rest) {
  const std::string shape = "dddd-dd-dd_dd-dd-dd_";
  if (name.size() != shape.size() + rest.size() || name.compare(shape.size(), rest.size(), rest))
    return false;
  for (size_t i = 0; i < shape.size(); ++i)
    if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(name[i])) : name[i] != shape[i])
      return false;
  return true;
}

TEST(ReplayStoreTest, NamesAreTheDateTimeAndModeInSafeCharacters) {
  const char* const tags[REPLAY_MODE_END] = {"one-player", "match", "vs-computer", "network"};
  for (int mode = REPLAY_ONE_PLAYER; mode < REPLAY_MODE_END; ++mode) {
    const std::string tag = tags[mode];
    const ReplayMode m = static_cast<ReplayMode>(mode);
    EXPECT_TRUE(datedName(replayFileName(START, m, 1), tag + ".replay"))
        << replayFileName(START, m, 1);
    EXPECT_TRUE(datedName(replayFileName(START, m, 2), tag + "-2.replay"));
    EXPECT_TRUE(isReplayFileName(replayFileName(START, m, 1)));
    EXPECT_TRUE(isReplayFileName(replayFileName(START, m, 2)));
    // A later second, minute, day or year never names an older file.
    for (std::int64_t later : {1ll, 60ll, 86400ll, 400ll * 86400})
      EXPECT_LT(replayFileName(START, m, 1), replayFileName(START + later, m, 1));
  }
  for (const char* name : {"../x.replay", ".replay", "a b.replay", "x.replay.new", "x.REPLAY",
                           "x/y.replay", "notes.txt"})
    EXPECT_FALSE(isReplayFileName(name)) << name;
}

TEST(ReplayStoreTest, SavedReplaysAreListedNewestFirstWithTheirHeaders) {
  TempDir dir;
  EXPECT_TRUE(listReplays(REPLAY_FOLDER).empty());  // no folder yet
  const std::string first = saveReplay(REPLAY_FOLDER, replayAt(START, REPLAY_ONE_PLAYER, 300));
  const std::string later = saveReplay(REPLAY_FOLDER, replayAt(START + 60, REPLAY_MATCH, 40));
  // A second game in the same second and mode gets a name of its own and counts as newer.
  const std::string again = saveReplay(REPLAY_FOLDER, replayAt(START + 60, REPLAY_MATCH, 50));
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(later.empty());
  ASSERT_FALSE(again.empty());
  EXPECT_NE(again, later);
  // What else is in the folder is neither listed nor touched.
  dir.write("replays/notes.txt", "mine");
  dir.write("replays/" + first + ".new", "a save cut short");
  dir.write("replays/2000-01-01_00-00-00_match.replay", "SRP");

  const std::vector<ReplaySummary> list = listReplays(REPLAY_FOLDER);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].file, again);
  EXPECT_EQ(list[1].file, later);
  EXPECT_EQ(list[2].file, first);
  EXPECT_EQ(list[3].file, "2000-01-01_00-00-00_match.replay");
  EXPECT_TRUE(list[0].readable);
  EXPECT_EQ(list[0].header.players[0].score, 50);
  EXPECT_EQ(list[1].header.players[0].score, 40);
  EXPECT_EQ(list[2].header.mode, REPLAY_ONE_PLAYER);
  EXPECT_STREQ(list[2].header.players[0].name, "KAT");
  EXPECT_FALSE(list[3].readable);
  EXPECT_EQ(list[3].why, "not a replay file");
}

TEST(ReplayStoreTest, KeepingLeavesTheNewestAndTheProtectedOnes) {
  TempDir dir;
  std::vector<std::string> saved;  // oldest first
  for (int i = 0; i < 55; ++i) {
    saved.push_back(saveReplay(REPLAY_FOLDER, replayAt(START + i * 300, REPLAY_ONE_PLAYER, i)));
    ASSERT_FALSE(saved.back().empty());
  }
  dir.write("replays/notes.txt", "mine");
  // The oldest and the fourth oldest still have their scores in a table.
  const std::set<std::string> mustStay = {saved[0], saved[3]};
  EXPECT_EQ(pruneReplays(REPLAY_FOLDER, REPLAYS_KEPT, mustStay), 3);
  std::vector<std::string> expected(saved.begin() + 5, saved.end());
  expected.push_back(saved[0]);
  expected.push_back(saved[3]);
  expected.push_back("notes.txt");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folderFiles(REPLAY_FOLDER), expected);
  // Kept again, nothing more goes.
  EXPECT_EQ(pruneReplays(REPLAY_FOLDER, REPLAYS_KEPT, mustStay), 0);
}

TEST(ReplayStoreTest, AReplayThatCannotBeSavedCostsOneLineAndNothingElse) {
  struct Case {
    const char* what;
    void (*prepare)(const TempDir& dir);
    const char* line;  // the line's start
  };
  const Case cases[] = {
      {"a file stands where the folder should",
       [](const TempDir& dir) { dir.write("replays", "not a folder"); },
       "Replay not saved: replays"},
      {"the disk is full",
       [](const TempDir& dir) {
         std::filesystem::create_directory(dir.path + "/replays");
         std::filesystem::create_symlink(
             "/dev/full",
             dir.path + "/replays/" + replayFileName(START, REPLAY_ONE_PLAYER, 1) + ".new");
       },
       "Replay not saved: replays/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    c.prepare(dir);
    beginStderrCapture();
    const std::string name = saveReplay(REPLAY_FOLDER, replayAt(START, REPLAY_ONE_PLAYER, 10));
    const std::string err = endStderrCapture();
    EXPECT_EQ(name, "");
    EXPECT_EQ(err.rfind(c.line, 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.back(), '\n');
    EXPECT_TRUE(listReplays(REPLAY_FOLDER).empty());
  }
}

}  // namespace
