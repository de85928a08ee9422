// A high-score table per board setup: a score lands in its setup's file and no other, data.dat
// stays as it is through games on other setups, and a setup's missing file is made with the
// default table.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/board_setup.h"
#include "scores/hiscore.h"
#include "tests/support/capture.h"
#include "tests/support/temp_dir.h"

namespace {

const char* const DEFAULT_TABLE =
    "AAA 100\nAAA 90\nAAA 80\nAAA 70\nAAA 60\nAAA 50\nAAA 40\nAAA 30\nAAA 20\nAAA 10\n";
// A data.dat unlike the default, so that a table read from the wrong file shows.
const char* const PLAYED_TABLE =
    "ZED 900\nYAK 800\nXIS 700\nWOK 600\nVAN 500\nURN 400\nTIP 300\nSOL 200\nRAY 150\nQUO 120\n";

struct BoardSetup {
  int height;
  StoneSet stones;
};
const BoardSetup SETUPS[] = {
    {10, STONES_STANDARD}, {8, STONES_STANDARD}, {12, STONES_STANDARD},
    {10, STONES_NO_CROSS}, {8, STONES_NO_CROSS}, {12, STONES_NO_CROSS},
};

bool exists(const std::string& file) {
  struct stat info;
  return stat(file.c_str(), &info) == 0;
}

class SetupTablesTest : public testing::Test {
 protected:
  TempDir dir;
  void SetUp() override {
    dir.write("data.dat", PLAYED_TABLE);
    beginCapture();
    loadHiScoreTable();
    endCapture();
  }
  // Back to data.dat, which every other test of the process expects.
  void TearDown() override {
    beginCapture();
    useHiScoreFile("data.dat");
    endCapture();
  }
  // The table of a setup, as the board-settings screen makes it the table in use.
  std::string use(const BoardSetup& s) {
    beginCapture();
    useHiScoreFile(hiScoreFileFor(s.height, s.stones));
    return endCapture();
  }
  // A game's score entered and saved, as the entry screen does.
  void enter(int score, const char* initials) {
    int rank = findHiScoreRank(score);
    ASSERT_GE(rank, 0);
    insertHiScore(rank, score, initials);
    beginCapture();
    saveHiScoreTable();
    endCapture();
  }
};

// One score on each setup in turn: each lands at the top of its own file only; the others keep
// what they held, and data.dat changes only through the standard setup's game.
TEST_F(SetupTablesTest, AScoreOnEachSetupLandsInThatSetupsFileAndNoOther) {
  std::vector<std::string> files;
  for (const BoardSetup& s : SETUPS) files.push_back(hiScoreFileFor(s.height, s.stones));
  for (size_t played = 0; played < files.size(); ++played) {
    std::vector<std::string> before;
    for (size_t k = 0; k < files.size(); ++k)
      before.push_back(k <= played || exists(files[k]) ? dir.read(files[k]) : "");
    use(SETUPS[played]);
    const int score = 1000 + static_cast<int>(played);
    enter(score, "WIN");
    EXPECT_EQ(hiScoreFile(), files[played]);
    for (size_t k = 0; k < files.size(); ++k) {
      if (k == played) {
        EXPECT_EQ(dir.read(files[k]).substr(0, 9), "WIN " + std::to_string(score) + "\n")
            << files[k];
      } else if (k < played) {
        EXPECT_EQ(dir.read(files[k]), before[k])
            << files[k] << " after a game on " << files[played];
      } else {
        EXPECT_FALSE(exists(files[k])) << files[k] << " after a game on " << files[played];
      }
    }
  }
  // The standard setup's game was the first: data.dat holds it over its old table.
  EXPECT_EQ(dir.read("data.dat").substr(0, 17), "WIN 1000\nZED 900\n");
}

// Games on every other setup leave data.dat byte for byte as it was, and going back to the
// standard setup shows its table again.
TEST_F(SetupTablesTest, DataDatIsUntouchedByGamesOnOtherSetups) {
  for (const BoardSetup& s : SETUPS) {
    if (hiScoreFileFor(s.height, s.stones) == "data.dat") continue;
    use(s);
    enter(5000, "OTH");
    enter(25, "LOW");  // the last place
  }
  EXPECT_EQ(dir.read("data.dat"), PLAYED_TABLE);
  use(SETUPS[0]);
  EXPECT_EQ(hiScoreFile(), "data.dat");
  EXPECT_EQ(hiScoreTable[0].score, 900);
  EXPECT_STREQ(hiScoreTable[0].initials, "ZED");
}

// A setup never played has no file: choosing it makes the file with the default table (never
// a stop), and the table in use is that default; a file already there is read, not replaced.
TEST_F(SetupTablesTest, AMissingSetupFileIsMadeWithTheDefaultTable) {
  ASSERT_FALSE(exists("data-tall.dat"));
  const std::string console = use({12, STONES_STANDARD});
  EXPECT_EQ(console, "Loading Hi scores\n");
  EXPECT_EQ(dir.read("data-tall.dat"), DEFAULT_TABLE);
  EXPECT_EQ(hiScoreTable[0].score, 100);
  EXPECT_EQ(hiScoreTable[9].score, 10);
  EXPECT_STREQ(hiScoreTable[9].initials, "AAA");

  dir.write("data-low-nocross.dat", "LNC 77\n");
  use({8, STONES_NO_CROSS});
  EXPECT_EQ(dir.read("data-low-nocross.dat"), "LNC 77\n");
  EXPECT_EQ(hiScoreTable[0].score, 77);
  EXPECT_EQ(hiScoreTable[1].score, 0);
}

// Choosing the setup whose table is already in use reads nothing again: a table entered but
// not yet saved is not lost.
TEST_F(SetupTablesTest, TheSetupInUseIsNotReadAgain) {
  use({8, STONES_STANDARD});
  insertHiScore(0, 4242, "KEP");
  EXPECT_EQ(use({8, STONES_STANDARD}), "");
  EXPECT_EQ(hiScoreTable[0].score, 4242);
}

}  // namespace
