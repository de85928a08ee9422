// The settings file's reader and safe save on a small table of entries: what is written reads
// back, a stream that cannot be read is one line, and a save that runs out of room leaves the
// old file whole.
#include "settings/settings_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/capture.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr SettingWord onOff[] = {{"on", 1}, {"off", -1}};
constexpr SettingWord sizes[] = {{"small", 1}, {"large", 2}, {"huge", 3}};
constexpr SettingEntry entries[] = {
    {"look", "shadows", onOff, 2},
    {"look", "size", sizes, 3},
    {"play", "music", onOff, 2},
};
constexpr int ENTRIES = 3;

TEST(SettingsFileTest, WhatIsWrittenReadsBackSectionBySection) {
  const int values[ENTRIES] = {-1, 3, 1};
  char* text = nullptr;
  size_t length = 0;
  FILE* out = open_memstream(&text, &length);
  writeSettings(out, entries, ENTRIES, values);
  std::fclose(out);
  const std::string written(text, length);
  free(text);
  EXPECT_EQ(written,
            "; Stonerise settings, saved by the game whenever one changes.\n\n"
            "[look]\nshadows = off\nsize = huge\n\n[play]\nmusic = on\n");

  int read[ENTRIES] = {1, 1, -1};
  FILE* in = fmemopen(const_cast<char*>(written.data()), written.size(), "r");
  beginStderrCapture();
  readSettings(in, "look.ini", entries, ENTRIES, read);
  EXPECT_EQ(endStderrCapture(), "");
  std::fclose(in);
  EXPECT_EQ(std::vector<int>(read, read + ENTRIES), std::vector<int>(values, values + ENTRIES));

  // A value no word stands for is left out, and reads back as whatever the reader had.
  const int odd[ENTRIES] = {7, 1, 1};
  out = open_memstream(&text, &length);
  writeSettings(out, entries, ENTRIES, odd);
  std::fclose(out);
  EXPECT_EQ(std::string(text, length).find("shadows"), std::string::npos);
  free(text);
}

TEST(SettingsFileTest, AStreamThatCannotBeReadIsOneLineAndChangesNothing) {
  TempDir dir;
  dir.write("look.ini", "[look]\nsize = small\n");
  FILE* writeOnly = std::fopen("look.ini", "a");
  int values[ENTRIES] = {1, 2, 1};
  beginStderrCapture();
  readSettings(writeOnly, "look.ini", entries, ENTRIES, values);
  EXPECT_EQ(endStderrCapture(),
            "look.ini: cannot be read (Bad file descriptor), the defaults are kept\n");
  std::fclose(writeOnly);
  EXPECT_EQ(values[1], 2);
}

// A disk with no room for the new file: the file size limit stands in for it, in a child so
// that the limit goes with it.
TEST(SettingsFileTest, ASaveWithNoRoomLeavesTheOldFileWhole) {
  TempDir dir;
  const std::string old = "[look]\nsize = small\n";
  dir.write("look.ini", old);
  // The child's stderr comes back through a pipe, which the limit does not touch.
  int errors[2];
  ASSERT_EQ(pipe(errors), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{16, 16};
    setrlimit(RLIMIT_FSIZE, &limit);
    dup2(errors[1], STDERR_FILENO);
    const int values[ENTRIES] = {1, 3, 1};
    _exit(saveSettingsFile("look.ini", entries, ENTRIES, values) ? 1 : 0);
  }
  close(errors[1]);
  std::string said;
  char buffer[256];
  ssize_t n;
  while ((n = read(errors[0], buffer, sizeof buffer)) > 0) said.append(buffer, n);
  close(errors[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save claimed to succeed";
  EXPECT_EQ(dir.read("look.ini"), old);
  EXPECT_FALSE(std::filesystem::exists("look.ini.new"));
  EXPECT_EQ(said, "look.ini: cannot be saved, the settings last only until the game ends\n");
}

}  // namespace
