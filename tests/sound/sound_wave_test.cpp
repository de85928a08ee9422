// The sounds as a player hears them: OpenAL Soft's file-writing backend ("wave", chosen in an
// alsoft.conf of the test's own) records the mix while real game handlers run, and the written
// file is read back: each event sounds within 100 ms of it and nothing sounds otherwise.
#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/game_sounds.h"
#include "app/game_state.h"
#include "app/match_screens.h"
#include "app/menu_screens.h"
#include "app/one_player_run.h"
#include "app/run_screens.h"
#include "app/shell.h"
#include "app/startup.h"
#include "app/timers.h"
#include "sound/sound.h"

namespace fs = std::filesystem;

namespace {

std::string workDir;  // the test's temporary folder: alsoft.conf and the written mix
std::string mixPath;
constexpr int MIX_RATE = 44100;

using Clock = std::chrono::steady_clock;

// A sample louder than this (of full scale) is sound; silence is written as exact zeros.
constexpr float HEARD = 0.01f;
// How far a sound may start from its event, and how long after its end it may ring out.
constexpr double ONSET_TOLERANCE = 0.1;
constexpr double RING_OUT = 0.1;

struct Mix {
  int channels = 0;
  std::vector<float> samples;  // interleaved
  size_t frames() const { return channels ? samples.size() / channels : 0; }
  float at(size_t frame, int channel) const { return samples[frame * channels + channel]; }
};

Mix readMix(const std::string& path) {
  Mix mix;
  SF_INFO info = {};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) return mix;
  mix.channels = info.channels;
  mix.samples.resize(static_cast<size_t>(info.frames) * info.channels);
  sf_readf_float(f, mix.samples.data(), info.frames);
  sf_close(f);
  EXPECT_EQ(info.samplerate, MIX_RATE);
  return mix;
}

double lengthOf(const std::string& path) {
  SF_INFO info = {};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) return 0;
  sf_close(f);
  return static_cast<double>(info.frames) / info.samplerate;
}

bool heardAt(const Mix& mix, size_t frame) {
  for (int c = 0; c < mix.channels; ++c)
    if (std::fabs(mix.at(frame, c)) > HEARD) return true;
  return false;
}

size_t frameOf(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * MIX_RATE); }

// One thing that happened, `at` seconds into the mix, and the sound it should make.
struct Heard {
  const char* what;
  double at;
  double length;  // 0: must make no sound
};

// Each event with a length sounds within the tolerance of its time and for most of its
// sound's length; outside the events' sounds (with their tolerance and ring-out) every sample
// is silent.
void expectHeardOnly(const Mix& mix, const std::vector<Heard>& events) {
  ASSERT_GT(mix.frames(), frameOf(events.back().at + events.back().length));
  std::vector<bool> allowed(mix.frames(), false);
  for (const Heard& e : events) {
    if (e.length == 0) continue;
    size_t first = frameOf(e.at - ONSET_TOLERANCE);
    size_t onset = first;
    while (onset < mix.frames() && !heardAt(mix, onset)) ++onset;
    EXPECT_LT(onset, frameOf(e.at + ONSET_TOLERANCE))
        << e.what << " at " << e.at << " s is first heard at "
        << static_cast<double>(onset) / MIX_RATE << " s";
    size_t end = std::min(mix.frames(), frameOf(e.at + e.length + RING_OUT));
    size_t last = first;
    for (size_t i = first; i < end; ++i) {
      allowed[i] = true;
      if (heardAt(mix, i)) last = i;
    }
    // Its own sound, not some shorter one: heard for most of the sound's length.
    EXPECT_GT(last, onset + frameOf(e.length / 2))
        << e.what << " at " << e.at << " s is last heard at "
        << static_cast<double>(last) / MIX_RATE << " s";
  }
  size_t stray = 0, firstStray = 0;
  for (size_t i = 0; i < mix.frames(); ++i)
    if (!allowed[i] && heardAt(mix, i) && stray++ == 0) firstStray = i;
  EXPECT_EQ(stray, 0u) << "sound where none belongs, first at "
                       << static_cast<double>(firstStray) / MIX_RATE << " s";
}

double energy(const Mix& mix, double from, double to, int channel) {
  double sum = 0;
  for (size_t i = frameOf(from); i < std::min(mix.frames(), frameOf(to)); ++i)
    sum += mix.at(i, channel) * mix.at(i, channel);
  return sum;
}

// A fresh device (and so a fresh mix file), opened as start-up opens it, reading `folder`.
Clock::time_point reopenSound(const char* folder) {
  closeSound();
  startSound(folder);
  EXPECT_TRUE(waitForSound()) << "the wave device did not open";
  return Clock::now();
}

double since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

std::string soundFile(SoundId id) { return std::string(SOUND_FOLDER) + "/" + SOUND_FILES[id]; }

// A run started as the character screen starts it; returns the time of the key that lands the
// first piece (the earlier drops make no sound).
double startGameAndLand(Clock::time_point start) {
  gameState.screen = SCREEN_CHARACTER;
  characterKeys('s', 0, 0);
  glutSetWindow(gameState.mainWindow);
  EXPECT_EQ(gameState.screen, SCREEN_PLAY);
  EXPECT_EQ(gameState.match.weather, WEATHER_SUNNY);
  int first = playerOne().board.currentPiece;
  double at = 0;
  for (int i = 0; i < 100 && playerOne().board.currentPiece == first; ++i) {
    at = since(start);
    playKeys('m', 0, 0);
  }
  EXPECT_EQ(playerOne().board.currentPiece, first + 1);
  return at;
}

// Lightning through the clock's own tick; returns the time of the tick.
double strike(Clock::time_point start) {
  gameState.match.weather = WEATHER_LIGHTNING;
  double at = since(start);
  clockTick(playGameNumber());
  return at;
}

class SoundWaveTest : public testing::Test {
 protected:
  void SetUp() override {
    int window = gameState.mainWindow;
    resetGameState();
    gameState.mainWindow = window;
    glutSetWindow(window);
  }
};

TEST_F(SoundWaveTest, LandingStrikeAndGameEndSoundWithinATenthOfASecondAndNothingElse) {
  Clock::time_point start = reopenSound(SOUND_FOLDER);
  std::vector<Heard> events;
  pause(0.5);
  double landed = startGameAndLand(start);
  events.push_back({"the landing", landed, lengthOf(soundFile(SOUND_LANDING))});
  pause(1.0);
  double struck = strike(start);
  // The strike draws the next weather: a wind would blow on until the game ends.
  bool windy = gameState.match.weather == WEATHER_WINDY;
  pause(2.0);
  double ended = since(start);
  playKeys('q', 0, 0);
  ASSERT_EQ(gameState.screen, SCREEN_PLAY_END);
  events.push_back(
      {"the strike", struck, windy ? ended - struck : lengthOf(soundFile(SOUND_THUNDER))});
  events.push_back({"the game's end", ended, lengthOf(soundFile(SOUND_GAME_END))});
  pause(1.5);
  closeSound();
  expectHeardOnly(readMix(mixPath), events);
}

TEST_F(SoundWaveTest, ABoardsSoundsStandOnItsOwnSide) {
  ASSERT_EQ(readMix(mixPath).channels, 2);
  Clock::time_point start = reopenSound(SOUND_FOLDER);
  pause(0.3);
  double left = since(start);
  playSound(SOUND_TIME_LOW, PAN_LEFT);
  pause(0.6);
  double right = since(start);
  playSound(SOUND_TIME_LOW, PAN_RIGHT);
  pause(0.6);
  closeSound();
  Mix mix = readMix(mixPath);
  double length = lengthOf(soundFile(SOUND_TIME_LOW));
  double leftOfLeft = energy(mix, left, left + length + RING_OUT, 0);
  double rightOfLeft = energy(mix, left, left + length + RING_OUT, 1);
  double leftOfRight = energy(mix, right, right + length + RING_OUT, 0);
  double rightOfRight = energy(mix, right, right + length + RING_OUT, 1);
  EXPECT_GT(leftOfLeft, 0.0);
  EXPECT_GT(rightOfRight, 0.0);
  EXPECT_LT(rightOfLeft, 0.1 * leftOfLeft);
  EXPECT_LT(leftOfRight, 0.1 * rightOfRight);
}

TEST_F(SoundWaveTest, WithSoundOffTheSameGameWritesOnlySilence) {
  Clock::time_point start = reopenSound(SOUND_FOLDER);
  gameState.screen = SCREEN_SETTINGS;
  dispatchKeys('5', 0, 0);
  ASSERT_EQ(gameState.soundOn, -1);
  EXPECT_STREQ(soundText(), "Off");
  dispatchKeys('1', 0, 0);  // another settings key: no click either
  dispatchKeys('1', 0, 0);
  startGameAndLand(start);
  pause(0.3);
  strike(start);
  gameState.match.weather = WEATHER_WINDY;
  clockTick(playGameNumber());
  pause(0.3);
  playKeys('q', 0, 0);
  pause(0.5);
  closeSound();
  Mix mix = readMix(mixPath);
  ASSERT_GT(mix.frames(), frameOf(1.0));
  float loudest = 0;
  for (float s : mix.samples) loudest = std::max(loudest, std::fabs(s));
  EXPECT_EQ(loudest, 0.0f);
}

// A sound folder with one file that is not a sound and one file missing: one line on stderr
// for each, the device still opens, the others play and the skipped ones stay silent.
TEST_F(SoundWaveTest, AMissingOrUnreadableFileIsSkippedWithOneLine) {
  fs::path folder = fs::path(workDir) / "sounds";
  fs::create_directories(folder);
  for (int i = 0; i < SOUND_COUNT; ++i)
    fs::copy_file(soundFile(static_cast<SoundId>(i)), folder / SOUND_FILES[i],
                  fs::copy_options::overwrite_existing);
  std::ofstream(folder / SOUND_FILES[SOUND_LANDING]) << "not a sound\n";
  fs::remove(folder / SOUND_FILES[SOUND_THUNDER]);

  std::fflush(stderr);
  int saved = dup(STDERR_FILENO);
  std::string errPath = workDir + "/stderr.txt";
  std::FILE* err = std::fopen(errPath.c_str(), "w");
  dup2(fileno(err), STDERR_FILENO);
  Clock::time_point start = reopenSound(folder.c_str());
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::fclose(err);

  std::ifstream in(errPath);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find(SOUND_FILES[SOUND_LANDING]), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(SOUND_FILES[SOUND_THUNDER]), std::string::npos) << lines[1];

  pause(0.3);
  double landing = since(start);
  playSound(SOUND_LANDING, PAN_CENTRE);
  playSound(SOUND_THUNDER, PAN_CENTRE);
  pause(0.5);
  double turn = since(start);
  playSound(SOUND_TURN, PAN_CENTRE);
  pause(0.5);
  closeSound();
  expectHeardOnly(readMix(mixPath), {{"the skipped landing and thunder", landing, 0},
                                     {"the turn", turn, lengthOf(soundFile(SOUND_TURN))}});
  fs::remove_all(folder);
}

// The drop key of player `who` (Space, End) pressed and released until that player's piece
// lands; returns the time of the press that landed it.
double landInMatch(int who, Clock::time_point start) {
  const Board& board = gameState.players[who].board;
  int first = board.currentPiece;
  double at = 0;
  for (int i = 0; i < 100 && board.currentPiece == first; ++i) {
    at = since(start);
    if (who == 0) {
      dispatchKeys(' ', 0, 0);
      dispatchKeyUp(' ', 0, 0);
    } else {
      dispatchSpecialKeys(GLUT_KEY_END, 0, 0);
      dispatchSpecialKeyUp(GLUT_KEY_END, 0, 0);
    }
  }
  EXPECT_EQ(board.currentPiece, first + 1) << "player " << who + 1 << "'s piece landed";
  return at;
}

// In a match each board is heard on its own side: player 1's landing on the left, player 2's
// on the right; lightning strikes both boards and thunders on both sides; the end of the game
// sounds; the match's keys make no menu click.
TEST_F(SoundWaveTest, AMatchSoundsEachBoardOnItsOwnSide) {
  gameState.screen = SCREEN_PLAYERS;
  dispatchKeys('2', 0, 0);
  setNextMatchSeed(21);
  dispatchKeys('s', 0, 0);
  dispatchKeys('s', 0, 0);
  ASSERT_EQ(gameState.screen, SCREEN_PLAY);
  Clock::time_point start = reopenSound(SOUND_FOLDER);
  pause(0.4);
  double right = landInMatch(1, start);
  pause(0.8);
  double left = landInMatch(0, start);
  pause(0.8);
  gameState.match.weather = WEATHER_LIGHTNING;
  double struck = since(start);
  clockTick(playGameNumber());
  EXPECT_EQ(gameState.play.strikes[0], 1);
  EXPECT_EQ(gameState.play.strikes[1], 1);
  bool windy = gameState.match.weather == WEATHER_WINDY;
  pause(1.6);
  double ended = since(start);
  dispatchKeys('q', 0, 0);
  ASSERT_EQ(gameState.screen, SCREEN_PLAY_END);
  pause(1.5);
  closeSound();

  Mix mix = readMix(mixPath);
  double landing = lengthOf(soundFile(SOUND_LANDING));
  double thunder = lengthOf(soundFile(SOUND_THUNDER));
  expectHeardOnly(mix, {{"player 2's landing", right, landing},
                        {"player 1's landing", left, landing},
                        {"the strike", struck, windy ? ended - struck : thunder},
                        {"the game's end", ended, lengthOf(soundFile(SOUND_GAME_END))}});
  struct Side {
    const char* what;
    double at;
    int loud, quiet;  // channels: 0 left, 1 right
  };
  for (const Side& side :
       {Side{"player 2's landing", right, 1, 0}, Side{"player 1's landing", left, 0, 1}}) {
    double loud = energy(mix, side.at, side.at + landing + RING_OUT, side.loud);
    double quiet = energy(mix, side.at, side.at + landing + RING_OUT, side.quiet);
    EXPECT_GT(loud, 0.0) << side.what;
    EXPECT_LT(quiet, 0.1 * loud) << side.what << " is heard on the other side";
  }
  double strikeLeft = energy(mix, struck, struck + thunder, 0);
  double strikeRight = energy(mix, struck, struck + thunder, 1);
  EXPECT_GT(strikeLeft, 0.0);
  EXPECT_GT(strikeRight, 0.0);
  EXPECT_LT(std::fabs(strikeLeft - strikeRight), 0.2 * std::max(strikeLeft, strikeRight))
      << "both boards were struck alike";
  gameState.screen = SCREEN_TITLE;
}

int firstFrames = 0;
void countFirstFrame() { ++firstFrames; }

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  char dirTemplate[] = "/tmp/stonerise_sound_XXXXXX";
  if (!mkdtemp(dirTemplate)) return 1;
  workDir = dirTemplate;
  mixPath = workDir + "/mix.wav";
  // OpenAL Soft reads this file once, when it first opens a device.
  std::ofstream(workDir + "/alsoft.conf") << "[general]\n"
                                          << "drivers = wave\n"
                                          << "channels = stereo\n"
                                          << "sample-type = int16\n"
                                          << "frequency = " << MIX_RATE << "\n"
                                          << "dither = false\n"
                                          << "[wave]\n"
                                          << "file = " << mixPath << "\n";
  setenv("ALSOFT_CONF", (workDir + "/alsoft.conf").c_str(), 1);

  // Start-up as the program does it, in the run directory (data.dir/sounds/ among the rest),
  // without the table and without the fall timer.
  StartUpOptions options;
  options.scores = false;
  options.fallTimer = false;
  const std::string settings = workDir + "/settings.ini";
  options.settingsFile = settings.c_str();
  startUp(&argc, argv, options);
  glutDisplayFunc(countFirstFrame);
  for (int i = 0; i < 250 && firstFrames == 0; ++i) {
    glutMainLoopEvent();
    usleep(20000);
  }
  glutDisplayFunc(dispatchDisplay);
  int result = RUN_ALL_TESTS();
  closeSound();
  fs::remove_all(workDir);
  return result;
}
