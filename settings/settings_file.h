// settings.ini: a table of entries read through inih and written back whole and safely. The
// table (sections, names, the words each entry takes) is the caller's; this file knows only the
// form of the file.
#pragma once

#include <cstdio>

// A word the file may hold for an entry, and the value it stands for.
struct SettingWord {
  const char* word;
  int value;
};

// One entry of the file: "[section]" then "name = word".
struct SettingEntry {
  const char* section;
  const char* name;
  const SettingWord* words;
  int wordCount;
};

// Reads the lines of `in`; a good entry sets values[i] for its row of `entries`. A line that
// does not parse, an entry the table does not have, a word the entry does not take, an overlong
// line: one line on stderr naming `fileName`, the line's number and the entry, and values[i]
// keeps what it held. A stream that cannot be read gives one line and leaves the rest alike.
// Names, sections and words are matched without regard to letter case; the last of two lines
// for one entry wins.
void readSettings(FILE* in, const char* fileName, const SettingEntry* entries, int count,
                  int* values);

// Opens `path` and reads it as readSettings does. A missing file is no fault and says nothing;
// one that cannot be opened or read (a folder in its place) gives one line on stderr.
void loadSettingsFile(const char* path, const SettingEntry* entries, int count, int* values);

// The whole file: a comment line, then each section with its entries in table order. A value
// that no word of its entry stands for is left out (it reads back as its default).
void writeSettings(FILE* out, const SettingEntry* entries, int count, const int* values);

// Saves the file safely (a new file, synced, renamed over the old one, its mode kept). False,
// with one line on stderr, when it cannot be saved: nothing else is lost.
bool saveSettingsFile(const char* path, const SettingEntry* entries, int count, const int* values);
