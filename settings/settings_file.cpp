// settings.ini through inih. inih reads a line at a time through the reader below, which counts
// the lines, so that a complaint can name the line it is about; a line that reached no handler
// call and is neither blank, a comment nor a section header is one inih could not parse.
#include "settings/settings_file.h"

#include <ini.h>
#include <strings.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/safe_save.h"

namespace {

// inih's own limit on a line; a longer one is skipped whole and reported.
constexpr int SETTINGS_LINE = 200;

struct ReadState {
  FILE* in;
  const char* fileName;
  const SettingEntry* entries;
  int count;
  int* values;
  int line = 0;              // the number of the line inih is working on
  bool handled = false;      // whether that line reached the handler
  char text[SETTINGS_LINE];  // that line as read, for the complaint about it
};

void complain(const ReadState& state, const char* entry, const char* why) {
  std::fprintf(stderr, "%s line %d: %s: %s, ignored\n", state.fileName, state.line, entry, why);
}

std::string trimmed(const char* text) {
  const char* start = text;
  while (*start && std::isspace(static_cast<unsigned char>(*start))) ++start;
  const char* end = start + std::strlen(start);
  while (end > start && std::isspace(static_cast<unsigned char>(end[-1]))) --end;
  return std::string(start, end);
}

// A line inih takes without a handler call: blank, a comment, a section header.
bool quietLine(const std::string& line) {
  if (line.empty() || line[0] == ';' || line[0] == '#') return true;
  return line[0] == '[' && line.find(']') != std::string::npos;
}

void checkFinishedLine(ReadState& state) {
  if (state.line == 0 || state.handled) return;
  std::string line = trimmed(state.text);
  if (!quietLine(line)) complain(state, ("\"" + line + "\"").c_str(), "not an entry");
}

char* readLine(char* str, int num, void* stream) {
  ReadState& state = *static_cast<ReadState*>(stream);
  checkFinishedLine(state);
  if (!std::fgets(str, num, state.in)) return nullptr;
  ++state.line;
  state.handled = false;
  size_t length = std::strlen(str);
  if (length > 0 && str[length - 1] != '\n' && !std::feof(state.in)) {
    // Too long for inih: the rest of the line is read and dropped, and inih gets a blank line.
    int c;
    while ((c = std::fgetc(state.in)) != EOF && c != '\n') {
    }
    std::snprintf(state.text, sizeof state.text, "%.40s...", str);
    complain(state, ("\"" + std::string(state.text) + "\"").c_str(), "line too long");
    state.handled = true;
    str[0] = '\n';
    str[1] = '\0';
    return str;
  }
  std::snprintf(state.text, sizeof state.text, "%s", str);
  return str;
}

const SettingWord* findWord(const SettingEntry& entry, const char* word) {
  for (int i = 0; i < entry.wordCount; ++i)
    if (strcasecmp(entry.words[i].word, word) == 0) return &entry.words[i];
  return nullptr;
}

int takeEntry(void* user, const char* section, const char* name, const char* value) {
  ReadState& state = *static_cast<ReadState*>(user);
  state.handled = true;
  std::string entry = std::string("[") + section + "] " + name + " = " + (value ? value : "");
  for (int i = 0; i < state.count; ++i) {
    const SettingEntry& row = state.entries[i];
    if (strcasecmp(row.section, section) != 0 || strcasecmp(row.name, name) != 0) continue;
    const SettingWord* word = value ? findWord(row, value) : nullptr;
    if (!word) {
      std::string why = "not one of";
      for (int w = 0; w < row.wordCount && w < 12; ++w) why += std::string(" ") + row.words[w].word;
      if (row.wordCount > 12) why += " ...";
      complain(state, entry.c_str(), why.c_str());
    } else {
      state.values[i] = word->value;
    }
    return 1;
  }
  complain(state, entry.c_str(), "no such entry");
  return 1;
}

// What the safe save hands back to the writer.
struct SettingsText {
  const SettingEntry* entries;
  int count;
  const int* values;
};

void writeText(FILE* out, const void* context) {
  const SettingsText& text = *static_cast<const SettingsText*>(context);
  writeSettings(out, text.entries, text.count, text.values);
}

}  // namespace

void readSettings(FILE* in, const char* fileName, const SettingEntry* entries, int count,
                  int* values) {
  ReadState state{in, fileName, entries, count, values, 0, false, {}};
  ini_parse_stream(readLine, &state, takeEntry, &state);
  // inih stops at the end of the stream without asking for another line: the last line's
  // check is made here.
  checkFinishedLine(state);
  if (std::ferror(in))
    std::fprintf(stderr, "%s: cannot be read (%s), the defaults are kept\n", fileName,
                 std::strerror(errno));
}

void loadSettingsFile(const char* path, const SettingEntry* entries, int count, int* values) {
  FILE* in = std::fopen(path, "r");
  if (!in) {
    if (errno != ENOENT)
      std::fprintf(stderr, "%s: cannot be read (%s), the defaults are kept\n", path,
                   std::strerror(errno));
    return;
  }
  readSettings(in, path, entries, count, values);
  std::fclose(in);
}

void writeSettings(FILE* out, const SettingEntry* entries, int count, const int* values) {
  std::fprintf(out, "; Stonerise settings, saved by the game whenever one changes.\n");
  for (int i = 0; i < count; ++i) {
    bool seen = false;
    for (int j = 0; j < i && !seen; ++j)
      seen = std::strcmp(entries[j].section, entries[i].section) == 0;
    if (seen) continue;
    std::fprintf(out, "\n[%s]\n", entries[i].section);
    for (int j = i; j < count; ++j) {
      if (std::strcmp(entries[j].section, entries[i].section) != 0) continue;
      for (int w = 0; w < entries[j].wordCount; ++w) {
        if (entries[j].words[w].value != values[j]) continue;
        std::fprintf(out, "%s = %s\n", entries[j].name, entries[j].words[w].word);
        break;
      }
    }
  }
}

bool saveSettingsFile(const char* path, const SettingEntry* entries, int count, const int* values) {
  SettingsText text{entries, count, values};
  if (saveFileSafely(path, writeText, &text)) return true;
  std::fprintf(stderr, "%s: cannot be saved, the settings last only until the game ends\n", path);
  return false;
}
