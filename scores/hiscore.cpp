// The high-score table: read at start-up, printed, consulted at the end of a game, and written
// back after each new entry.
#include "scores/hiscore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/fatal.h"

HiScoreEntry hiScoreTable[HISCORE_ENTRIES];

namespace {

const char* const HISCORE_FILE = "data.dat";
// The file the table in memory was read from and is saved to: data.dat, or a setup's own.
std::string currentFile = HISCORE_FILE;
// A save writes the table file's name with this added first and then renames it over the
// table, so that the table is always whole: the old one until the rename, the new one after.
const char* const HISCORE_NEW_SUFFIX = ".new";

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

// Makes the rename itself durable. The new table is already in place when this runs, so a
// folder that cannot be synced costs nothing but that.
void syncFolder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// The file a save replaces: the table's file itself, or the file a symbolic link of that name
// leads to, so that the link stays a link.
std::string tableFile(const std::string& name) {
  struct stat info;
  if (lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return name;
  char* target = realpath(name.c_str(), nullptr);
  if (!target) return name;
  std::string resolved = target;
  std::free(target);
  return resolved;
}

std::string folderOf(const std::string& file) {
  size_t slash = file.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : file.substr(0, slash);
}

// The new file takes the old one's owner and group where that is permitted (the group
// alone where the owner cannot be given), then its mode, exactly and whatever the umask.
// Only a regular file is changed: whatever else stands under the new file's name (a
// device a link leads to) keeps its owner and mode.
void takeOwnerAndMode(int fd, const struct stat& old) {
  struct stat made;
  if (fstat(fd, &made) != 0 || !S_ISREG(made.st_mode)) return;
  // Where neither is permitted the file keeps the saving player's owner and group.
  if (fchown(fd, old.st_uid, old.st_gid) != 0) {
    int groupOnly = fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    (void)groupOnly;
  }
  fchmod(fd, old.st_mode & 07777);
}

// Writes the table and puts every byte on the disk; false when any step fails.
bool writeAndSync(FILE* out) {
  writeHiScoreLines(out);
  return std::fflush(out) == 0 && !std::ferror(out) && fsync(fileno(out)) == 0;
}

// Where no new file can be made beside the table (a folder the player may not write in),
// the table is rewritten in place: written over, flushed, synced and cut to its new length.
// Not safe against a cut-short save, but it saves wherever the table itself is writable.
bool rewriteInPlace(const std::string& file) {
  int fd = open(file.c_str(), O_WRONLY | O_CREAT, 0666);
  if (fd < 0) return false;
  FILE* out = fdopen(fd, "w");
  if (!out) {
    close(fd);
    return false;
  }
  bool written = writeAndSync(out);
  long length = std::ftell(out);
  written = written && length >= 0 && ftruncate(fd, length) == 0;
  if (std::fclose(out) != 0) written = false;
  return written;
}

// Writes the table to `name` (or the file its link leads to) through a new file beside it,
// synced and renamed over it; in place where no new file can be made. False when the table
// could not be saved; a failure after the new file was made leaves the previous file whole.
bool saveTableSafely(const std::string& name) {
  const std::string file = tableFile(name);
  const std::string newFile = file + HISCORE_NEW_SUFFIX;
  struct stat old;
  bool hadFile = stat(file.c_str(), &old) == 0;
  int fd = open(newFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return rewriteInPlace(file);
  if (hadFile) takeOwnerAndMode(fd, old);
  FILE* out = fdopen(fd, "w");
  if (!out) {
    close(fd);
    std::remove(newFile.c_str());
    return false;
  }
  // Every byte on the disk before the rename, or the rename does not happen.
  bool written = writeAndSync(out);
  if (std::fclose(out) != 0) written = false;
  if (!written || std::rename(newFile.c_str(), file.c_str()) != 0) {
    std::remove(newFile.c_str());
    return false;
  }
  syncFolder(folderOf(file));
  return true;
}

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
