// One pad's controls turned into events from its readings, poll by poll: presses, the repeats of
// held controls by the time that passed, and releases. No SDL here: gamepads.cpp reads the pads.
#pragma once

#include <vector>

#include "game/versus_keys.h"
#include "input/pad_mapping.h"

// One thing a pad did. A press gives `pressed`; each repeat of a held control gives `pressed`
// and `repeat`; letting go gives neither.
struct PadEvent {
  int pad;  // 1, 2, ... in the order the pads were connected
  PadAction action;
  bool pressed;
  bool repeat;
  // The control that gave it; PAD_CONTROLS for a pad taken up or gone.
  PadControl control = PAD_CONTROLS;
};

struct PadControlState {
  bool down = false;     // by the readings, through the dead zone and the press level
  bool blocked = false;  // down when the pad was taken up or the mode changed: acts once let go
  PadAction action = PAD_NONE;  // what its press gave; its repeats and its release give the same
  HeldKey held;
};

struct PadState {
  PadControlState controls[PAD_CONTROLS];
  PadMode mode = PAD_IN_MENU;
};

// A pad just taken up: whatever is down in its first readings acts only after it is let go, so
// that a button held while the pad was plugged in (or a trigger resting half-way) gives nothing.
void takeUpPad(PadState& state, const int readings[PAD_CONTROLS], PadMode mode);

// One poll of pad number `pad`, `elapsedMs` after the last: a control that went down gives its
// action in `mode` (none for a control that means nothing there; in a game the action
// `bindings` gives it, the table's where it is null), a held one its repeats due by
// the time it has been held, one let go its release. A change of mode first lets go of every
// held control, which then acts again only once let go and pressed anew.
void stepPad(PadState& state, int pad, const int readings[PAD_CONTROLS], PadMode mode,
             int elapsedMs, std::vector<PadEvent>& out, const PadBindings* bindings = nullptr);

// Lets go of everything the pad holds, with a release for each held action (its buttons never
// stay held when it goes away).
void letGoOfPad(PadState& state, int pad, std::vector<PadEvent>& out);
