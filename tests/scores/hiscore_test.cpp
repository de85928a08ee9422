// The high-score table: reading and writing its lines, the file, printing, rank and insertion.
#include "scores/hiscore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/support/capture.h"
#include "tests/support/score_text.h"
#include "tests/support/temp_dir.h"

namespace {

struct Row {
  std::string initials;
  int score;
};

const char* const DEFAULT_FILE =
    "AAA 100\nAAA 90\nAAA 80\nAAA 70\nAAA 60\nAAA 50\nAAA 40\nAAA 30\nAAA 20\nAAA 10\n";

// The error line as a pattern for the death tests.
const char* const CANNOT_OPEN_PATTERN =
    "Error in void loadHiScoreTable\\(\\) :\t\t\t\tCannot open file data\\.dat\n";

void readText(const std::string& text) {
  FILE* in = std::tmpfile();
  ASSERT_NE(in, nullptr);
  std::fwrite(text.data(), 1, text.size(), in);
  std::rewind(in);
  readHiScoreLines(in);
  std::fclose(in);
}

void setTable(const std::vector<Row>& rows) {
  clearHiScoreTable();
  for (size_t i = 0; i < rows.size(); ++i) {
    hiScoreTable[i].score = rows[i].score;
    std::memset(hiScoreTable[i].initials, 0, sizeof hiScoreTable[i].initials);
    std::memcpy(hiScoreTable[i].initials, rows[i].initials.data(), rows[i].initials.size());
  }
}

std::vector<Row> table() {
  std::vector<Row> rows;
  for (const HiScoreEntry& e : hiScoreTable) rows.push_back({e.initials, e.score});
  return rows;
}

// Every entry's fourth character is the terminating zero, and nothing follows the initials.
void expectBoundedInitials() {
  for (const HiScoreEntry& e : hiScoreTable) {
    EXPECT_EQ(e.initials[HISCORE_INITIALS], '\0');
    for (size_t k = std::strlen(e.initials); k <= HISCORE_INITIALS; ++k)
      EXPECT_EQ(e.initials[k], '\0');
  }
}

std::vector<Row> defaultRows() {
  std::vector<Row> rows;
  for (int s = 100; s >= 10; s -= 10) rows.push_back({"AAA", s});
  return rows;
}

bool operator==(const Row& a, const Row& b) {
  return a.initials == b.initials && a.score == b.score;
}
void PrintTo(const Row& r, std::ostream* os) {
  *os << "{\"" << r.initials << "\", " << r.score << "}";
}

class HiScoreTest : public testing::Test {
 protected:
  void SetUp() override { clearHiScoreTable(); }
  void TearDown() override { clearHiScoreTable(); }
};

TEST_F(HiScoreTest, LoadTakesTheFileOrderUnsortedAndPrintsThePairs) {
  TempDir dir;
  dir.write("data.dat", "ZED 5\nAB 90\nQ 70\nMAX 100\nAAA 1\nBBB 2\nCCC 3\nDDD 4\nEEE 6\nFFF 7\n");
  beginCapture();
  loadHiScoreTable();
  printHiScoreTable();
  std::string out = endCapture();
  std::vector<Row> want = {{"ZED", 5}, {"AB", 90}, {"Q", 70},  {"MAX", 100}, {"AAA", 1},
                           {"BBB", 2}, {"CCC", 3}, {"DDD", 4}, {"EEE", 6},   {"FFF", 7}};
  EXPECT_EQ(table(), want);
  EXPECT_EQ(out,
            "Loading Hi scores\nName\tPoints\nZED\t5\nAB\t90\nQ\t70\nMAX\t100\nAAA\t1\nBBB\t2\n"
            "CCC\t3\nDDD\t4\nEEE\t6\nFFF\t7\n");
}

TEST_F(HiScoreTest, OneLineIntoTheFirstEntry) {
  struct Case {
    const char* line;
    const char* initials;
    int score;
  } cases[] = {
      {"ABC 100\n", "ABC", 100},
      {"ABC 100\r\n", "ABC", 100},  // CRLF: the carriage return is white space
      {"ABC 100", "ABC", 100},      // no newline at the end of the file
      {"ABC\t100\n", "ABC", 100},
      {"  ABC 100\n", "ABC", 100},
      {"XY\n", "XY", 0},  // initials without a number
      {"XY\r\n", "XY", 0},
      {"XY z\n", "XY", 0},
      {"ABCDEF 55\n", "ABC", 55},  // long initials are cut, the score still read
      {"ABCD\n", "ABC", 0},
      {"-7 -3\n", "-7", -3},
      {"42\n", "42", 0},
      {"0 5\n", "0", 5},
      {"\n", "", 0},
      {"\r\n", "", 0},
      {" \n", "", 0},
      // The written form of empty initials: one blank, then the score.
      {" 70\n", "", 70},
      {" 70\r\n", "", 70},
      {" 70", "", 70},
      {" -3\n", "", -3},
      {" 0\n", "", 0},
      // Not that form: read as initials and score as any line.
      {" 5 x\n", "5", 0},
      {" 5 6\n", "5", 6},
      {"  5\n", "5", 0},
      // A score that does not fit an int is a field the line does not provide.
      {"AAA 2147483647\n", "AAA", INT_MAX},
      {"AAA -2147483648\n", "AAA", INT_MIN},
      {"AAA 99999999999\n", "AAA", 0},
      {"AAA 2147483648\n", "AAA", 0},
      {"AAA -2147483649\n", "AAA", 0},
      {"AAA 99999999999999999999999\n", "AAA", 0},
      {" 4294967396\n", "", 0},
      {" -2147483648\n", "", INT_MIN},
  };
  for (const Case& c : cases) {
    readText(c.line);
    EXPECT_EQ(table()[0], (Row{c.initials, c.score})) << "line \"" << c.line << "\"";
    for (int i = 1; i < HISCORE_ENTRIES; ++i) EXPECT_EQ(table()[i], (Row{"", 0})) << c.line;
    expectBoundedInitials();
  }
}

TEST_F(HiScoreTest, ShortFilesLeaveTheRestClearedAndOpenToAnyPositiveScore) {
  for (const char* text : {"", "AAA 100\n", "AAA 100\nBBB 90\nCCC 80\n"}) {
    readText(text);
    int lines = 0;
    for (const char* c = text; *c; ++c) lines += *c == '\n';
    for (int i = lines; i < HISCORE_ENTRIES; ++i) EXPECT_EQ(table()[i], (Row{"", 0})) << text;
    EXPECT_EQ(findHiScoreRank(1), lines) << text;
    EXPECT_EQ(findHiScoreRank(0), -1) << text;
  }
}

TEST_F(HiScoreTest, AMalformedLineStillUsesUpItsEntry) {
  readText("AAA 100\n\nBBB\n 5 x\nCCC 70\n");
  std::vector<Row> want = {{"AAA", 100}, {"", 0}, {"BBB", 0}, {"5", 0}, {"CCC", 70},
                           {"", 0},      {"", 0}, {"", 0},    {"", 0},  {"", 0}};
  EXPECT_EQ(table(), want);
}

TEST_F(HiScoreTest, LinesAfterTheTenthAreIgnored) {
  std::string text = DEFAULT_FILE;
  text += "ZZZ 1000\nYYY 2000\n";
  readText(text);
  EXPECT_EQ(table(), defaultRows());
  expectBoundedInitials();
}

TEST_F(HiScoreTest, ALineLongerThanTheBufferIsReadInPieces) {
  // 1023 characters fit a piece; the rest of the line is the next piece, and so the next entry.
  std::string text = std::string(1500, 'W') + " 5\nAAA 7\n";
  readText(text);
  std::vector<Row> want = {{"WWW", 0}, {"WWW", 5}, {"AAA", 7}, {"", 0}, {"", 0},
                           {"", 0},    {"", 0},    {"", 0},    {"", 0}, {"", 0}};
  EXPECT_EQ(table(), want);
  expectBoundedInitials();
}

TEST_F(HiScoreTest, RankIsTheFirstEntryScoringStrictlyLess) {
  setTable(defaultRows());
  struct Case {
    int score, rank;
  } cases[] = {{95, 1}, {100, 1}, {101, 0}, {10, -1}, {11, 9}, {0, -1}, {INT_MAX, 0}};
  for (const Case& c : cases) EXPECT_EQ(findHiScoreRank(c.score), c.rank) << c.score;
}

TEST_F(HiScoreTest, InsertionMovesTheLowerEntriesDownAndDropsTheLast) {
  std::vector<Row> start;
  for (int i = 0; i < HISCORE_ENTRIES; ++i)
    start.push_back({std::string(1, 'A' + i), 100 - 10 * i});
  struct Case {
    int rank;
    std::vector<Row> want;
  } cases[] = {
      {0,
       {{"NEW", 500},
        {"A", 100},
        {"B", 90},
        {"C", 80},
        {"D", 70},
        {"E", 60},
        {"F", 50},
        {"G", 40},
        {"H", 30},
        {"I", 20}}},
      {9,
       {{"A", 100},
        {"B", 90},
        {"C", 80},
        {"D", 70},
        {"E", 60},
        {"F", 50},
        {"G", 40},
        {"H", 30},
        {"I", 20},
        {"NEW", 500}}},
      {4,
       {{"A", 100},
        {"B", 90},
        {"C", 80},
        {"D", 70},
        {"NEW", 500},
        {"E", 60},
        {"F", 50},
        {"G", 40},
        {"H", 30},
        {"I", 20}}},
  };
  for (const Case& c : cases) {
    setTable(start);
    insertHiScore(c.rank, 500, "NEW");
    EXPECT_EQ(table(), c.want) << "rank " << c.rank;
  }
  // The initials are taken up to the first zero and never beyond three characters.
  setTable(start);
  insertHiScore(9, 1, "WXYZ");
  EXPECT_EQ(table()[9], (Row{"WXY", 1}));
  const char partial[4] = {'Q', 0, 'R', 0};
  insertHiScore(9, 2, partial);
  EXPECT_EQ(table()[9], (Row{"Q", 2}));
  expectBoundedInitials();
}

TEST_F(HiScoreTest, SaveAfterLoadReproducesAWellFormedFileLineForLine) {
  const std::string files[] = {
      DEFAULT_FILE,
      "ZED 5\nAB 90\nQ 70\nMAX 100\n-1 1\nB2 -2\n!?# 3\n000 4\nEEE 2147483647\nFFF -2147483648\n",
  };
  for (const std::string& text : files) {
    TempDir dir;
    dir.write("data.dat", text);
    beginCapture();
    loadHiScoreTable();
    saveHiScoreTable();
    std::string out = endCapture();
    EXPECT_EQ(dir.read("data.dat"), text);
    EXPECT_EQ(out, "Loading Hi scores\nSaving Hi scores\n");
  }
}

TEST_F(HiScoreTest, EmptyInitialsSurviveASaveAndALoad) {
  // A cleared table is written in the unchanged format, "%s %d" with nothing for the initials.
  std::string cleared;
  for (int i = 0; i < HISCORE_ENTRIES; ++i) cleared += " 0\n";
  EXPECT_EQ(hiScoreTableText(), cleared);
  std::vector<Row> tables[] = {
      {},
      {{"AAA", 100}, {"", 90}, {"B", 80}, {"", 0}, {"", -5}, {"12", 0}, {"0", 3}},
      {{"", INT_MAX}, {"", INT_MIN}, {"-1", -1}},
  };
  for (const std::vector<Row>& rows : tables) {
    TempDir dir;
    setTable(rows);
    std::vector<Row> want = table();
    beginCapture();
    saveHiScoreTable();
    clearHiScoreTable();
    hiScoreTable[0].score = 12345;  // the load must replace whatever is in memory
    loadHiScoreTable();
    endCapture();
    EXPECT_EQ(table(), want);
  }
}

TEST_F(HiScoreTest, EveryTableTheProgramCanHoldReadsBackAsWritten) {
  // Initials hold what a line's first token can bring (any byte but white space and zero) or
  // what the entry screen takes; zero to three of them, any score.
  std::string alphabet;
  for (int c = 1; c < 256; ++c) {
    if (!std::isspace(c)) alphabet.push_back(static_cast<char>(c));
  }
  std::mt19937 gen(7);
  std::uniform_int_distribution<int> length(0, HISCORE_INITIALS);
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> score(INT_MIN, INT_MAX);
  std::uniform_int_distribution<int> small(-20, 200);
  for (int trial = 0; trial < 2000; ++trial) {
    std::vector<Row> rows;
    for (int i = 0; i < HISCORE_ENTRIES; ++i) {
      Row r;
      for (int k = length(gen); k > 0; --k) r.initials.push_back(alphabet[pick(gen)]);
      r.score = (trial % 2) ? score(gen) : small(gen);
      rows.push_back(r);
    }
    setTable(rows);
    std::string text = hiScoreTableText();
    clearHiScoreTable();
    readText(text);
    ASSERT_EQ(table(), rows) << "file:\n" << text;
  }
}

TEST(HiScoreDeathTest, NoFileToOpenStopsTheLoadWithItsLine) {
  // Missing, or not a file that can be opened for reading and updating.
  for (bool folder : {false, true}) {
    TempDir dir;
    if (folder) dir.write("data.dat/inside", "");
    EXPECT_EXIT(
        {
          dup2(2, 1);
          loadHiScoreTable();
        },
        testing::ExitedWithCode(EXIT_FAILURE),
        std::string("^Loading Hi scores\n") + CANNOT_OPEN_PATTERN +
            "Assertion failed: 0, file hiscore, line [0-9]+\n$")
        << (folder ? "a folder named data.dat" : "no data.dat");
  }
}

TEST(HiScoreDeathTest, InsertionOutsideTheTableStops) {
  // The entry screen is only reached with a rank from the lookup; any other would write
  // outside the table.
  for (int rank : {-1, HISCORE_ENTRIES}) {
    EXPECT_EXIT(
        {
          dup2(2, 1);
          insertHiScore(rank, 5, "AAA");
        },
        testing::ExitedWithCode(EXIT_FAILURE),
        "^Assertion failed: rank >= 0 && rank < HISCORE_ENTRIES, file hiscore, line [0-9]+\n$")
        << rank;
  }
}

}  // namespace
