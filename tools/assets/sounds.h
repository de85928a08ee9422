// The generated sounds: each one synthesised from tones and filtered noise, written as a
// 16-bit mono WAV file.
#pragma once

#include <string>
#include <vector>

#include "sound/sound_names.h"

constexpr int SOUND_RATE = 22050;

// The samples of one sound, from -1 to 1, at SOUND_RATE.
std::vector<float> synthSound(SoundId id);

// Writes 16-bit little-endian PCM mono at `rate`, samples clipped to -1..1.
bool writeWav(const std::string& path, const std::vector<float>& samples, int rate);
