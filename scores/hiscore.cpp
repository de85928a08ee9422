// The high-score table: read at start-up, printed, consulted at the end of a game, and written
// back after each new entry.
#include "scores/hiscore.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/fatal.h"
#include "platform/safe_save.h"

HiScoreEntry hiScoreTable[HISCORE_ENTRIES];

namespace {

const char* const HISCORE_FILE = "data.dat";
// The file the table in memory was read from and is saved to: data.dat, or a setup's own.
std::string currentFile = HISCORE_FILE;

// One line of the file at a time; a longer line is read in pieces, each taken as a line.
constexpr int LINE_BUFFER = 1024;

// The save reports its failures under the loading operation's name, as it always has.
[[noreturn]] void stopCannotOpen(const std::string& file) {
  std::printf("Error in void loadHiScoreTable() :\t\t\t\tCannot open file %s\n", file.c_str());
  STOP_UNLESS(0, "hiscore");
}

// Copies at most three characters, up to the first zero, and zero-fills the rest.
void copyInitials(char* to, const char* from) {
  int k = 0;
  for (; k < HISCORE_INITIALS && from[k] != '\0'; ++k) to[k] = from[k];
  for (; k <= HISCORE_INITIALS; ++k) to[k] = '\0';
}

bool onlyWhiteSpace(const char* text) {
  for (; *text; ++text) {
    if (!std::isspace(static_cast<unsigned char>(*text))) return false;
  }
  return true;
}

// The score field at `text`, read as "%d" reads it: white space, an optional sign, digits.
// A number outside the int range is no score the line provides (it is not wrapped).
enum ScoreField { SCORE_NONE, SCORE_OUT_OF_RANGE, SCORE_READ };

ScoreField scanScore(const char* text, int* score, const char** end) {
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  const char* digits = text + (*text == '+' || *text == '-' ? 1 : 0);
  if (!std::isdigit(static_cast<unsigned char>(*digits))) return SCORE_NONE;
  errno = 0;
  char* stop = nullptr;
  long long value = std::strtoll(text, &stop, 10);
  *end = stop;
  if (errno == ERANGE || value < INT_MIN || value > INT_MAX) return SCORE_OUT_OF_RANGE;
  *score = static_cast<int>(value);
  return SCORE_READ;
}

// An entry with empty initials is written as " <score>": the blank that separates initials
// from score with nothing before it. Read generally, the score would be taken for the
// initials, so exactly that form is recognised first.
bool parseEmptyInitials(const char* line, HiScoreEntry* entry) {
  if (line[0] != ' ' || std::isspace(static_cast<unsigned char>(line[1]))) return false;
  int score = 0;
  const char* end = nullptr;
  ScoreField field = scanScore(line + 1, &score, &end);
  if (field == SCORE_NONE || !onlyWhiteSpace(end)) return false;
  if (field == SCORE_READ) entry->score = score;
  return true;
}

// Initials, white space, score. A field the line does not hold keeps its cleared value;
// a carriage return before the newline is white space.
void parseLine(const char* line, HiScoreEntry* entry) {
  if (parseEmptyInitials(line, entry)) return;
  char token[LINE_BUFFER];
  int used = 0;
  if (std::sscanf(line, "%1023s%n", token, &used) != 1) return;
  copyInitials(entry->initials, token);
  int score = 0;
  const char* end = nullptr;
  if (scanScore(line + used, &score, &end) == SCORE_READ) entry->score = score;
}

// The table's text, as the safe save writes it.
void writeTable(FILE* out, const void*) { writeHiScoreLines(out); }

bool saveTableSafely(const std::string& name) { return saveFileSafely(name, writeTable, nullptr); }

// A setup's own table: read when its file opens; when it does not, the default table, and a
// missing file is made with it. Neither is fatal: a setup that was never played has no file.
void loadSetupTable(const std::string& file) {
  std::printf("Loading Hi scores\n");
  FILE* in = std::fopen(file.c_str(), "r");
  if (in) {
    readHiScoreLines(in);
    std::fclose(in);
    return;
  }
  bool missing = errno == ENOENT;
  fillDefaultHiScoreTable();
  if (missing && !saveTableSafely(file))
    std::printf("Cannot create %s: the default table is used\n", file.c_str());
}

}  // namespace

void fillDefaultHiScoreTable() {
  for (int i = 0; i < HISCORE_ENTRIES; ++i) {
    hiScoreTable[i].score = DEFAULT_TOP_SCORE - DEFAULT_SCORE_STEP * i;
    copyInitials(hiScoreTable[i].initials, DEFAULT_INITIALS);
  }
}

const std::string& hiScoreFile() { return currentFile; }

void useHiScoreFile(const std::string& file) {
  if (file == currentFile) return;
  currentFile = file;
  if (file == HISCORE_FILE) {
    loadHiScoreTable();
  } else {
    loadSetupTable(file);
  }
}

void clearHiScoreTable() {
  for (HiScoreEntry& entry : hiScoreTable) entry = HiScoreEntry{0, {0, 0, 0, 0}};
}

void readHiScoreLines(FILE* in) {
  clearHiScoreTable();
  char line[LINE_BUFFER];
  // Lines after the tenth have no entry to go to and are not read.
  for (int n = 0; n < HISCORE_ENTRIES && std::fgets(line, sizeof line, in); ++n) {
    parseLine(line, &hiScoreTable[n]);
  }
}

void writeHiScoreLines(FILE* out) {
  for (const HiScoreEntry& entry : hiScoreTable) {
    std::fprintf(out, "%s %d\n", entry.initials, entry.score);
  }
}

void loadHiScoreTable() {
  std::printf("Loading Hi scores\n");
  currentFile = HISCORE_FILE;
  clearHiScoreTable();
  // Opened for reading and updating although it is only read: a file that cannot be written
  // stops the program at start-up.
  FILE* in = std::fopen(HISCORE_FILE, "r+");
  if (!in) stopCannotOpen(HISCORE_FILE);
  readHiScoreLines(in);
  std::fclose(in);
}

void printHiScoreTable() {
  std::printf("Name\tPoints\n");
  for (const HiScoreEntry& entry : hiScoreTable) {
    std::printf("%s\t%d\n", entry.initials, entry.score);
  }
}

void saveHiScoreTable() {
  std::printf("Saving Hi scores\n");
  if (!saveTableSafely(currentFile)) stopCannotOpen(currentFile);
}

int findHiScoreRank(int score) {
  for (int i = 0; i < HISCORE_ENTRIES; ++i) {
    if (hiScoreTable[i].score < score) return i;
  }
  return -1;
}

void insertHiScore(int rank, int score, const char* initials) {
  STOP_UNLESS(rank >= 0 && rank < HISCORE_ENTRIES, "hiscore");
  for (int i = HISCORE_ENTRIES - 1; i > rank; --i) hiScoreTable[i] = hiScoreTable[i - 1];
  hiScoreTable[rank].score = score;
  copyInitials(hiScoreTable[rank].initials, initials);
}
