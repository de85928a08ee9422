// The keys of a match: player one's letters and Space, player two's arrows, Page Up, Page Down
// and End, each a command for one player; and the repeat of a held slide or drop, which the
// game times itself (X's own auto-repeat is ignored, so that one player's typing never stalls
// the other's held key).
#pragma once

#include "game/commands.h"

// Player two's keys, as the shell names GLUT's special keys to the match.
enum MatchSpecialKey {
  MATCH_KEY_LEFT,
  MATCH_KEY_RIGHT,
  MATCH_KEY_UP,
  MATCH_KEY_DOWN,
  MATCH_KEY_PAGE_UP,
  MATCH_KEY_PAGE_DOWN,
  MATCH_KEY_END,
  MATCH_KEY_OTHER
};

// A key's player (0 or 1) and command; player -1 for a key that is no player's.
struct MatchKey {
  int player;
  Command command;
};

// Player one's keys: A / D slide left / right, W / S into / out of the screen, Z / X turn
// anticlockwise / clockwise, Space drops (letters in either case). The slides are screen-
// relative for the match's fixed view.
MatchKey matchLetterKey(unsigned char key);
// Player two's keys: the arrows slide, Page Up / Page Down turn, End drops.
MatchKey matchSpecialKey(MatchSpecialKey key);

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
