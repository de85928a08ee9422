// The generated sounds, read back with libsndfile from the build's data.dir/sounds/: every file
// there, short, audible and unclipped, starting and ending without a click (the wind's ends
// meeting, as it loops), and each of the character it is made for (low thuds and tones, bright
// clicks and scrapes).
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <string>
#include <vector>

#include "sound/sound_names.h"

namespace {

struct Samples {
  int rate = 0;
  int channels = 0;
  std::vector<float> values;
};

Samples readSound(SoundId id) {
  Samples s;
  std::string path = std::string(SOUND_FOLDER) + "/" + SOUND_FILES[id];
  SF_INFO info = {};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) return s;
  s.rate = info.samplerate;
  s.channels = info.channels;
  s.values.resize(static_cast<size_t>(info.frames) * info.channels);
  sf_readf_float(f, s.values.data(), info.frames);
  sf_close(f);
  return s;
}

// The share of a sound's energy that passes a one-pole low-pass at LOW_CUTOFF Hz.
constexpr double LOW_CUTOFF = 300;
double lowShare(const Samples& s) {
  double a = 1 - std::exp(-2 * M_PI * LOW_CUTOFF / s.rate);
  double state = 0, low = 0, all = 0;
  for (float v : s.values) {
    state += a * (v - state);
    low += state * state;
    all += static_cast<double>(v) * v;
  }
  return all > 0 ? low / all : 0;
}

enum Pitch { LOW, MIDDLE, HIGH };

struct Expected {
  SoundId id;
  double shortest, longest;  // seconds
  Pitch pitch;
};

// The classes by low share: a thud or a low tone keeps most of its energy below the cutoff, a
// click, a scrape or a hiss of wind very little.
constexpr double LOW_ABOVE = 0.6;
constexpr double HIGH_BELOW = 0.2;

constexpr Expected expected[] = {
    {SOUND_LANDING, 0.2, 0.6, LOW},     {SOUND_SLIDE, 0.08, 0.3, HIGH},
    {SOUND_TURN, 0.01, 0.08, HIGH},     {SOUND_WIND, 1.5, 5.0, HIGH},
    {SOUND_SKID, 0.2, 0.6, MIDDLE},     {SOUND_THUNDER, 0.8, 2.5, LOW},
    {SOUND_TIME_LOW, 0.1, 0.5, LOW},    {SOUND_GAME_END, 0.4, 1.2, MIDDLE},
    {SOUND_HIGH_SCORE, 0.4, 1.2, HIGH}, {SOUND_MENU_KEY, 0.005, 0.05, HIGH},
};
static_assert(sizeof(expected) / sizeof(expected[0]) == SOUND_COUNT, "one row per sound");

TEST(GeneratedSounds, EverySoundIsShortAudibleUnclippedAndOfItsKind) {
  for (const Expected& e : expected) {
    SCOPED_TRACE(SOUND_FILES[e.id]);
    Samples s = readSound(e.id);
    ASSERT_GT(s.rate, 0) << "missing or unreadable";
    EXPECT_EQ(s.channels, 1);
    double seconds = static_cast<double>(s.values.size()) / s.rate;
    EXPECT_GE(seconds, e.shortest);
    EXPECT_LE(seconds, e.longest);
    float peak = 0;
    int clipped = 0;
    for (float v : s.values) {
      peak = std::fmax(peak, std::fabs(v));
      clipped += std::fabs(v) >= 0.999f;
    }
    EXPECT_GT(peak, 0.05f);
    EXPECT_EQ(clipped, 0);
    float seam = std::fabs(s.values.front() - s.values.back());
    if (e.id == SOUND_WIND) {
      EXPECT_LT(seam, 0.1f * peak) << "the loop's ends do not meet";
    } else {
      EXPECT_LT(std::fabs(s.values.front()), 0.01f);
      EXPECT_LT(std::fabs(s.values.back()), 0.01f);
    }
    double share = lowShare(s);
    Pitch kind = share > LOW_ABOVE ? LOW : share < HIGH_BELOW ? HIGH : MIDDLE;
    EXPECT_EQ(kind, e.pitch) << share << " of the energy below " << LOW_CUTOFF << " Hz";
  }
}

}  // namespace
