// The OpenAL side of the game's sounds. The loading thread fills the record below and then sets
// `ready`; the main thread touches the record only after it has seen `ready`, or after joining
// the thread.
#include "sound/sound.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// Enough one-shot sources for two boards' landings, slides and turns to overlap.
constexpr int VOICES = 16;

struct SoundSystem {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  ALuint buffers[SOUND_COUNT] = {};
  bool loaded[SOUND_COUNT] = {};
  ALuint voices[VOICES] = {};
  int nextVoice = 0;
  ALuint loops[SOUND_LOOPS] = {};
  bool looping[SOUND_LOOPS] = {};
};

SoundSystem sys;
std::atomic<bool> ready{false};
std::thread* loader = nullptr;
// A forked child (a death test) has none of the parent's mixing threads: it leaves the device
// alone at exit.
pid_t owner = 0;

void skipped(const std::string& path, const char* why) {
  std::fprintf(stderr, "sound file %s skipped: %s\n", path.c_str(), why);
}

// Reads a sound file of any format libsndfile knows, mixed down to mono (OpenAL pans only mono
// sources), into a new buffer.
bool readSoundFile(const std::string& path, ALuint& buffer) {
  SF_INFO info = {};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) {
    skipped(path, sf_strerror(nullptr));
    return false;
  }
  std::vector<short> frames(static_cast<size_t>(info.frames) * info.channels);
  sf_count_t got = frames.empty() ? 0 : sf_readf_short(file, frames.data(), info.frames);
  sf_close(file);
  if (got <= 0) {
    skipped(path, "no samples");
    return false;
  }
  std::vector<short> mono(static_cast<size_t>(got));
  for (sf_count_t i = 0; i < got; ++i) {
    long sum = 0;
    for (int c = 0; c < info.channels; ++c)
      sum += frames[static_cast<size_t>(i * info.channels + c)];
    mono[static_cast<size_t>(i)] = static_cast<short>(sum / info.channels);
  }
  alGetError();
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, mono.data(),
               static_cast<ALsizei>(mono.size() * sizeof(short)), info.samplerate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    skipped(path, "OpenAL refused its samples");
    return false;
  }
  return true;
}

void setPan(ALuint source, float pan) {
  float p = std::fmax(-1.0f, std::fmin(1.0f, pan));
  // On the unit circle in front of the listener: only the direction counts.
  alSource3f(source, AL_POSITION, p, 0.0f, -std::sqrt(1.0f - p * p));
}

// With no audio device at all, the backends OpenAL Soft tries (and the libraries under them)
// report their failures on stderr: the console stays as it is, so stderr points at /dev/null
// while the device opens. Nothing else of the game writes to stderr meanwhile.
int quietStderr() {
  std::fflush(stderr);
  int saved = dup(STDERR_FILENO);
  int null = open("/dev/null", O_WRONLY);
  if (null >= 0) {
    dup2(null, STDERR_FILENO);
    close(null);
  }
  return saved;
}

void restoreStderr(int saved) {
  if (saved < 0) return;
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
}

void openDevice(std::string folder) {
  int saved = quietStderr();
  sys.device = alcOpenDevice(nullptr);
  if (sys.device) sys.context = alcCreateContext(sys.device, nullptr);
  restoreStderr(saved);
  if (!sys.device) return;
  if (!sys.context || !alcMakeContextCurrent(sys.context)) {
    if (sys.context) alcDestroyContext(sys.context);
    alcCloseDevice(sys.device);
    sys = SoundSystem{};
    return;
  }
  // Sources sit at a fixed direction and are never attenuated by distance.
  alDistanceModel(AL_NONE);
  alGenSources(VOICES, sys.voices);
  alGenSources(SOUND_LOOPS, sys.loops);
  for (ALuint v : sys.voices) alSourcei(v, AL_SOURCE_RELATIVE, AL_TRUE);
  for (ALuint l : sys.loops) {
    alSourcei(l, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(l, AL_LOOPING, AL_TRUE);
  }
  for (int i = 0; i < SOUND_COUNT; ++i)
    sys.loaded[i] = readSoundFile(folder + "/" + SOUND_FILES[i], sys.buffers[i]);
  ready.store(true, std::memory_order_release);
}

bool isPlaying(ALuint source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void start(ALuint source, SoundId id, float pan) {
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(sys.buffers[id]));
  setPan(source, pan);
  alSourcePlay(source);
}

}  // namespace

void startSound(const char* folder) {
  if (loader) return;
  owner = getpid();
  loader = new std::thread(openDevice, std::string(folder));
  // A program that ends from a key, without returning from the main loop, closes it too.
  std::atexit(closeSound);
}

bool soundReady() { return ready.load(std::memory_order_acquire); }

bool waitForSound() {
  if (loader && loader->joinable()) loader->join();
  return soundReady();
}

void playSound(SoundId id, float pan) {
  if (!soundReady() || id < 0 || id >= SOUND_COUNT || !sys.loaded[id]) return;
  int chosen = sys.nextVoice;
  for (int k = 0; k < VOICES; ++k) {
    int v = (sys.nextVoice + k) % VOICES;
    if (!isPlaying(sys.voices[v])) {
      chosen = v;
      break;
    }
  }
  start(sys.voices[chosen], id, pan);
  sys.nextVoice = (chosen + 1) % VOICES;
}

void followLoop(int loop, SoundId sound, bool playing, float pan) {
  if (!soundReady() || loop < 0 || loop >= SOUND_LOOPS || sys.looping[loop] == playing) return;
  if (playing) {
    if (!sys.loaded[sound]) return;
    start(sys.loops[loop], sound, pan);
  } else {
    alSourceStop(sys.loops[loop]);
  }
  sys.looping[loop] = playing;
}

void silenceSound() {
  if (!soundReady()) return;
  for (ALuint v : sys.voices) alSourceStop(v);
  for (int i = 0; i < SOUND_LOOPS; ++i) {
    alSourceStop(sys.loops[i]);
    sys.looping[i] = false;
  }
}

void closeSound() {
  if (getpid() != owner) return;
  waitForSound();
  delete loader;
  loader = nullptr;
  if (!sys.device) return;
  silenceSound();
  alDeleteSources(VOICES, sys.voices);
  alDeleteSources(SOUND_LOOPS, sys.loops);
  for (int i = 0; i < SOUND_COUNT; ++i)
    if (sys.loaded[i]) alDeleteBuffers(1, &sys.buffers[i]);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(sys.context);
  alcCloseDevice(sys.device);
  sys = SoundSystem{};
  ready.store(false, std::memory_order_release);
}
