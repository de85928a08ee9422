// The key tables: the actions with their default keys, the key names, and the rules a new key
// must pass.
#include "game/key_bindings.h"

#include <cctype>

// clang-format off
const ActionRow ACTION_ROWS[ACTION_COUNT] = {
    {"slide_left", "Slide Left", CMD_SLIDE_X_MINUS, {'<', 'a', KEY_LEFT}, true},
    {"slide_right", "Slide Right", CMD_SLIDE_X_PLUS, {'>', 'd', KEY_RIGHT}, true},
    {"slide_in", "Into Screen", CMD_SLIDE_Z_MINUS, {'f', 'w', KEY_UP}, true},
    {"slide_out", "Out of Screen", CMD_SLIDE_Z_PLUS, {'v', 's', KEY_DOWN}, true},
    {"turn_clockwise", "Rotate Clockwise", CMD_TURN_CLOCKWISE, {'g', 'x', KEY_PAGE_DOWN}, true},
    {"turn_anticlockwise", "Rotate Anti-Clockwise", CMD_TURN_ANTICLOCKWISE, {'h', 'z', KEY_PAGE_UP}, true},
    {"drop", "Drop Shape", CMD_DROP, {'m', ' ', KEY_END}, true},
    {"drop_to_landing", "Drop to Landing", CMD_DROP_TO_LANDING, {' ', 'c', KEY_HOME}, true},
    {"tilt_up", "Tilt Up", CMD_TILT_UP, {'7', KEY_NONE, KEY_NONE}, true},
    {"tilt_down", "Tilt Down", CMD_TILT_DOWN, {'9', KEY_NONE, KEY_NONE}, true},
    {"rotate_left", "Rotate Board Left", CMD_TURN_LEFT, {'1', KEY_NONE, KEY_NONE}, true},
    {"rotate_right", "Rotate Board Right", CMD_TURN_RIGHT, {'3', KEY_NONE, KEY_NONE}, true},
    {"zoom_in", "Zoom In", CMD_ZOOM_IN, {'8', KEY_NONE, KEY_NONE}, true},
    {"zoom_out", "Zoom Out", CMD_ZOOM_OUT, {'2', KEY_NONE, KEY_NONE}, true},
    {"camera_left", "Camera Left", CMD_CAMERA_LEFT, {'4', KEY_NONE, KEY_NONE}, true},
    {"camera_right", "Camera Right", CMD_CAMERA_RIGHT, {'6', KEY_NONE, KEY_NONE}, true},
    {"camera_down", "Camera Down", CMD_CAMERA_DOWN, {'+', KEY_NONE, KEY_NONE}, true},
    {"camera_up", "Camera Up", CMD_CAMERA_UP, {'-', KEY_NONE, KEY_NONE}, true},
    {"roll", "Roll Camera", CMD_ROLL, {'z', KEY_NONE, KEY_NONE}, true},
    {"camera_reset", "Reset Camera", CMD_CAMERA_RESET, {'5', KEY_NONE, KEY_NONE}, true},
    {"character_previous", "Previous Character", CMD_CHARACTER_PREVIOUS, {'w', KEY_NONE, KEY_NONE}, false},
    {"character_next", "Next Character", CMD_CHARACTER_NEXT, {'e', KEY_NONE, KEY_NONE}, false},
};
// clang-format on

const KeySetRow KEY_SET_ROWS[KEY_SETS] = {
    {"keys", "1 Player", ACTION_COUNT},
    {"match_keys_p1", "P1", MATCH_ACTIONS},
    {"match_keys_p2", "P2", MATCH_ACTIONS},
};

// clang-format off
const KeyName KEY_NAMES[] = {
    {'a', "a", "A"}, {'b', "b", "B"}, {'c', "c", "C"}, {'d', "d", "D"}, {'e', "e", "E"},
    {'f', "f", "F"}, {'g', "g", "G"}, {'h', "h", "H"}, {'i', "i", "I"}, {'j', "j", "J"},
    {'k', "k", "K"}, {'l', "l", "L"}, {'m', "m", "M"}, {'n', "n", "N"}, {'o', "o", "O"},
    {'p', "p", "P"}, {'q', "q", "Q"}, {'r', "r", "R"}, {'s', "s", "S"}, {'t', "t", "T"},
    {'u', "u", "U"}, {'v', "v", "V"}, {'w', "w", "W"}, {'x', "x", "X"}, {'y', "y", "Y"},
    {'z', "z", "Z"},
    {'0', "0", "0"}, {'1', "1", "1"}, {'2', "2", "2"}, {'3', "3", "3"}, {'4', "4", "4"},
    {'5', "5", "5"}, {'6', "6", "6"}, {'7', "7", "7"}, {'8', "8", "8"}, {'9', "9", "9"},
    {'!', "!", "!"}, {'"', "\"", "\""}, {'#', "#", "#"}, {'$', "$", "$"}, {'%', "%", "%"},
    {'&', "&", "&"}, {'\'', "'", "'"}, {'(', "(", "("}, {')', ")", ")"}, {'*', "*", "*"},
    {'+', "+", "+"}, {',', ",", ","}, {'-', "-", "-"}, {'.', ".", "."}, {'/', "/", "/"},
    {':', ":", ":"}, {';', "semicolon", ";"}, {'<', "<", "<"}, {'=', "=", "="}, {'>', ">", ">"},
    {'?', "?", "?"}, {'@', "@", "@"}, {'[', "[", "["}, {'\\', "\\", "\\"}, {']', "]", "]"},
    {'^', "^", "^"}, {'_', "_", "_"}, {'`', "`", "`"}, {'{', "{", "{"}, {'|', "|", "|"},
    {'}', "}", "}"}, {'~', "~", "~"},
    {' ', "space", "Space"}, {KEY_ENTER, "enter", "Enter"}, {KEY_DELETE, "delete", "Del"},
    {KEY_LEFT, "left", "Left"}, {KEY_RIGHT, "right", "Right"}, {KEY_UP, "up", "Up"},
    {KEY_DOWN, "down", "Down"}, {KEY_PAGE_UP, "page_up", "PgUp"},
    {KEY_PAGE_DOWN, "page_down", "PgDn"}, {KEY_HOME, "home", "Home"}, {KEY_END, "end", "End"},
    {KEY_INSERT, "insert", "Ins"},
};
// clang-format on
const int KEY_NAME_COUNT = sizeof(KEY_NAMES) / sizeof(KEY_NAMES[0]);

namespace {

// The game's own keys on the game screen and in a match, which no action may take.
struct OwnKey {
  // Compared exactly when pressed in gameCommandFor, but through keysMatch when a new key is
  // tested for an action.
  int key;
  Command command;
  // Goes into the text of rebindKey's refusal, as in "i is the game's own Dump key" with the key's
  // own label in front.
  const char* label;
};
// gameCommandFor looks here before it looks at the bindings, so a binding can't hide these keys;
// isBindableKey and rebindKey turn them down as new keys.
constexpr OwnKey ownKeys[] = {{'i', CMD_DUMP, "Dump"}, {'q', CMD_QUIT, "Quit"}};

// The keys that share a key cap, as the one-player game has always taken them.
constexpr int sharedKeys[][2] = {{'<', ','}, {'>', '.'}};

// Only A to Z change. The range test also keeps the codes of special keys away from std::tolower,
// which is defined only for unsigned char values and EOF.
int folded(int key) { return key >= 'A' && key <= 'Z' ? std::tolower(key) : key; }

// The letter rows hold lower case only, so the key is folded first: 'A' finds the row of 'a'. Null
// means the key has no name, which the callers take as a key that can't be bound.
const KeyName* nameOf(int key) {
  for (int i = 0; i < KEY_NAME_COUNT; ++i)
    if (KEY_NAMES[i].key == folded(key)) return &KEY_NAMES[i];
  return nullptr;
}

// The action a pressed key acts as (`asPressed`), or, for a new key, the action that already
// has that key in either case.
int actionOfKey(const KeyBindings& bindings, int set, int key, bool asPressed = false) {
  // Only the actions the set really has are searched, and the lowest one wins. With `asPressed` a
  // row's eitherCase counts: 'W' does not act as Previous Character, bound to 'w'. For a new key
  // it is ignored, so 'W' is still found to be taken.
  for (int a = 0; a < KEY_SET_ROWS[set].actions; ++a)
    if (keysMatch(bindings.keys[set][a], key, !asPressed || ACTION_ROWS[a].eitherCase)) return a;
  return -1;
}

std::string refusal(int key, const std::string& owner) {
  return std::string(keyLabel(key)) + " is already the key of " + owner;
}

}  // namespace

KeyBindings defaultKeyBindings() {
  KeyBindings bindings;
  // Each set takes its own column of the defaults, so the columns must stand in the order of the
  // key sets. Match sets are filled past their own action count too, but the lookups stop at that
  // count.
  for (int set = 0; set < KEY_SETS; ++set)
    for (int a = 0; a < ACTION_COUNT; ++a) bindings.keys[set][a] = ACTION_ROWS[a].defaults[set];
  return bindings;
}

const char* keyLabel(int key) {
  const KeyName* name = nameOf(key);
  return name ? name->label : "?";
}

// Fills each "%s" of `format` in turn with the label of the next action's key. Spare actions are
// ignored, and spare placeholders stay in the text.
std::string withKeys(const KeyBindings& bindings, KeySet set, const char* format,
                     std::initializer_list<KeyAction> actions) {
  std::string text = format;
  size_t at = 0;
  for (KeyAction action : actions) {
    at = text.find("%s", at);
    if (at == std::string::npos) break;
    std::string label = keyLabel(bindings.keys[set][action]);
    text.replace(at, 2, label);
    // Steps past the label just put in, so that its text is never read as a placeholder: the label
    // "%" before an "s" would otherwise look like one.
    at += label.size();
  }
  return text;
}

bool keysMatch(int bound, int pressed, bool eitherCase) {
  // An unbound action matches nothing, not even a pressed KEY_NONE.
  if (bound == KEY_NONE) return false;
  if (bound == pressed) return true;
  if (eitherCase && folded(bound) == folded(pressed)) return true;
  // Keys on one cap match both ways and whatever `eitherCase` says: a binding of '<' answers to
  // ',' and one of ',' to '<'.
  for (const auto& pair : sharedKeys)
    if ((bound == pair[0] || bound == pair[1]) && (pressed == pair[0] || pressed == pair[1]))
      return true;
  return false;
}

Command gameCommandFor(const KeyBindings& bindings, int key, int turnSteps) {
  // Only the lower-case letters of the game's own keys act, as they always have.
  for (const OwnKey& own : ownKeys)
    if (own.key == key) return own.command;
  int action = actionOfKey(bindings, KEYS_GAME, key, true);
  if (action < 0) return CMD_NONE;
  // The slide rows come first and in the order of Slide, so the action's number serves as the
  // slide. Their command column is passed over here because the board direction depends on the
  // camera's turn.
  if (action <= ACTION_SLIDE_OUT) return slideCommand(static_cast<Slide>(action), turnSteps);
  return ACTION_ROWS[action].command;
}

MatchKey matchKeyFor(const KeyBindings& bindings, int key) {
  // The first player's keys are tried first, so a key in both sets would go to that player. Slides
  // give their row's fixed command, with no camera turn applied.
  for (int who = 0; who < 2; ++who) {
    int action = actionOfKey(bindings, KEYS_MATCH_ONE + who, key, true);
    if (action >= 0) return {who, ACTION_ROWS[action].command};
  }
  return {-1, CMD_NONE};
}

bool isBindableKey(int key) {
  if (!nameOf(key)) return false;
  for (const OwnKey& own : ownKeys)
    if (keysMatch(own.key, key)) return false;
  return true;
}

bool keySetClashes(const KeyBindings& bindings, KeySet set) {
  for (int a = 0; a < KEY_SET_ROWS[set].actions; ++a) {
    int key = bindings.keys[set][a];
    // Finds the first holder of this action's key. If actions 2 and 5 share a key, the search at 5
    // returns 2, which is a clash; an unbound action gives -1.
    int first = actionOfKey(bindings, set, key);
    if (first >= 0 && first != a) return true;
    // The two match sets are in use together, so a key may not be in both; the one-player set is
    // compared only with itself.
    if (set != KEYS_GAME && key != KEY_NONE &&
        actionOfKey(bindings, set == KEYS_MATCH_ONE ? KEYS_MATCH_TWO : KEYS_MATCH_ONE, key) >= 0)
      return true;
  }
  return false;
}

// Every refusal returns before the bindings are touched, with the reason as its text.
Rebinding rebindKey(KeyBindings& bindings, KeySet set, KeyAction action, int key) {
  if (action >= KEY_SET_ROWS[set].actions) return {false, "no such key in this set"};
  if (!nameOf(key)) return {false, "that key cannot be bound"};
  for (const OwnKey& own : ownKeys)
    if (keysMatch(own.key, key))
      return {false, std::string(keyLabel(key)) + " is the game's own " + own.label + " key"};
  int other = actionOfKey(bindings, set, key);
  // Finding the action itself is no clash, so Slide Left can go from '<' to ',' on the same cap.
  if (other >= 0 && other != action) return {false, refusal(key, ACTION_ROWS[other].label)};
  if (set != KEYS_GAME) {
    int rival = set == KEYS_MATCH_ONE ? KEYS_MATCH_TWO : KEYS_MATCH_ONE;
    int taken = actionOfKey(bindings, rival, key);
    if (taken >= 0)
      return {false, refusal(key, std::string(KEY_SET_ROWS[rival].label) + " " +
                                      ACTION_ROWS[taken].label)};
  }
  // Letters are stored in lower case, the form the name table holds: 'K' becomes 'k'.
  bindings.keys[set][action] = folded(key);
  return {true, std::string(ACTION_ROWS[action].label) + " (" + KEY_SET_ROWS[set].label +
                    ") is now " + keyLabel(key)};
}
