// The keys of a match, each a command for one player (their tables are in key_bindings.h); and
// the repeat of a held slide or drop, which the game times itself (X's own auto-repeat is ignored,
// so that one player's typing never stalls the other's held key).
#pragma once

#include "game/commands.h"

// A key's player (0 or 1) and command; player -1 for a key that is no player's.
struct MatchKey {
  int player;
  Command command;
};

// Held slides and drops repeat; turns do not.
bool repeatsWhenHeld(Command command);

constexpr int FIRST_REPEAT_MS = 170;
constexpr int REPEAT_MS = 50;

// One held key: the time since it went down and the repeats already given.
struct HeldKey {
  bool held = false;
  int heldMs = 0;
  int repeatsGiven = 0;
};

void pressKey(HeldKey& key);
void releaseKey(HeldKey& key);
// Advances a held key by `ms` and returns how many repeats fell due in that time: the first at
// FIRST_REPEAT_MS after the press, then one every REPEAT_MS. A released key gives none.
int advanceHeldKey(HeldKey& key, int ms);
