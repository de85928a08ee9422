// The gamepads' timer: starts the pads and polls them every PAD_POLL_MS from a GLUT timer,
// handing each event to the function it was started with. It knows no screen: what a pad's
// action does is the receiver's.
#pragma once

#include "input/pad_state.h"

constexpr int PAD_POLL_MS = 10;
// A poll after a stall (a long frame, a window being dragged) counts at most this much time, so
// that a held control gives a few repeats rather than a burst.
constexpr int PAD_STALL_MS = 250;

// The receiver of the pads' events, and what tells the timer whether a menu or a game is in
// front of the player.
typedef void (*PadEventSink)(const PadEvent& event);
typedef PadMode (*PadModeNow)();

// Starts the pads and arms the timer. With SDL's controller support failing nothing is armed
// and false comes back: the program runs as it does without pads. Starting again only changes
// the two functions.
bool startPadTimer(PadModeNow modeNow, PadEventSink sink);

// Stops the polls (a tick already waiting does nothing) and the pads, without events.
void stopPadTimer();

// Whether the polls run (SDL's controllers started).
bool padTimerArmed();
// One poll now, `elapsedMs` after the last, each event handed on: what each tick does, for a
// driver that runs on a clock of its own. Nothing while the timer is stopped.
void pollPadsOnce(int elapsedMs);

// GLUT timer callback; `value` is the start it was armed for, and a tick of an earlier start
// stops. One poll, each event handed on, the next poll armed.
void padTimerTick(int value);
