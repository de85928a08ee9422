// A save that is cut short, by a killed process or by a write that fails, leaves data.dat
// whole: the old table or the new one. A save where no new file can be made beside the
// table rewrites it in place; a safe save keeps the table's mode, owner and links.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "scores/hiscore.h"
#include "tests/support/capture.h"
#include "tests/support/score_text.h"
#include "tests/support/temp_dir.h"

namespace {

// The two tables a save goes between: the one in data.dat and the one in memory.
const char* const OLD_TABLE =
    "AAA 100\nAAA 90\nAAA 80\nAAA 70\nAAA 60\nAAA 50\nAAA 40\nAAA 30\nAAA 20\nAAA 10\n";
const char* const NEW_TABLE =
    "WYZ 500\nAAA 100\nAAA 90\nAAA 80\n 75\nAAA 70\nAAA 60\nAAA 50\nAAA 40\nAAA 30\n";

void useTable(const char* text) {
  FILE* in = fmemopen(const_cast<char*>(text), std::strlen(text), "r");
  readHiScoreLines(in);
  std::fclose(in);
}

// What start-up would find: the file's text, and the table a load makes of it.
struct Found {
  std::string file;
  std::string loaded;
};

Found findTable(const TempDir& dir) {
  Found found{dir.read("data.dat"), ""};
  beginCapture();
  loadHiScoreTable();
  endCapture();
  found.loaded = hiScoreTableText();
  return found;
}

// Runs one save and reports how long it took, so that kills can be spread over a save.
std::chrono::microseconds timeOneSave() {
  beginCapture();
  auto start = std::chrono::steady_clock::now();
  saveHiScoreTable();
  auto took = std::chrono::steady_clock::now() - start;
  endCapture();
  return std::chrono::duration_cast<std::chrono::microseconds>(took);
}

TEST(HiScoreSaveFaultTest, AProcessKilledDuringASaveLeavesTheOldTableOrTheNew) {
  TempDir dir;
  useTable(OLD_TABLE);
  dir.write("data.dat", OLD_TABLE);
  // Kills land anywhere from before the first save to a few saves in.
  std::chrono::microseconds save{0};
  for (int i = 0; i < 5; ++i) save = std::max(save, timeOneSave());
  int spread = static_cast<int>(std::min<long>(std::max<long>(save.count() * 3, 200), 50000));

  std::mt19937 gen(11);
  std::uniform_int_distribution<int> delay(0, spread);
  int seenOld = 0, seenNew = 0, trials = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  for (; trials < 300 && (trials < 30 || std::chrono::steady_clock::now() < deadline); ++trials) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, 1);
      close(ready[0]);
      if (write(ready[1], "x", 1) != 1) _exit(2);
      // Saves until killed, the new table and the old one in turn.
      for (;;) {
        useTable(NEW_TABLE);
        saveHiScoreTable();
        useTable(OLD_TABLE);
        saveHiScoreTable();
      }
    }
    close(ready[1]);
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    usleep(delay(gen));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself";

    Found found = findTable(dir);
    if (found.file == OLD_TABLE && found.loaded == OLD_TABLE) {
      ++seenOld;
    } else if (found.file == NEW_TABLE && found.loaded == NEW_TABLE) {
      ++seenNew;
    } else {
      FAIL() << "trial " << trials << ": data.dat holds\n"
             << found.file << "loaded as\n"
             << found.loaded;
    }
  }
  // Both outcomes occurred: the kills fell at different points of the saves.
  EXPECT_GT(seenOld, 0) << trials << " trials";
  EXPECT_GT(seenNew, 0) << trials << " trials";
}

// How a save ended in a process of its own: exit status and console.
struct Ending {
  bool exited;
  int status;
  std::string console;
};

// The save runs in a child whose console goes through a pipe: a file-size limit set in the
// child must not cut what it prints.
Ending saveInChild(void (*inChild)()) {
  int console[2];
  EXPECT_EQ(pipe(console), 0);
  std::fflush(stdout);
  pid_t child = fork();
  if (child == 0) {
    close(console[0]);
    dup2(console[1], 1);
    inChild();
    saveHiScoreTable();
    std::fflush(stdout);
    _exit(0);  // a save that returns: reported as status 0
  }
  close(console[1]);
  Ending ending{false, -1, ""};
  char buffer[256];
  for (ssize_t n; (n = read(console[0], buffer, sizeof buffer)) > 0;)
    ending.console.append(buffer, n);
  close(console[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ending.exited = WIFEXITED(status);
  ending.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ending;
}

// The error line, then the stop line naming check "0" in module hiscore.
void expectStop(const Ending& ending, const char* what) {
  const std::string lines =
      "Saving Hi scores\nError in void loadHiScoreTable() :\t\t\t\tCannot open file data.dat\n";
  const std::string stop = "Assertion failed: 0, file hiscore, line ";
  EXPECT_TRUE(ending.exited) << what;
  EXPECT_EQ(ending.status, EXIT_FAILURE) << what;
  ASSERT_GT(ending.console.size(), lines.size() + stop.size()) << what << ": " << ending.console;
  EXPECT_EQ(ending.console.substr(0, lines.size()), lines) << what;
  std::string last = ending.console.substr(lines.size());
  EXPECT_EQ(last.substr(0, stop.size()), stop) << what;
  std::string line = last.substr(stop.size());
  EXPECT_TRUE(line.size() > 1 && line.back() == '\n' &&
              line.find_first_not_of("0123456789") == line.size() - 1)
      << what << ": " << last;
}

TEST(HiScoreSaveFaultTest, AFailedWriteStopsWithItsLineAndKeepsTheOldTable) {
  struct Fault {
    const char* name;
    void (*prepare)(const TempDir& dir);  // before the save
    void (*inChild)();                    // in the saving process only
  } faults[] = {
      {"the disk is full",
       [](const TempDir& dir) {
         std::filesystem::create_symlink("/dev/full", dir.path + "/data.dat.new");
       },
       [] {}},
      {"the file may not grow past a line and a half", [](const TempDir&) {},
       [] {
         signal(SIGXFSZ, SIG_IGN);
         rlimit limit{12, 12};
         setrlimit(RLIMIT_FSIZE, &limit);
       }},
  };
  for (const Fault& f : faults) {
    TempDir dir;
    dir.write("data.dat", OLD_TABLE);
    f.prepare(dir);
    useTable(NEW_TABLE);
    expectStop(saveInChild(f.inChild), f.name);
    Found found = findTable(dir);
    EXPECT_EQ(found.file, OLD_TABLE) << f.name;
    EXPECT_EQ(found.loaded, OLD_TABLE) << f.name;
  }
}

TEST(HiScoreSaveFaultTest, ANewFileThatCannotReplaceTheOldOneStops) {
  // data.dat is a folder with something in it: the finished new file cannot take its place.
  TempDir dir;
  dir.write("data.dat/keep", "x");
  useTable(NEW_TABLE);
  expectStop(saveInChild([] {}), "data.dat is a folder");
  EXPECT_EQ(dir.read("data.dat/keep"), "x");
  EXPECT_FALSE(std::filesystem::exists(dir.path + "/data.dat.new"));
}

TEST(HiScoreSaveFaultTest, ASaveReplacesTheFileWholeAndLeavesNothingBeside) {
  TempDir dir;
  dir.write("data.dat", OLD_TABLE);
  dir.write("data.dat.new", "left over from a save that was cut short\n");
  useTable(NEW_TABLE);
  EXPECT_EQ(hiScoreTableText(), NEW_TABLE);
  beginCapture();
  saveHiScoreTable();
  EXPECT_EQ(endCapture(), "Saving Hi scores\n");
  EXPECT_EQ(dir.read("data.dat"), NEW_TABLE);
  EXPECT_FALSE(std::filesystem::exists(dir.path + "/data.dat.new"));
}

// What a save that went through leaves: status 0 and only its own line.
void expectSaved(const Ending& ending, const char* what) {
  EXPECT_TRUE(ending.exited) << what;
  EXPECT_EQ(ending.status, 0) << what << ": " << ending.console;
  EXPECT_EQ(ending.console, "Saving Hi scores\n") << what;
}

// The saving child gives up root for "nobody", for whom the test's folder is not writable
// (root writes anywhere). Exit status 77: the folder could not be made unwritable here.
constexpr int CANNOT_SHOW = 77;
void asNobodyInAReadOnlyFolder() {
  if (geteuid() == 0) {
    const passwd* nobody = getpwnam("nobody");
    if (!nobody || setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 ||
        setuid(nobody->pw_uid) != 0)
      _exit(CANNOT_SHOW);
  }
  if (access(".", W_OK) == 0 || access("data.dat", W_OK) != 0) _exit(CANNOT_SHOW);
}

TEST(HiScoreSaveFaultTest, WhereNoNewFileCanBeMadeTheTableIsRewrittenInPlace) {
  struct Case {
    const char* name;
    void (*prepare)(const TempDir& dir);
    void (*inChild)();
  } cases[] = {
      // A shared table in a folder the player may not write in.
      {"the folder is not writable",
       [](const TempDir& dir) {
         chmod(dir.path.c_str(), 0555);
         chmod((dir.path + "/data.dat").c_str(), 0666);
       },
       asNobodyInAReadOnlyFolder},
      {"the new file's name is taken by a folder",
       [](const TempDir& dir) { dir.write("data.dat.new/keep", "x"); }, [] {}},
  };
  // The new table is shorter than the old one: the rewrite must cut the file to it.
  ASSERT_LT(std::strlen(NEW_TABLE), std::strlen(OLD_TABLE));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("data.dat", OLD_TABLE);
    struct stat before;
    ASSERT_EQ(stat("data.dat", &before), 0);
    c.prepare(dir);
    useTable(NEW_TABLE);
    Ending ending = saveInChild(c.inChild);
    chmod(dir.path.c_str(), 0700);
    if (ending.exited && ending.status == CANNOT_SHOW)
      GTEST_SKIP() << "no user here for whom a folder is not writable";
    expectSaved(ending, c.name);
    EXPECT_EQ(dir.read("data.dat"), NEW_TABLE);
    struct stat after;
    ASSERT_EQ(stat("data.dat", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "rewritten in place, not replaced";
    EXPECT_EQ(findTable(dir).loaded, NEW_TABLE);
  }
}

// A save replaces the table with a new file: that file takes the old one's mode whatever the
// umask, and, where the saving user may give them, its owner and group.
TEST(HiScoreSaveFaultTest, ASafeSaveKeepsTheTablesModeOwnerAndGroup) {
  const mode_t modes[] = {0664, 0660, 0600, 0644};
  mode_t umaskBefore = umask(022);
  const passwd* nobody = getpwnam("nobody");
  bool canGiveOwner = geteuid() == 0 && nobody;
  for (mode_t mode : modes) {
    SCOPED_TRACE(mode);
    TempDir dir;
    dir.write("data.dat", OLD_TABLE);
    ASSERT_EQ(chmod("data.dat", mode), 0);
    if (canGiveOwner) {
      ASSERT_EQ(chown("data.dat", nobody->pw_uid, nobody->pw_gid), 0);
    }
    struct stat before;
    ASSERT_EQ(stat("data.dat", &before), 0);
    useTable(NEW_TABLE);
    expectSaved(saveInChild([] {}), "safe save");
    struct stat after;
    ASSERT_EQ(stat("data.dat", &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "replaced by a new file";
    EXPECT_EQ(after.st_mode & 07777, mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(dir.read("data.dat"), NEW_TABLE);
  }
  umask(umaskBefore);
  if (!canGiveOwner) GTEST_SKIP() << "modes checked; owners need root to be given";
}

// data.dat as a symbolic link (a table shared from elsewhere): the save replaces the file the
// link leads to, beside that file, and the link stays as it was.
TEST(HiScoreSaveFaultTest, ASaveThroughALinkKeepsTheLink) {
  struct Case {
    const char* name;
    std::string link;  // what data.dat holds
    void (*prepare)(const TempDir& dir);
  } cases[] = {
      {"a relative link", "shared/scores.dat", [](const TempDir&) {}},
      {"a link to a link", "other",
       [](const TempDir& dir) {
         std::filesystem::create_symlink(dir.path + "/shared/scores.dat", dir.path + "/other");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("shared/scores.dat", OLD_TABLE);
    c.prepare(dir);
    std::filesystem::create_symlink(c.link, "data.dat");
    useTable(NEW_TABLE);
    expectSaved(saveInChild([] {}), c.name);
    EXPECT_TRUE(std::filesystem::is_symlink("data.dat"));
    EXPECT_EQ(std::filesystem::read_symlink("data.dat").string(), c.link);
    EXPECT_EQ(dir.read("shared/scores.dat"), NEW_TABLE);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path))
      names.push_back(entry.path().lexically_relative(dir.path).string());
    std::sort(names.begin(), names.end());
    std::vector<std::string> want = {"data.dat", "shared", "shared/scores.dat"};
    if (c.link == "other") want.insert(want.begin() + 1, "other");
    EXPECT_EQ(names, want) << "nothing left beside the table";
    EXPECT_EQ(findTable(dir).loaded, NEW_TABLE);
  }
}

}  // namespace
