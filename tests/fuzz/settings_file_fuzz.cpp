// Fuzzes the settings file's reader on a small table of entries; its complaints go to stderr,
// which the run closes.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "settings/settings_file.h"

namespace {
constexpr SettingWord onOff[] = {{"on", 1}, {"off", -1}};
constexpr SettingWord keys[] = {{"a", 'a'}, {"semicolon", ';'}, {"=", '='}, {"page_up", 360}};
constexpr SettingEntry entries[] = {
    {"game", "weather", onOff, 2},
    {"keys", "drop", keys, 4},
    {"keys", "slide_left", keys, 4},
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* in = fmemopen(const_cast<uint8_t*>(data), size, "r");
  if (!in) return 0;
  int values[3] = {0, 0, 0};
  readSettings(in, "fuzz.ini", entries, 3, values);
  std::fclose(in);
  return 0;
}
