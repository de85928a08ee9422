// The frame timer, swap control and the animation clock.
#include "app/pacing.h"

#include <GL/freeglut.h>
#include <GL/glx.h>

#include <chrono>
#include <cmath>
#include <cstring>

namespace {

// A refresh rate read outside this range is taken as unreadable.
constexpr int MIN_REFRESH_HZ = 30;
constexpr int MAX_REFRESH_HZ = 360;

bool uncapped = false;
int pacingRun = 0;  // a tick of an earlier run of the timer stops
int refreshHz = DEFAULT_REFRESH_HZ;
double nextFrameAt = 0.0;  // on the steady clock, in seconds
void (*frameStep)() = nullptr;

}  // namespace

double monotonicSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

namespace {

AnimationClock animationClock = monotonicSeconds;
double lastFrameAt = -1.0;

bool glxOffers(const char* extension) {
  Display* display = glXGetCurrentDisplay();
  if (!display) return false;
  const char* all = glXQueryExtensionsString(display, DefaultScreen(display));
  if (!all) return false;
  size_t n = std::strlen(extension);
  for (const char* p = std::strstr(all, extension); p; p = std::strstr(p + n, extension)) {
    bool starts = p == all || p[-1] == ' ';
    bool ends = p[n] == '\0' || p[n] == ' ';
    if (starts && ends) return true;
  }
  return false;
}

using SwapIntervalExt = void (*)(Display*, GLXDrawable, int);
using SwapIntervalInt = int (*)(int);

void* glxProc(const char* name) {
  return reinterpret_cast<void*>(glXGetProcAddress(reinterpret_cast<const GLubyte*>(name)));
}

// GLUT reports the display's present refresh rate where it can read it.
int readRefreshHz() {
  int hz = glutGameModeGet(GLUT_GAME_MODE_REFRESH_RATE);
  return (hz >= MIN_REFRESH_HZ && hz <= MAX_REFRESH_HZ) ? hz : DEFAULT_REFRESH_HZ;
}

void armFrameTimer() {
  if (uncapped) {
    glutTimerFunc(0, frameTick, pacingRun);
    return;
  }
  // Deadlines a whole frame apart, so that whole milliseconds of GLUT's timers do not add up
  // to a rate above the refresh; a frame that came late starts the count afresh.
  double period = 1.0 / refreshHz;
  double now = monotonicSeconds();
  nextFrameAt += period;
  if (nextFrameAt < now) nextFrameAt = now + period;
  glutTimerFunc(static_cast<unsigned int>(std::ceil((nextFrameAt - now) * 1000.0)), frameTick,
                pacingRun);
}

}  // namespace

void requestSwapControl() {
  int interval = uncapped ? 0 : 1;
  Display* display = glXGetCurrentDisplay();
  GLXDrawable drawable = glXGetCurrentDrawable();
  if (!display || !drawable) return;
  if (glxOffers("GLX_EXT_swap_control")) {
    auto set = reinterpret_cast<SwapIntervalExt>(glxProc("glXSwapIntervalEXT"));
    if (set) set(display, drawable, interval);
  } else if (glxOffers("GLX_MESA_swap_control")) {
    auto set = reinterpret_cast<SwapIntervalInt>(glxProc("glXSwapIntervalMESA"));
    if (set) set(interval);
  } else if (glxOffers("GLX_SGI_swap_control") && interval > 0) {
    // The SGI call refuses an interval of 0.
    auto set = reinterpret_cast<SwapIntervalInt>(glxProc("glXSwapIntervalSGI"));
    if (set) set(interval);
  }
}

void startFramePacing() {
  refreshHz = readRefreshHz();
  requestSwapControl();
  nextFrameAt = monotonicSeconds();
  ++pacingRun;
  armFrameTimer();
}

void stopFramePacing() { ++pacingRun; }

void useFrameStep(void (*step)()) { frameStep = step; }

void frameTick(int value) {
  if (value != pacingRun) return;
  if (frameStep) frameStep();
  armFrameTimer();
}

int framesPerSecond() { return refreshHz; }

void setUncappedFrames() { uncapped = true; }

bool framesUncapped() { return uncapped; }

void setAnimationClock(AnimationClock clock) {
  animationClock = clock;
  lastFrameAt = animationClock();
}

double secondsSinceLastFrame() {
  double now = animationClock();
  double elapsed = lastFrameAt < 0.0 ? 0.0 : now - lastFrameAt;
  lastFrameAt = now;
  return elapsed;
}
