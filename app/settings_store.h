// The game's settings in settings.ini: which of GameState's settings the file holds, read at
// start-up and saved whenever one has changed.
#pragma once

#include <vector>

#include "settings/settings_file.h"

// The file that is read and saved: "settings.ini" in the working directory, beside data.dat,
// unless start-up was given another; none (nullptr) reads and saves nothing.
const char* settingsFile();
void useSettingsFile(const char* path);

// Every entry of the file, in the file's order: the game's, the board's, the view's, then each
// key set's actions, then the pads' controls.
const std::vector<SettingEntry>& settingEntries();

// The settings in force, one value per entry, and back.
std::vector<int> currentSettings();
void applySettings(const std::vector<int>& values);

// Start-up: reads the file over the settings in force (bad entries keep theirs, with a
// line on stderr) and remembers them as saved. Nothing is written.
void loadGameSettings();
// Saves the file when a setting differs from what was last read or saved; called after every
// key and menu choice. A save that fails costs only the saving, with its line on stderr.
void saveChangedSettings();
// While held, nothing is saved: a replay plays on its own settings in place of the player's,
// which come back when it ends and are what the file keeps.
void holdSettingsSaving(bool held);
