// The held-key repeat schedule of a match.
#include "game/versus_keys.h"

namespace {

// Total repeats due since the press: 0 at 169 ms, 1 from 170, 2 from 220.
int repeatsBy(int heldMs) {
  return heldMs < FIRST_REPEAT_MS ? 0 : 1 + (heldMs - FIRST_REPEAT_MS) / REPEAT_MS;
}

}  // namespace

bool repeatsWhenHeld(Command command) {
  switch (command) {
    case CMD_SLIDE_X_MINUS:
    case CMD_SLIDE_X_PLUS:
    case CMD_SLIDE_Z_MINUS:
    case CMD_SLIDE_Z_PLUS:
    case CMD_DROP:
      return true;
    default:
      return false;
  }
}

void pressKey(HeldKey& key) { key = HeldKey{true, 0, 0}; }

void releaseKey(HeldKey& key) { key = HeldKey{}; }

int advanceHeldKey(HeldKey& key, int ms) {
  if (!key.held) return 0;
  key.heldMs += ms;
  // Subtracting from the total keeps leftover milliseconds between calls; one long step of 230 ms
  // returns 2 at once.
  int due = repeatsBy(key.heldMs) - key.repeatsGiven;
  key.repeatsGiven += due;
  return due;
}
