// The pads' GLUT timer: a virtual pad pressed while GLUT's loop runs reaches the receiver, in the
// mode the timer asks for, its held slide repeating by GLUT's clock.
#include "app/pad_timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/gl/gl_support.h"
#include "tests/input/virtual_pads.h"

namespace {

struct Received {
  PadEvent event;
  int atMs;
};
std::vector<Received> received;
PadMode mode = PAD_IN_GAME;

void receive(const PadEvent& event) { received.push_back({event, glutGet(GLUT_ELAPSED_TIME)}); }
PadMode modeNow() { return mode; }

// Pumps GLUT's loop until the receiver has `count` events (false after two seconds).
bool waitForEvents(size_t count) {
  return pumpEventsUntil([count] { return received.size() >= count; }, 2.0);
}

bool is(const Received& r, int pad, PadAction action, bool pressed, bool repeat) {
  return r.event.pad == pad && r.event.action == action && r.event.pressed == pressed &&
         r.event.repeat == repeat;
}

TEST(PadTimer, HandsThePadsEventsToItsReceiverAsGlutRuns) {
  received.clear();
  ASSERT_TRUE(startPadTimer(modeNow, receive));
  VirtualPad pad = attachVirtualPad("timer pad");
  ASSERT_NE(pad.joystick, nullptr);
  ASSERT_TRUE(waitForEvents(1));
  EXPECT_TRUE(is(received[0], 1, PAD_CONNECTED, true, false));

  // A held slide: its press, then its first repeat no sooner than 170 ms after by GLUT's clock.
  setButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  ASSERT_TRUE(waitForEvents(3));
  EXPECT_TRUE(is(received[1], 1, PAD_SLIDE_RIGHT, true, false));
  EXPECT_TRUE(is(received[2], 1, PAD_SLIDE_RIGHT, true, true));
  EXPECT_GE(received[2].atMs - received[1].atMs, FIRST_REPEAT_MS);
  setButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  ASSERT_TRUE(pumpEventsUntil([] { return !received.back().event.pressed; }, 2.0));
  EXPECT_TRUE(is(received.back(), 1, PAD_SLIDE_RIGHT, false, false));

  // The timer asks for the mode at each poll: in a menu, A chooses.
  mode = PAD_IN_MENU;
  pumpEvents(5);
  const size_t before = received.size();
  setButton(pad, SDL_CONTROLLER_BUTTON_A, true);
  ASSERT_TRUE(waitForEvents(before + 1));
  EXPECT_TRUE(is(received[before], 1, PAD_MENU_CHOOSE, true, false));

  // Stopped, it hands on nothing more: the pad's going away is not polled.
  const size_t stopped = received.size();
  detachVirtualPad(pad);
  stopPadTimer();
  pumpEventsUntil([] { return false; }, 0.1);
  EXPECT_EQ(received.size(), stopped);
}

}  // namespace
