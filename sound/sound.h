// Playing the game's sounds through OpenAL: the device, the buffers read from the sound files
// and the sources are made once, off the main thread, and reused; playing never waits. Without
// an audio device every call does nothing.
#pragma once

#include "sound/sound_names.h"

// Pan: -1 is the left board's side, 1 the right's, 0 the middle.
constexpr float PAN_LEFT = -1.0f;
constexpr float PAN_CENTRE = 0.0f;
constexpr float PAN_RIGHT = 1.0f;

// Loop channels: one per board, so that each board's wind blows on its own side.
constexpr int SOUND_LOOPS = 2;

// Starts opening the default device and reading every file of `folder` (SOUND_FILES) on a
// thread of its own and returns at once. A file that is missing or unreadable is skipped with
// one line on stderr. Calls before the thread is done are silent.
void startSound(const char* folder);

// True once the device is open and the files are read; false while loading or without a device.
bool soundReady();

// Waits for the loading thread and tells whether a device was opened.
bool waitForSound();

// Plays a sound once at `pan` on a free source (the one started longest ago when none is free).
void playSound(SoundId id, float pan);

// Keeps `sound` looping on `loop` at `pan` while `playing`; a call that changes nothing does
// nothing, so it may follow a state every tick.
void followLoop(int loop, SoundId sound, bool playing, float pan);

// Stops every source, loops included; the loops start again only when followLoop asks anew.
void silenceSound();

// Waits for the loading thread, then frees the sources and buffers and closes the device.
// Safe to call more than once; also run at exit.
void closeSound();
