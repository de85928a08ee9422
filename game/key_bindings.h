// The keys a player has chosen: for each set of keys (the one-player game's, each match
// player's) one key per action, the names keys go by, and the rebinding rules. A key is a
// character code, or KEY_SPECIAL plus GLUT's number of a special key.
#pragma once

#include <initializer_list>
#include <string>

#include "game/commands.h"
#include "game/versus_keys.h"

constexpr int KEY_SPECIAL = 256;
constexpr int KEY_NONE = -1;
// GLUT's numbers of the special keys the game takes, over KEY_SPECIAL, so that the core needs
// no GLUT header. Delete, Enter and Space come as characters.
constexpr int KEY_LEFT = KEY_SPECIAL + 100;
constexpr int KEY_UP = KEY_SPECIAL + 101;
constexpr int KEY_RIGHT = KEY_SPECIAL + 102;
constexpr int KEY_DOWN = KEY_SPECIAL + 103;
constexpr int KEY_PAGE_UP = KEY_SPECIAL + 104;
constexpr int KEY_PAGE_DOWN = KEY_SPECIAL + 105;
constexpr int KEY_HOME = KEY_SPECIAL + 106;
constexpr int KEY_END = KEY_SPECIAL + 107;
constexpr int KEY_INSERT = KEY_SPECIAL + 108;
constexpr int KEY_ENTER = '\r';
constexpr int KEY_DELETE = 127;
constexpr int KEY_ESCAPE = 27;

// The actions a key can be bound to. A match player has the piece actions, up to
// ACTION_DROP_TO_LANDING; the one-player game all of them.
enum KeyAction {
  ACTION_SLIDE_LEFT,
  ACTION_SLIDE_RIGHT,
  ACTION_SLIDE_IN,
  ACTION_SLIDE_OUT,
  ACTION_TURN_CLOCKWISE,
  ACTION_TURN_ANTICLOCKWISE,
  ACTION_DROP,
  ACTION_DROP_TO_LANDING,
  ACTION_TILT_UP,
  ACTION_TILT_DOWN,
  ACTION_TURN_LEFT,
  ACTION_TURN_RIGHT,
  ACTION_ZOOM_IN,
  ACTION_ZOOM_OUT,
  ACTION_CAMERA_LEFT,
  ACTION_CAMERA_RIGHT,
  ACTION_CAMERA_DOWN,
  ACTION_CAMERA_UP,
  ACTION_ROLL,
  ACTION_CAMERA_RESET,
  ACTION_CHARACTER_PREVIOUS,
  ACTION_CHARACTER_NEXT,
  ACTION_COUNT
};
constexpr int MATCH_ACTIONS = ACTION_DROP_TO_LANDING + 1;

// The one-player game's keys (also the human's against the computer), and each match player's.
enum KeySet { KEYS_GAME, KEYS_MATCH_ONE, KEYS_MATCH_TWO, KEY_SETS };

struct KeyBindings {
  int keys[KEY_SETS][ACTION_COUNT];
};

struct ActionRow {
  const char* name;   // its entry in the settings file
  const char* label;  // as the keys screen shows it
  Command command;    // its command; the one-player game's slides follow the camera instead
  int defaults[KEY_SETS];
  bool eitherCase;  // a letter key acts in either case (the character keys only in lower case)
};
// Indexed by KeyAction.
extern const ActionRow ACTION_ROWS[ACTION_COUNT];

struct KeySetRow {
  const char* section;  // its section of the settings file
  const char* label;    // as the keys screen shows it
  int actions;          // how many of the actions it has
};
// Indexed by KeySet.
extern const KeySetRow KEY_SET_ROWS[KEY_SETS];

struct KeyName {
  int key;
  const char* word;   // in the settings file
  const char* label;  // on the screens and the console
};
// Every key a player may bind: letters, digits, punctuation, Space, Enter, Delete, the arrows,
// Page Up and Down, Home, End and Insert.
extern const KeyName KEY_NAMES[];
extern const int KEY_NAME_COUNT;

KeyBindings defaultKeyBindings();

// The key's label ("M", ",", "PgUp"), or "?" for a key that cannot be bound.
const char* keyLabel(int key);
// `format` with each "%s" replaced by the label of the next action's key in the set, in
// order: how the help texts show the keys in force ("%s/%s...Tilt Board" gives "7/9...Tilt
// Board" with the default keys).
std::string withKeys(const KeyBindings& bindings, KeySet set, const char* format,
                     std::initializer_list<KeyAction> actions);
// Whether a pressed key is the bound one: a letter in either case (in lower case only where
// `eitherCase` is false), and "," with "<" and "." with ">", the keys they share.
bool keysMatch(int bound, int pressed, bool eitherCase = true);

// The command of a key of the one-player game: the set's action, with the slides following
// the camera's turn steps, "i" the dump and "q" quitting.
Command gameCommandFor(const KeyBindings& bindings, int key, int turnSteps);
// The match player (0 or 1) and command of a key; player -1 for a key that is neither's.
MatchKey matchKeyFor(const KeyBindings& bindings, int key);

// Whether a player may bind the key: it has a name and is not the game's own.
bool isBindableKey(int key);
// Whether two actions of the set share a key, or a match player's set shares one with the
// other player's.
bool keySetClashes(const KeyBindings& bindings, KeySet set);

// What a rebinding did: bound, or refused, with the line that says why.
struct Rebinding {
  bool bound;
  std::string line;
};
// Binds `key` to the action of the set, unless it is the game's own ("q", "i"), not a key that
// may be bound, or another action's of the same set (or, for a match player, of the other
// player): then nothing changes and the line says which action has it.
Rebinding rebindKey(KeyBindings& bindings, KeySet set, KeyAction action, int key);
