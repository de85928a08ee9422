// The pad's tables: its actions, and what each control gives in a menu and in a game.
#include "input/pad_mapping.h"

#include "game/key_bindings.h"

// clang-format off
const PadActionRow PAD_ACTION_ROWS[PAD_ACTIONS] = {
    {"none", -1, false},
    {"slide left", ACTION_SLIDE_LEFT, true},
    {"slide right", ACTION_SLIDE_RIGHT, true},
    {"slide in", ACTION_SLIDE_IN, true},
    {"slide out", ACTION_SLIDE_OUT, true},
    {"turn clockwise", ACTION_TURN_CLOCKWISE, false},
    {"turn anti-clockwise", ACTION_TURN_ANTICLOCKWISE, false},
    {"drop", ACTION_DROP, true},
    {"drop to landing", ACTION_DROP_TO_LANDING, false},
    {"tilt up", ACTION_TILT_UP, true},
    {"tilt down", ACTION_TILT_DOWN, true},
    {"turn board left", ACTION_TURN_LEFT, true},
    {"turn board right", ACTION_TURN_RIGHT, true},
    {"zoom in", ACTION_ZOOM_IN, true},
    {"zoom out", ACTION_ZOOM_OUT, true},
    {"pause", -1, false},
    {"end the game", -1, false},
    {"menu up", -1, true},
    {"menu down", -1, true},
    {"menu left", -1, true},
    {"menu right", -1, true},
    {"menu choose", -1, false},
    {"menu back", -1, false},
    {"connected", -1, false},
    {"disconnected", -1, false},
};

// The left stick moves as the d-pad does; the right stick and the triggers are the camera's.
const PadControlRow PAD_CONTROL_ROWS[PAD_CONTROLS] = {
    {"A", "a", "A", {PAD_MENU_CHOOSE, PAD_TURN_CLOCKWISE}},
    {"B", "b", "B", {PAD_MENU_BACK, PAD_TURN_ANTICLOCKWISE}},
    {"X", "x", "X", {PAD_NONE, PAD_DROP}},
    {"Y", "y", "Y", {PAD_NONE, PAD_DROP_TO_LANDING}},
    {"Back", "back", "Back", {PAD_MENU_BACK, PAD_END_GAME}},
    {"Start", "start", "Start", {PAD_PAUSE, PAD_PAUSE}},
    {"left shoulder", "left_shoulder", "LB", {PAD_NONE, PAD_DROP}},
    {"right shoulder", "right_shoulder", "RB", {PAD_NONE, PAD_DROP}},
    {"d-pad up", "dpad_up", "Up", {PAD_MENU_UP, PAD_SLIDE_IN}},
    {"d-pad down", "dpad_down", "Down", {PAD_MENU_DOWN, PAD_SLIDE_OUT}},
    {"d-pad left", "dpad_left", "Left", {PAD_MENU_LEFT, PAD_SLIDE_LEFT}},
    {"d-pad right", "dpad_right", "Right", {PAD_MENU_RIGHT, PAD_SLIDE_RIGHT}},
    {"left stick left", "left_stick_left", "LS Left", {PAD_MENU_LEFT, PAD_SLIDE_LEFT}},
    {"left stick right", "left_stick_right", "LS Right", {PAD_MENU_RIGHT, PAD_SLIDE_RIGHT}},
    {"left stick up", "left_stick_up", "LS Up", {PAD_MENU_UP, PAD_SLIDE_IN}},
    {"left stick down", "left_stick_down", "LS Down", {PAD_MENU_DOWN, PAD_SLIDE_OUT}},
    {"right stick left", "right_stick_left", "RS Left", {PAD_NONE, PAD_TURN_LEFT}},
    {"right stick right", "right_stick_right", "RS Right", {PAD_NONE, PAD_TURN_RIGHT}},
    {"right stick up", "right_stick_up", "RS Up", {PAD_NONE, PAD_TILT_UP}},
    {"right stick down", "right_stick_down", "RS Down", {PAD_NONE, PAD_TILT_DOWN}},
    {"left trigger", "left_trigger", "LT", {PAD_NONE, PAD_ZOOM_OUT}},
    {"right trigger", "right_trigger", "RT", {PAD_NONE, PAD_ZOOM_IN}},
};
// clang-format on

PadBindings defaultPadBindings() {
  // The array has no initial values, so the loop has to fill an entry for each control, Start and
  // Back among them: stepPad takes the action of any control pressed in a game from the bindings
  // it is given.
  PadBindings bindings;
  for (int c = 0; c < PAD_CONTROLS; ++c)
    bindings.game[c] = PAD_CONTROL_ROWS[c].actions[PAD_IN_GAME];
  return bindings;
}

// Takes any int: with 22 controls, 0 to 21 pass except 4 (Back) and 5 (Start), while -1 and
// PAD_CONTROLS itself give false.
bool isBindableControl(int control) {
  return control >= 0 && control < PAD_CONTROLS && control != PAD_START && control != PAD_BACK;
}

// Reads the action table in reverse, from key action to pad action, by a linear search that
// returns the first matching row.
PadAction padActionOf(int keyAction) {
  // Rows without a key hold -1, so a negative number must not count as a match; the answer then
  // does not hang on which of those rows comes first.
  if (keyAction < 0) return PAD_NONE;
  for (int a = 0; a < PAD_ACTIONS; ++a)
    if (PAD_ACTION_ROWS[a].keyAction == keyAction) return static_cast<PadAction>(a);
  return PAD_NONE;
}

// Both levels are inclusive. From rest, readings of 12000, 16000, 12000 and 8000 give up, down,
// down and up: 12000 lies between the levels, so it repeats the last answer, which the caller must
// pass back in as wasDown.
bool controlDown(bool wasDown, int reading) {
  if (reading >= PAD_PRESS_LEVEL) return true;
  if (reading <= PAD_DEAD_ZONE) return false;
  return wasDown;
}

// The action indexes the table unchecked, so it must be below PAD_ACTIONS.
Command padCommand(PadAction action, int turnSteps) {
  int keyAction = PAD_ACTION_ROWS[action].keyAction;
  if (keyAction < 0) return CMD_NONE;
  // The slides are told apart by number: the test needs them to be the lowest key actions, and the
  // cast needs their values to match Slide's. Reordering either enum alone could send pieces the
  // wrong way.
  if (keyAction <= ACTION_SLIDE_OUT) return slideCommand(static_cast<Slide>(keyAction), turnSteps);
  // Turns, drops and camera moves do not depend on turnSteps here; their command is read straight
  // from the key actions' table.
  return ACTION_ROWS[keyAction].command;
}
