// The press, repeat and release of each control of one pad, through the tables of pad_mapping.
#include "input/pad_state.h"

namespace {

// Drops the held actions without any event, so a caller that owes releases must send them first.
void blockWhatIsDown(PadState& state) {
  for (PadControlState& control : state.controls) {
    control.blocked = control.down;
    control.action = PAD_NONE;
    releaseKey(control.held);
  }
}

// Sends the action stored at the press, not a fresh lookup, so a rebinding in between cannot leave
// an action unreleased. Clearing it afterwards keeps a second call from sending it again.
void release(PadControlState& control, int pad, int c, std::vector<PadEvent>& out) {
  if (control.action != PAD_NONE)
    out.push_back({pad, control.action, false, false, static_cast<PadControl>(c)});
  control.action = PAD_NONE;
  releaseKey(control.held);
}

}  // namespace

void takeUpPad(PadState& state, const int readings[PAD_CONTROLS], PadMode mode) {
  state = PadState{};
  state.mode = mode;
  for (int c = 0; c < PAD_CONTROLS; ++c) state.controls[c].down = controlDown(false, readings[c]);
  blockWhatIsDown(state);
}

void stepPad(PadState& state, int pad, const int readings[PAD_CONTROLS], PadMode mode,
             int elapsedMs, std::vector<PadEvent>& out, const PadBindings* bindings) {
  // The releases go out before the block, which wipes the actions they name.
  if (mode != state.mode) {
    for (int c = 0; c < PAD_CONTROLS; ++c)
      if (!state.controls[c].blocked) release(state.controls[c], pad, c, out);
    blockWhatIsDown(state);
    state.mode = mode;
  }
  for (int c = 0; c < PAD_CONTROLS; ++c) {
    PadControlState& control = state.controls[c];
    const bool now = controlDown(control.down, readings[c]);
    // The poll that finds a blocked control let go only lifts the block; its next press is the
    // first to give an event.
    if (control.blocked) {
      control.blocked = now;
    } else if (now && !control.down) {
      control.action =
          mode == PAD_IN_GAME && bindings ? bindings->game[c] : PAD_CONTROL_ROWS[c].actions[mode];
      if (control.action != PAD_NONE) {
        out.push_back({pad, control.action, true, false, static_cast<PadControl>(c)});
        if (PAD_ACTION_ROWS[control.action].repeats) pressKey(control.held);
      }
    } else if (now) {
      // One long poll can owe several repeats, and each becomes its own event.
      for (int due = advanceHeldKey(control.held, elapsedMs); due > 0; --due)
        out.push_back({pad, control.action, true, true, static_cast<PadControl>(c)});
    } else if (control.down) {
      release(control, pad, c, out);
    }
    // Stored last, since the branches above compare with the previous poll.
    control.down = now;
  }
}

void letGoOfPad(PadState& state, int pad, std::vector<PadEvent>& out) {
  for (int c = 0; c < PAD_CONTROLS; ++c)
    if (!state.controls[c].blocked) release(state.controls[c], pad, c, out);
  // The mode outlives the reset, so a later stepPad in the same mode sees no change.
  const PadMode mode = state.mode;
  state = PadState{};
  state.mode = mode;
}
