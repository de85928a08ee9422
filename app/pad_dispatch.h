// The pads' events handed to the screen on show. In a game each pad drives a board through the
// keys in force, as its player's keys would; between games the pads work the menus (pad_menus).
#pragma once

#include "app/play_screen.h"
#include "game/key_bindings.h"
#include "input/pad_state.h"

// Start-up's part: the pads' timer armed with this receiver. With SDL's controller support
// failing nothing is armed and nothing is printed: false comes back.
bool startPads();

// A game on the play screen, a menu anywhere else.
PadMode padModeNow();

// The board a pad drives in `session` and the keys it plays with: the n-th pad connected drives
// the n-th board driven by keys (the computer's and a network peer's are nobody's pad), with the
// one-player keys where only one board is, and each match player's keys where two are.
// Board -1: the pad drives none.
struct PadBoard {
  int board;
  KeySet set;
};
PadBoard padBoard(const PlaySession& session, int pad);

// The receiver of the pads' events.
void handPadEvent(const PadEvent& event);
