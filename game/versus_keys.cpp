// The match's key tables and the held-key repeat schedule.
#include "game/versus_keys.h"

#include <cctype>

namespace {

struct LetterKey {
  unsigned char key;
  Command command;
};
// The match's fixed cameras face the board unturned: left is -x, into the screen is -z.
constexpr LetterKey playerOneKeys[] = {
    {'a', CMD_SLIDE_X_MINUS}, {'d', CMD_SLIDE_X_PLUS},       {'w', CMD_SLIDE_Z_MINUS},
    {'s', CMD_SLIDE_Z_PLUS},  {'z', CMD_TURN_ANTICLOCKWISE}, {'x', CMD_TURN_CLOCKWISE},
    {' ', CMD_DROP},
};

struct SpecialKey {
  MatchSpecialKey key;
  Command command;
};
constexpr SpecialKey playerTwoKeys[] = {
    {MATCH_KEY_LEFT, CMD_SLIDE_X_MINUS},
    {MATCH_KEY_RIGHT, CMD_SLIDE_X_PLUS},
    {MATCH_KEY_UP, CMD_SLIDE_Z_MINUS},
    {MATCH_KEY_DOWN, CMD_SLIDE_Z_PLUS},
    {MATCH_KEY_PAGE_UP, CMD_TURN_ANTICLOCKWISE},
    {MATCH_KEY_PAGE_DOWN, CMD_TURN_CLOCKWISE},
    {MATCH_KEY_END, CMD_DROP},
};

// Player -1 matches neither board index, so a caller can tell an unbound key by the player alone.
constexpr MatchKey NO_PLAYER = {-1, CMD_NONE};

// The running total of repeats owed after `heldMs`, the press itself not counted: 0 before
// FIRST_REPEAT_MS, 1 exactly at it, 3 at FIRST_REPEAT_MS + 2 * REPEAT_MS.
int repeatsBy(int heldMs) {
  return heldMs < FIRST_REPEAT_MS ? 0 : 1 + (heldMs - FIRST_REPEAT_MS) / REPEAT_MS;
}

}  // namespace

MatchKey matchLetterKey(unsigned char key) {
  // The table holds lower-case letters only, so folding keeps the keys working under Shift or Caps
  // Lock.
  unsigned char lower = static_cast<unsigned char>(std::tolower(key));
  for (const LetterKey& row : playerOneKeys)
    if (row.key == lower) return {0, row.command};
  return NO_PLAYER;
}

MatchKey matchSpecialKey(MatchSpecialKey key) {
  for (const SpecialKey& row : playerTwoKeys)
    if (row.key == key) return {1, row.command};
  return NO_PLAYER;
}

// The two turns fall to the default: holding a turn key gives one turn per press.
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

// Pressing a key that is already held restarts its first delay.
void pressKey(HeldKey& key) { key = HeldKey{true, 0, 0}; }

void releaseKey(HeldKey& key) { key = HeldKey{}; }

int advanceHeldKey(HeldKey& key, int ms) {
  if (!key.held) return 0;
  key.heldMs += ms;
  // Subtracting from the total, not counting per call, carries leftover milliseconds over and lets
  // one long step return several repeats.
  int due = repeatsBy(key.heldMs) - key.repeatsGiven;
  key.repeatsGiven += due;
  return due;
}
