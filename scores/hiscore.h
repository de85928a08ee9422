// The ten best scores with initials, and their file "data.dat" in the working directory; a
// board setup other than the standard one keeps its own table in a file beside it.
#pragma once

#include <cstdio>
#include <string>

constexpr int HISCORE_ENTRIES = 10;
// Initials are up to three characters and a terminating zero.
constexpr int HISCORE_INITIALS = 3;

struct HiScoreEntry {
  int score;
  char initials[HISCORE_INITIALS + 1];
};

extern HiScoreEntry hiScoreTable[HISCORE_ENTRIES];

// The default table, as the build writes data.dat: "AAA" 100, 90, ... 10.
constexpr int DEFAULT_TOP_SCORE = 100;
constexpr int DEFAULT_SCORE_STEP = 10;
constexpr const char* DEFAULT_INITIALS = "AAA";
void fillDefaultHiScoreTable();

// The file the table in memory belongs to, which a save writes: "data.dat" until another is
// used.
const std::string& hiScoreFile();
// Makes `file` the table's file and reads its table, unless it already is. "data.dat" is read
// as at start-up (its absence stops the program); any other file that is missing is made with
// the default table, and one that cannot be read gives the default table: never a stop.
void useHiScoreFile(const std::string& file);

// Start-up: prints "Loading Hi scores", reads data.dat in file order (no sorting) and makes it
// the table's file; stops the program when the file cannot be opened for reading and updating.
void loadHiScoreTable();
// "Name\tPoints" and one "initials\tscore" line per entry.
void printHiScoreTable();
// Writes the table to its file (data.dat or a setup's), or to the file it leads to when it is a
// symbolic link: into
// a new file beside it that takes its mode (and owner and group where permitted), synced and
// renamed over it. Where no new file can be made there, the table is rewritten in place.
// A save that cannot be completed stops the program; a stop after the new file was made
// leaves the previous file whole.
void saveHiScoreTable();
// Index of the first entry scoring strictly less than `score`, or -1.
int findHiScoreRank(int score);

// Every entry to empty initials and score 0.
void clearHiScoreTable();
// Clears the table, then fills it from the lines of `in`, one entry per line, the first ten
// lines only. Initials longer than three characters are cut to three.
void readHiScoreLines(FILE* in);
// The ten entries as data.dat holds them; the caller checks the stream for errors.
void writeHiScoreLines(FILE* out);
// Moves the entries from `rank` down by one place (the last one drops out) and puts the new
// entry at `rank`: `score` with the characters of `initials` up to its first zero, at most
// three. `rank` must be 0 to 9.
void insertHiScore(int rank, int score, const char* initials);
