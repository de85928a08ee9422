// The high-score table: read at start-up, printed, consulted at the end of a game, and written
// back after each new entry.
#include "scores/hiscore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/fatal.h"

HiScoreEntry hiScoreTable[HISCORE_ENTRIES];

namespace {

const char* const HISCORE_FILE = "data.dat";
// A save writes here first and then renames over HISCORE_FILE, so that data.dat is always a
// whole table: the old one until the rename, the new one after it.
const char* const HISCORE_NEW_FILE = "data.dat.new";

// One line of the file at a time; a longer line is read in pieces, each taken as a line.
constexpr int LINE_BUFFER = 1024;

// The save reports its failures under the loading operation's name, as it always has.
[[noreturn]] void stopCannotOpen() {
  std::printf("Error in void loadHiScoreTable() :\t\t\t\tCannot open file data.dat\n");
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

// Makes the rename itself durable. The new table is already in place when this runs, so a
// folder that cannot be synced costs nothing but that.
void syncFolder() {
  int folder = open(".", O_RDONLY | O_DIRECTORY);
  if (folder < 0) return;
  fsync(folder);
  close(folder);
}

}  // namespace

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
  clearHiScoreTable();
  // Opened for reading and updating although it is only read: a file that cannot be written
  // stops the program at start-up.
  FILE* in = std::fopen(HISCORE_FILE, "r+");
  if (!in) stopCannotOpen();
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
  FILE* out = std::fopen(HISCORE_NEW_FILE, "w");
  if (!out) stopCannotOpen();
  writeHiScoreLines(out);
  // Every byte on the disk before the rename, or the rename does not happen.
  bool written = std::fflush(out) == 0 && !std::ferror(out) && fsync(fileno(out)) == 0;
  if (std::fclose(out) != 0) written = false;
  if (!written || std::rename(HISCORE_NEW_FILE, HISCORE_FILE) != 0) {
    std::remove(HISCORE_NEW_FILE);
    stopCannotOpen();
  }
  syncFolder();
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
