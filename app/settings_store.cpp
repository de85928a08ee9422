// The table of the game's settings: each entry's words and where its value lives in GameState.
// The key sets' entries follow from the action table.
#include "app/settings_store.h"

#include <cstdio>
#include <string>

#include "app/game_sounds.h"
#include "app/game_state.h"

namespace {

// Ties the game's settings to the words of a settings file and carries their values between
// GameState and one flat list of ints. Entries, values read and values applied share one order:
// the rows of gameSettings, each key set's actions, then the bindable pad controls. A change to
// one of these walks must be made in the other two, or values land on the wrong settings. Loading
// lays the file over the present values, and saving writes only when they differ from those
// remembered.
std::string file = "settings.ini";
bool savingHeld = false;

// Off is -1, not 0, and goes into GameState as it is, so a plain truth test would take it for on.
constexpr SettingWord onOff[] = {{"on", 1}, {"off", -1}};
constexpr SettingWord gameTimes[] = {{"60", 60}, {"120", 120}, {"180", 180}, {"240", 240}};
constexpr SettingWord difficulties[] = {{"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}};
constexpr SettingWord heights[] = {{"8", 8}, {"10", 10}, {"12", 12}};
constexpr SettingWord stoneSets[] = {{"standard", STONES_STANDARD}, {"no-cross", STONES_NO_CROSS}};
constexpr SettingWord palettes[] = {{"standard", PALETTE_STANDARD},
                                    {"colour-safe", PALETTE_COLOUR_SAFE}};

// The size is deduced from the array, so a word added to a table is counted without further
// change.
template <int N>
constexpr int countOf(const SettingWord (&)[N]) {
  return N;
}

// An entry of the file and where its value lives.
struct GameSetting {
  SettingEntry entry;
  // The lambdas below capture nothing, so they convert to plain function pointers and the table
  // can be constexpr.
  int (*get)();
  void (*set)(int value);
};

// Expands to two initialisers, the words and their count: WORDS(heights) gives `heights` and 3.
#define WORDS(table) table, countOf(table)
constexpr GameSetting gameSettings[] = {
    {{"game", "weather", WORDS(onOff)},
     [] { return gameState.weatherOn; },
     [](int v) { gameState.weatherOn = v; }},
    {{"game", "time", WORDS(gameTimes)},
     [] { return gameState.gameTime; },
     [](int v) {
       gameState.gameTime = v;
       // The match clock follows at once, so applySettings also puts timeLeft back to the full
       // game time, even when the time is unchanged.
       gameState.match.timeLeft = v;
     }},
    {{"game", "difficulty", WORDS(difficulties)},
     [] { return gameState.difficulty; },
     [](int v) { gameState.difficulty = v; }},
    {{"game", "sound", WORDS(onOff)},
     [] { return gameState.soundOn; },
     [](int v) { gameState.soundOn = v; }},
    {{"game", "pieces", WORDS(palettes)},
     [] { return gameState.palette; },
     [](int v) { gameState.palette = v; }},
    {{"game", "next_piece", WORDS(onOff)},
     [] { return gameState.showNextPiece; },
     [](int v) { gameState.showNextPiece = v; }},
    {{"board", "height", WORDS(heights)},
     [] { return gameState.towerHeight; },
     [](int v) { gameState.towerHeight = v; }},
    {{"board", "stones", WORDS(stoneSets)},
     [] { return static_cast<int>(gameState.stones); },
     [](int v) { gameState.stones = static_cast<StoneSet>(v); }},
    {{"board", "attacks", WORDS(onOff)},
     [] { return gameState.attacks; },
     [](int v) { gameState.attacks = v; }},
    {{"view", "guide", WORDS(onOff)},
     [] { return gameState.showGuidelines; },
     [](int v) { gameState.showGuidelines = v; }},
    {{"view", "boundaries", WORDS(onOff)},
     [] { return gameState.showBoundaries; },
     [](int v) { gameState.showBoundaries = v; }},
};
#undef WORDS
constexpr int GAME_SETTINGS = sizeof(gameSettings) / sizeof(gameSettings[0]);

// Built on the first call and then kept, since the entries hold bare pointers into this list.
const std::vector<SettingWord>& keyWords() {
  static const std::vector<SettingWord> words = [] {
    std::vector<SettingWord> list;
    // The game's own keys ("q", "i") are no word a key entry takes.
    for (int i = 0; i < KEY_NAME_COUNT; ++i)
      if (isBindableKey(KEY_NAMES[i].key)) list.push_back({KEY_NAMES[i].word, KEY_NAMES[i].key});
    return list;
  }();
  return words;
}

// The pads' entries take the names of the key actions a pad plays.
const std::vector<SettingWord>& padActionWords() {
  static const std::vector<SettingWord> words = [] {
    std::vector<SettingWord> list;
    for (int a = 0; a < PAD_ACTIONS; ++a) {
      const int action = PAD_ACTION_ROWS[a].keyAction;
      // The word is the key action's name but the value is the pad action's own index `a`. A pad
      // action with a negative keyAction has no name to borrow and gets no word.
      if (action >= 0) list.push_back({ACTION_ROWS[action].name, a});
    }
    return list;
  }();
  return words;
}

constexpr const char* PAD_SECTION = "pad";

// What the settings last read or saved were; a key or choice that changes one saves the file.
std::vector<int> savedSettings;

}  // namespace

const char* settingsFile() { return file.c_str(); }

// A null path becomes the empty string, which loading and saving both take as no file.
void useSettingsFile(const char* path) { file = path ? path : ""; }

const std::vector<SettingEntry>& settingEntries() {
  static const std::vector<SettingEntry> entries = [] {
    std::vector<SettingEntry> list;
    for (const GameSetting& row : gameSettings) list.push_back(row.entry);
    const std::vector<SettingWord>& words = keyWords();
    // Every key set shares the one list of words; only the section and the number of actions
    // differ.
    for (const KeySetRow& set : KEY_SET_ROWS)
      for (int a = 0; a < set.actions; ++a)
        list.push_back(
            {set.section, ACTION_ROWS[a].name, words.data(), static_cast<int>(words.size())});
    const std::vector<SettingWord>& padWords = padActionWords();
    for (int c = 0; c < PAD_CONTROLS; ++c)
      if (isBindableControl(c))
        list.push_back({PAD_SECTION, PAD_CONTROL_ROWS[c].word, padWords.data(),
                        static_cast<int>(padWords.size())});
    return list;
  }();
  return entries;
}

std::vector<int> currentSettings() {
  std::vector<int> values;
  for (const GameSetting& row : gameSettings) values.push_back(row.get());
  for (int set = 0; set < KEY_SETS; ++set)
    for (int a = 0; a < KEY_SET_ROWS[set].actions; ++a)
      values.push_back(gameState.keys.keys[set][a]);
  for (int c = 0; c < PAD_CONTROLS; ++c)
    if (isBindableControl(c)) values.push_back(gameState.padBindings.game[c]);
  return values;
}

// Needs one value per entry in the order of currentSettings; nothing checks the length, and a
// shorter list would be read past its end.
void applySettings(const std::vector<int>& values) {
  for (int i = 0; i < GAME_SETTINGS; ++i) gameSettings[i].set(values[i]);
  // The keys begin where the game's settings stop, and `next` runs on through the pad controls.
  size_t next = GAME_SETTINGS;
  for (int set = 0; set < KEY_SETS; ++set)
    for (int a = 0; a < KEY_SET_ROWS[set].actions; ++a)
      gameState.keys.keys[set][a] = values[next++];
  for (int c = 0; c < PAD_CONTROLS; ++c)
    if (isBindableControl(c))
      gameState.padBindings.game[c] = static_cast<PadAction>(values[next++]);
}

void loadGameSettings() {
  const std::vector<SettingEntry>& entries = settingEntries();
  // Filled with the settings in force first, so an entry the file does not set keeps its present
  // value.
  std::vector<int> values = currentSettings();
  if (file.empty()) return;
  // Must be copied before applySettings overwrites the keys, as the clash check below falls back
  // on it.
  const KeyBindings before = gameState.keys;
  loadSettingsFile(file.c_str(), entries.data(), static_cast<int>(entries.size()), values.data());
  applySettings(values);
  // Two actions on one key would leave one of them out of reach: a set whose keys clash keeps
  // the keys it had.
  for (int set = 0; set < KEY_SETS; ++set) {
    // The whole set goes back, not just the clashing pair: one old key restored alone could clash
    // with another read from the file.
    if (!keySetClashes(gameState.keys, static_cast<KeySet>(set))) continue;
    std::fprintf(stderr, "%s: [%s] gives one key to two actions, its keys are not changed\n",
                 file.c_str(), KEY_SET_ROWS[set].section);
    for (int a = 0; a < ACTION_COUNT; ++a) gameState.keys.keys[set][a] = before.keys[set][a];
  }
  // Taken after the clash check, so keys put back count as saved and a clash alone does not cause
  // the file to be rewritten.
  savedSettings = currentSettings();
}

void holdSettingsSaving(bool held) { savingHeld = held; }

void saveChangedSettings() {
  // Leaves savedSettings alone as well, so when the player's own settings return they compare
  // equal and nothing is written.
  if (savingHeld) return;
  std::vector<int> values = currentSettings();
  if (file.empty() || values == savedSettings) return;
  // Remembered before the write, so a failed save is not tried again at each key, only once a
  // setting changes again.
  savedSettings = values;
  const std::vector<SettingEntry>& entries = settingEntries();
  saveSettingsFile(file.c_str(), entries.data(), static_cast<int>(entries.size()), values.data());
}
