// The pads' poll on a GLUT timer, measured by GLUT's clock.
#include "app/pad_timer.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <vector>

#include "input/gamepads.h"

namespace {

PadModeNow padMode = nullptr;
PadEventSink padSink = nullptr;
bool armed = false;
int timerStart = 0;  // counts the starts, so that a tick of a stopped timer is known
int lastPollMs = 0;

}  // namespace

bool startPadTimer(PadModeNow modeNow, PadEventSink sink) {
  padMode = modeNow;
  padSink = sink;
  if (armed) return true;
  if (!startGamepads()) return false;
  armed = true;
  ++timerStart;
  lastPollMs = glutGet(GLUT_ELAPSED_TIME);
  glutTimerFunc(PAD_POLL_MS, padTimerTick, timerStart);
  return true;
}

void stopPadTimer() {
  if (!armed) return;
  armed = false;
  stopGamepads();
}

bool padTimerArmed() { return armed; }

void pollPadsOnce(int elapsedMs) {
  if (!armed) return;
  std::vector<PadEvent> events;
  pollGamepads(elapsedMs, padMode ? padMode() : PAD_IN_MENU, events);
  if (padSink)
    for (const PadEvent& event : events) padSink(event);
}

void padTimerTick(int value) {
  if (!armed || value != timerStart) return;
  const int now = glutGet(GLUT_ELAPSED_TIME);
  const int elapsed = std::clamp(now - lastPollMs, 0, PAD_STALL_MS);
  lastPollMs = now;
  pollPadsOnce(elapsed);
  glutTimerFunc(PAD_POLL_MS, padTimerTick, value);
}
