// What a gamepad's controls mean, in the menus and in a game, and the levels at which a stick or
// a trigger counts as pressed: tables that pad_state walks.
#pragma once

#include "game/commands.h"

// What a pad asks for. The piece and camera actions are the keys' own (PadActionRow::keyAction),
// so that a screen turns them into commands as it does a key; the rest are the pad's own.
enum PadAction {
  PAD_NONE,
  PAD_SLIDE_LEFT,
  PAD_SLIDE_RIGHT,
  PAD_SLIDE_IN,
  PAD_SLIDE_OUT,
  PAD_TURN_CLOCKWISE,
  PAD_TURN_ANTICLOCKWISE,
  PAD_DROP,
  PAD_DROP_TO_LANDING,
  PAD_TILT_UP,
  PAD_TILT_DOWN,
  PAD_TURN_LEFT,
  PAD_TURN_RIGHT,
  PAD_ZOOM_IN,
  PAD_ZOOM_OUT,
  PAD_PAUSE,
  PAD_END_GAME,
  PAD_MENU_UP,
  PAD_MENU_DOWN,
  PAD_MENU_LEFT,
  PAD_MENU_RIGHT,
  PAD_MENU_CHOOSE,
  PAD_MENU_BACK,
  PAD_CONNECTED,     // a pad was taken up; its number is the event's
  PAD_DISCONNECTED,  // a pad went away, after a release of everything it held
  PAD_ACTIONS
};

struct PadActionRow {
  const char* name;  // as the tests name it
  int keyAction;     // the KeyAction whose key does the same, or -1 for the pad's own
  bool repeats;      // held, it repeats as a held key does (FIRST_REPEAT_MS, then REPEAT_MS)
};
// Indexed by PadAction.
extern const PadActionRow PAD_ACTION_ROWS[PAD_ACTIONS];

// The controls read from a pad: its buttons, each half of a stick's axis, and the triggers.
enum PadControl {
  PAD_A,
  PAD_B,
  PAD_X,
  PAD_Y,
  PAD_BACK,
  PAD_START,
  PAD_LEFT_SHOULDER,
  PAD_RIGHT_SHOULDER,
  PAD_DPAD_UP,
  PAD_DPAD_DOWN,
  PAD_DPAD_LEFT,
  PAD_DPAD_RIGHT,
  PAD_LEFT_STICK_LEFT,
  PAD_LEFT_STICK_RIGHT,
  PAD_LEFT_STICK_UP,
  PAD_LEFT_STICK_DOWN,
  PAD_RIGHT_STICK_LEFT,
  PAD_RIGHT_STICK_RIGHT,
  PAD_RIGHT_STICK_UP,
  PAD_RIGHT_STICK_DOWN,
  PAD_LEFT_TRIGGER,
  PAD_RIGHT_TRIGGER,
  PAD_CONTROLS
};

// Whether the screen in front of the player is a menu or a game: the same control means
// different things in each.
enum PadMode { PAD_IN_MENU, PAD_IN_GAME, PAD_MODES };

struct PadControlRow {
  const char* name;              // as the tests name it
  const char* word;              // its entry in the settings file
  const char* label;             // as the keys screen shows it
  PadAction actions[PAD_MODES];  // what it gives in a menu, and in a game (unless rebound)
};
// Indexed by PadControl.
extern const PadControlRow PAD_CONTROL_ROWS[PAD_CONTROLS];

// What each control gives in a game, as the player has bound them; the menus' meanings stay.
struct PadBindings {
  PadAction game[PAD_CONTROLS];
};
// The table's game actions.
PadBindings defaultPadBindings();
// Whether a control may be bound to another game action: every one but Start and Back, whose
// pause and end of the game stay theirs, so that a game can always be paused and ended.
bool isBindableControl(int control);
// The pad action that does what the key action does, or PAD_NONE where a pad has none (the
// camera's slides and roll, its reset, the character keys).
PadAction padActionOf(int keyAction);

// A control's reading runs from 0 at rest to PAD_FULL: a button is 0 or PAD_FULL, a half-axis
// is the stick's push that way, a trigger how far it is pulled.
constexpr int PAD_FULL = 32767;
// At or below the dead zone a control is at rest; at or above the press level it is pressed.
// Between the two it keeps the state it had, so that a stick held near either level does not
// chatter.
constexpr int PAD_DEAD_ZONE = 8000;
constexpr int PAD_PRESS_LEVEL = 16000;

// Whether a control that was (or was not) down is down at `reading`.
bool controlDown(bool wasDown, int reading);

// The command of a pad's game action, as the key of the same action gives it: the slides follow
// the camera's `turnSteps` (0 is a match's fixed camera). CMD_NONE for the pad's own actions.
Command padCommand(PadAction action, int turnSteps);
