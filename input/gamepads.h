// Gamepads through SDL's game-controller API, for input only: GLUT keeps the windows, SDL reads
// the pads. The caller polls from a timer, passing the time since the last poll; each poll
// gives plain events (pad_state.h). With no pad, or SDL's controller support failing, nothing
// happens and nothing is printed.
#pragma once

#include <vector>

#include "input/pad_state.h"

// The pads taken up at once; one more waits until a number is free.
constexpr int MAX_PADS = 4;
// Read from the working directory at start, when present: more pads' mappings, one a line, in
// SDL's game-controller mapping format.
constexpr const char PAD_MAPPINGS_FILE[] = "gamecontrollerdb.txt";

// Starts SDL's game controllers (no video, no signal handlers of SDL's, SDL's log silenced)
// and adds the mappings of PAD_MAPPINGS_FILE. False when SDL's controller support fails: then
// every poll gives nothing. Starting twice is starting once.
bool startGamepads();
// Lets go of the pads (without events) and stops SDL's controllers.
void stopGamepads();

// One poll, never blocking: pads gone since the last are let go (their held controls released,
// then PAD_DISCONNECTED); pads connected since are taken up (PAD_CONNECTED), each with the lowest
// free number, in the order they were connected, so a pad plugged back in takes the number it
// left; then each pad's controls step by `elapsedMs` in `mode`. Appends to `out`.
void pollGamepads(int elapsedMs, PadMode mode, std::vector<PadEvent>& out);

// The game actions the pads' controls give from now on (null: the table's), held by the caller.
void usePadBindings(const PadBindings* bindings);

// How many pads are taken up now.
int padsConnected();
