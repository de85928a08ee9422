// The keys screen: its rows follow from the action table, one column per key set; the chosen
// cell stands in brackets.
#include "app/key_bindings_screen.h"

#include <cstdio>
#include <vector>

#include "app/game_state.h"
#include "app/screen_table.h"
#include "app/screen_text.h"
#include "input/gamepads.h"

// Draws the table of bindings and changes them from the keyboard or a pad, with all screen state
// in this one cursor. Opening resets it, arrows move the chosen cell, and Enter sets its waiting
// flag. The next key press, or a pad control handed to takePadControl, then clears the flag and
// either cancels or tries to change the bindings in gameState. Drawing only reads the cursor and
// gameState and builds its rows afresh on each call, so a change needs no other update here.
KeyBindingsCursor keyBindingsCursor;

namespace {

constexpr float TITLE_Y = 0.9f;
constexpr float HEAD_Y = 0.8f;
constexpr float FIRST_ROW_Y = 0.72f;
// Row 21 falls at 0.72 - 21 * 0.066 = -0.666; a row 22 would fall at -0.732, almost on the pad
// line at -0.74.
constexpr float ROW_STEP = 0.066f;
constexpr float LABEL_X = -0.95f;
constexpr float setColumnX[KEY_SETS] = {0.05f, 0.4f, 0.7f};
constexpr float LINE_Y = -0.8f;
// The chosen action's pad controls, between the last row and the line, while a pad is plugged in.
constexpr float PAD_LINE_Y = -0.74f;
constexpr float HELP_Y = -0.9f;

const char* const HELP_LINE = "Arrows choose, Enter rebinds, D defaults, B back";

// A set's actions are the first rows of the action table, so a single count tells which cells
// exist.
bool hasCell(int set, int action) { return action < KEY_SET_ROWS[set].actions; }

void moveCursor(int actions, int sets) {
  KeyBindingsCursor& c = keyBindingsCursor;
  // KEY_SETS is added first because % of a negative number is negative: with three sets, Left from
  // set 0 gives (0 - 1 + 3) % 3 = 2.
  c.set = (c.set + sets + KEY_SETS) % KEY_SETS;
  int rows = KEY_SET_ROWS[c.set].actions;
  c.action = (c.action + actions + rows) % rows;
  if (sets != 0 && !hasCell(c.set, c.action)) c.action = rows - 1;
}

// Ends the wait whatever the key, so a refused key needs Enter again before another try. Escape is
// tested before rebindKey and so can't be bound from here.
void takeKey(int key) {
  KeyBindingsCursor& c = keyBindingsCursor;
  c.waiting = false;
  if (key == KEY_ESCAPE) {
    c.line = "Cancelled";
    return;
  }
  Rebinding result =
      rebindKey(gameState.keys, static_cast<KeySet>(c.set), static_cast<KeyAction>(c.action), key);
  c.line = result.bound ? result.line : "Refused: " + result.line;
  std::printf("%s\n", c.line.c_str());
}

void noteLine(const std::string& line) {
  keyBindingsCursor.line = line;
  std::printf("%s\n", line.c_str());
}

// "Pad: X, LB, RB": the controls that play the action in a game.
std::string padControlsText(int action) {
  const PadAction padAction = padActionOf(action);
  std::string text;
  for (int c = 0; c < PAD_CONTROLS && padAction != PAD_NONE; ++c) {
    if (gameState.padBindings.game[c] != padAction) continue;
    text += (text.empty() ? "" : ", ") + std::string(PAD_CONTROL_ROWS[c].label);
  }
  return "Pad: " + (text.empty() ? std::string("-") : text);
}

}  // namespace

void takePadControl(int control) {
  KeyBindingsCursor& c = keyBindingsCursor;
  // The range check guards the tables indexed by control below; outside a wait the press changes
  // nothing.
  if (!c.waiting || control < 0 || control >= PAD_CONTROLS) return;
  c.waiting = false;
  if (control == PAD_BACK) {
    c.line = "Cancelled";
    return;
  }
  const char* label = ACTION_ROWS[c.action].label;
  const PadAction action = padActionOf(c.action);
  if (!isBindableControl(control)) {
    noteLine(std::string("Refused: pad ") + PAD_CONTROL_ROWS[control].label + " pauses the game");
  } else if (action == PAD_NONE) {
    noteLine(std::string("Refused: no pad button plays ") + label);
  } else {
    // Replaces whatever this control played, while other controls bound to the action keep it, so
    // one action may have several. The chosen set plays no part.
    gameState.padBindings.game[control] = action;
    noteLine(std::string(label) + " is now pad " + PAD_CONTROL_ROWS[control].label);
  }
}

void openKeyBindings() {
  // A fresh cursor also drops a wait left from an earlier visit.
  keyBindingsCursor = KeyBindingsCursor{};
  keyBindingsCursor.line = HELP_LINE;
  goToScreen(SCREEN_KEY_BINDINGS);
}

void drawKeyBindings() {
  const KeyBindingsCursor& c = keyBindingsCursor;
  // The texts live until the rows are drawn.
  std::vector<std::string> texts;
  // The rows point into these strings, so the vector must not reallocate while it fills. At most
  // one text per action and set is added, which stays within this reserve.
  texts.reserve(ACTION_COUNT * (KEY_SETS + 1));
  std::vector<ScreenText> rows = {{-0.1f, TITLE_Y, "Keys", TEXT_LARGE, nullptr}};
  for (int set = 0; set < KEY_SETS; ++set)
    rows.push_back({setColumnX[set], HEAD_Y, KEY_SET_ROWS[set].label, TEXT_LARGE, nullptr});
  for (int a = 0; a < ACTION_COUNT; ++a) {
    float y = FIRST_ROW_Y - ROW_STEP * static_cast<float>(a);
    rows.push_back({LABEL_X, y, ACTION_ROWS[a].label, TEXT_LARGE, nullptr});
    for (int set = 0; set < KEY_SETS; ++set) {
      if (!hasCell(set, a)) continue;
      bool chosen = c.set == set && c.action == a;
      std::string text =
          c.waiting && chosen ? std::string("?") : keyLabel(gameState.keys.keys[set][a]);
      texts.push_back(chosen ? "[" + text + "]" : text);
      rows.push_back({setColumnX[set], y, texts.back().c_str(), TEXT_LARGE, nullptr});
    }
  }
  // The pads' part shows only while one is plugged in.
  const bool pad = padsConnected() > 0;
  // With a pad the prompt says as much in the same width.
  std::string line = c.waiting
                         ? std::string(pad ? "Key or pad button for " : "Press the new key for ") +
                               ACTION_ROWS[c.action].label + " (" + KEY_SET_ROWS[c.set].label +
                               ")" + (pad ? ", Esc/Back cancels" : ", Escape cancels")
                         : c.line;
  rows.push_back({LABEL_X, LINE_Y, line.c_str(), TEXT_LARGE, nullptr});
  // Named here, not inside the if, so that the characters its row points to last until
  // drawPlainScreen.
  const std::string padLine = padControlsText(c.action);
  if (pad) rows.push_back({LABEL_X, PAD_LINE_Y, padLine.c_str(), TEXT_LARGE, nullptr});
  rows.push_back({LABEL_X, HELP_Y, HELP_LINE, TEXT_LARGE, nullptr});
  drawPlainScreen(rows.data(), static_cast<int>(rows.size()));
}

void keyBindingsKeys(unsigned char key, int, int) {
  KeyBindingsCursor& c = keyBindingsCursor;
  // Tested before the switch, so that D, B and Enter can themselves be offered as new keys.
  if (c.waiting) {
    takeKey(key);
    return;
  }
  switch (key) {
    case KEY_ENTER:
      c.waiting = true;
      break;
    case 'D':
    case 'd':
      gameState.keys = defaultKeyBindings();
      gameState.padBindings = defaultPadBindings();
      c.line = "Every key is back to its default";
      std::printf("%s\n", c.line.c_str());
      break;
    case 'B':
    case 'b':
      goToScreen(SCREEN_SETTINGS);
      break;
    default:
      break;
  }
}

void keyBindingsSpecialKeys(int key, int, int) {
  KeyBindingsCursor& c = keyBindingsCursor;
  if (c.waiting) {
    // The offset puts GLUT's special keys into the same numbering as characters, the form takeKey
    // and the KEY_UP group of constants expect.
    takeKey(KEY_SPECIAL + key);
    return;
  }
  switch (KEY_SPECIAL + key) {
    case KEY_UP:
      moveCursor(-1, 0);
      break;
    case KEY_DOWN:
      moveCursor(1, 0);
      break;
    case KEY_LEFT:
      moveCursor(0, -1);
      break;
    case KEY_RIGHT:
      moveCursor(0, 1);
      break;
    default:
      break;
  }
}
