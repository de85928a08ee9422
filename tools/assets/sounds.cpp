// Synthesis of the game's sounds. Noise comes from a small generator of its own, so that the
// files are the same on every build and the game's unseeded sequence is never touched.
#include "tools/assets/sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

constexpr float PI = 3.14159265f;

struct Noise {
  std::uint32_t state;
};
// -1..1, a linear congruential step.
float nextNoise(Noise& n) {
  n.state = n.state * 1664525u + 1013904223u;
  return static_cast<float>(n.state >> 8) / 8388608.0f - 1.0f;
}

int framesOf(float seconds) { return static_cast<int>(seconds * SOUND_RATE); }
float timeOf(int frame) { return static_cast<float>(frame) / SOUND_RATE; }

// One-pole low-pass step with a cutoff in Hz.
float lowPass(float& state, float in, float cutoff) {
  float a = 1.0f - std::exp(-2.0f * PI * cutoff / SOUND_RATE);
  state += a * (in - state);
  return state;
}

// A few milliseconds of fade at both ends, so that no sound starts or stops with a click.
void fadeEnds(std::vector<float>& s, float seconds) {
  int n = std::min(framesOf(seconds), static_cast<int>(s.size()) / 2);
  for (int i = 0; i < n; ++i) {
    float g = static_cast<float>(i) / n;
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
}

std::vector<float> thud() {
  std::vector<float> s(framesOf(0.35f));
  Noise noise{11};
  float body = 0, phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = timeOf(i);
    float pitch = 55.0f + 60.0f * std::exp(-t * 25.0f);  // the knock drops into the body
    phase += 2.0f * PI * pitch / SOUND_RATE;
    float grit = lowPass(body, nextNoise(noise), 600.0f);
    s[i] = (0.7f * std::sin(phase) + 1.0f * grit) * std::exp(-t * 14.0f);
  }
  return s;
}

std::vector<float> scrape() {
  std::vector<float> s(framesOf(0.16f));
  Noise noise{23};
  float low = 0, lower = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = timeOf(i);
    float n = nextNoise(noise);
    float band = lowPass(low, n, 3000.0f) - lowPass(lower, n, 500.0f);
    float rasp = 0.6f + 0.4f * std::sin(2.0f * PI * 40.0f * t);  // the stone catching
    s[i] = 1.6f * band * rasp * std::sin(PI * t / 0.16f);
  }
  return s;
}

std::vector<float> click(float seconds, float pitch, float level, std::uint32_t seed) {
  std::vector<float> s(framesOf(seconds));
  Noise noise{seed};
  for (size_t i = 0; i < s.size(); ++i) {
    float t = timeOf(i);
    float tone = std::sin(2.0f * PI * pitch * t) + 0.3f * nextNoise(noise);
    s[i] = level * tone * std::exp(-t * 6.0f / seconds);
  }
  return s;
}

// One swell of wind that rises and sinks back to where it began: looped, it blows without a
// seam.
std::vector<float> whoosh() {
  constexpr float LENGTH = 3.0f;
  std::vector<float> s(framesOf(LENGTH));
  Noise noise{37};
  float low = 0, lower = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = timeOf(i);
    float swell = 0.5f - 0.5f * std::cos(2.0f * PI * t / LENGTH);
    float n = nextNoise(noise);
    float band = lowPass(low, n, 300.0f + 1500.0f * swell) - lowPass(lower, n, 120.0f);
    s[i] = band * (0.2f + 0.8f * swell);
  }
  return s;
}

// Sparse sharp cracks, thinning out, over a faint hiss.
std::vector<float> crackle() {
  std::vector<float> s(framesOf(0.4f));
  Noise noise{41};
  float crack = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = timeOf(i);
    float n = nextNoise(noise);
    if (std::fabs(nextNoise(noise)) > 0.9985f - 0.002f * t) crack = n > 0 ? 1.0f : -1.0f;
    crack *= 0.93f;
    s[i] = crack * (0.8f + 0.2f * n) + 0.05f * n * (1.0f - t / 0.4f);
  }
  return s;
}

std::vector<float> thunder() {
  std::vector<float> s(framesOf(1.4f));
  Noise noise{53};
  float rumble = 0, deep = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = timeOf(i);
    float n = nextNoise(noise);
    float clap = n * std::exp(-t * 30.0f);
    float roll = lowPass(deep, lowPass(rumble, n, 200.0f), 150.0f) * 6.0f;
    float rolling = 0.7f + 0.3f * std::sin(2.0f * PI * 3.0f * t);
    s[i] = clap + roll * rolling * std::exp(-t * 2.5f) * std::min(1.0f, t * 20.0f);
  }
  return s;
}

std::vector<float> tone(float pitch, float seconds, float level) {
  std::vector<float> s(framesOf(seconds));
  for (size_t i = 0; i < s.size(); ++i) {
    float t = timeOf(i);
    float wave = std::sin(2.0f * PI * pitch * t) + 0.25f * std::sin(4.0f * PI * pitch * t);
    s[i] = level * wave * std::exp(-t * 3.0f / seconds);
  }
  fadeEnds(s, 0.005f);
  return s;
}

std::vector<float> phrase(const float* pitches, int notes, float noteSeconds) {
  std::vector<float> s;
  for (int k = 0; k < notes; ++k) {
    // The last note rings twice as long.
    std::vector<float> note = tone(pitches[k], noteSeconds * (k == notes - 1 ? 2 : 1), 0.45f);
    s.insert(s.end(), note.begin(), note.end());
  }
  return s;
}

constexpr float FALLING[] = {392.0f, 329.6f, 261.6f};          // G, E, C
constexpr float RISING[] = {523.3f, 659.3f, 784.0f, 1046.5f};  // C, E, G, high C

}  // namespace

std::vector<float> synthSound(SoundId id) {
  std::vector<float> s;
  switch (id) {
    case SOUND_LANDING:
      s = thud();
      break;
    case SOUND_SLIDE:
      s = scrape();
      break;
    case SOUND_TURN:
      s = click(0.03f, 1800.0f, 0.6f, 61);
      break;
    case SOUND_WIND:
      return whoosh();  // loops: no fade at its ends
    case SOUND_SKID:
      s = crackle();
      break;
    case SOUND_THUNDER:
      s = thunder();
      break;
    case SOUND_TIME_LOW:
      s = tone(165.0f, 0.25f, 0.6f);
      break;
    case SOUND_GAME_END:
      s = phrase(FALLING, 3, 0.18f);
      break;
    case SOUND_HIGH_SCORE:
      s = phrase(RISING, 4, 0.12f);
      break;
    case SOUND_MENU_KEY:
      s = click(0.015f, 1200.0f, 0.25f, 67);
      break;
    case SOUND_COUNT:
      break;
  }
  fadeEnds(s, 0.003f);
  return s;
}

namespace {

void put16(std::FILE* f, unsigned v) {
  std::fputc(static_cast<int>(v & 0xff), f);
  std::fputc(static_cast<int>((v >> 8) & 0xff), f);
}
void put32(std::FILE* f, std::uint32_t v) {
  put16(f, v & 0xffff);
  put16(f, v >> 16);
}

}  // namespace

bool writeWav(const std::string& path, const std::vector<float>& samples, int rate) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  constexpr unsigned BYTES_PER_SAMPLE = 2;
  std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * BYTES_PER_SAMPLE);
  std::fputs("RIFF", f);
  put32(f, 36 + dataBytes);
  std::fputs("WAVEfmt ", f);
  put32(f, 16);  // the PCM format block
  put16(f, 1);   // PCM
  put16(f, 1);   // mono
  put32(f, static_cast<std::uint32_t>(rate));
  put32(f, static_cast<std::uint32_t>(rate) * BYTES_PER_SAMPLE);
  put16(f, BYTES_PER_SAMPLE);
  put16(f, 8 * BYTES_PER_SAMPLE);
  std::fputs("data", f);
  put32(f, dataBytes);
  for (float v : samples) {
    float c = std::fmax(-1.0f, std::fmin(1.0f, v));
    put16(f, static_cast<unsigned>(static_cast<std::int16_t>(std::lround(c * 32767.0f))) & 0xffff);
  }
  return std::fclose(f) == 0;
}
