// The screens' life cycle: each screen of the main window is one row of operations, and one
// routine moves from screen to screen, calling the old one's leave and the new one's enter.
// The table itself is the program's (screens.h); this module only walks it, so that any screen
// can change the screen without including the others.
#pragma once

#include "app/game_state.h"

// How a held key acts on a screen.
enum HeldKeys {
  HELD_REPEATS,       // X's auto-repeat reaches the screen: a held key acts again
  HELD_GAME_REPEATS,  // the screen repeats its held keys itself, X's repeat is off
  // Only keys pressed after the screen appeared: X's repeat is off, so that a key still held
  // from the game neither skips the screen nor types initials.
  HELD_ONCE,
};

// One screen's operations; a null one does nothing. `draw` never changes the game; `step`
// runs from the frame timer before the frame, with the seconds since the last step; `reshape`
// follows the common part of a resize (viewport and identity matrices). `moves` says whether
// the picture moves by time alone (null: it stands still). `held` says how held keys act, and
// `heldNow`, when given, says it instead for the screen's present use.
struct ScreenRow {
  void (*enter)();
  void (*leave)();
  void (*step)(double seconds);
  void (*draw)();
  void (*keys)(unsigned char key, int x, int y);
  void (*keyUp)(unsigned char key, int x, int y);
  void (*specialKeys)(int key, int x, int y);
  void (*specialKeyUp)(int key, int x, int y);
  void (*reshape)(int width, int height);
  bool (*moves)();
  HeldKeys held;
  HeldKeys (*heldNow)();
};

// The table the program walks: SCREEN_COUNT rows in ScreenState order. Until one is given
// (tests that need no screens) every screen does nothing and a change of screen only sets it.
void useScreenTable(const ScreenRow* rows);

// The present screen's row (a row of nothing when no table is in use or the screen is out of
// range).
const ScreenRow& currentScreenRow();

// The one change of screen: the present screen's leave, the new screen, its enter. Each runs
// with the main window current (when there is one), and the main window is current afterwards.
void goToScreen(ScreenState next);

// Whether the present screen's picture moves by time alone.
bool currentScreenMoves();
// How held keys act on the present screen.
HeldKeys currentHeldKeys();
