// The pads on the play screen: a press or a repeat is one stroke of the bound key, down and up,
// so that a held pad button repeats on the pad's own schedule in every way to play, and a pad
// plays whatever a keyboard player of that board plays.
#include "app/pad_dispatch.h"

#include <GL/freeglut.h>

#include "app/game_state.h"
#include "app/key_bindings_screen.h"
#include "app/pad_menus.h"
#include "app/pad_timer.h"
#include "app/popup_menu.h"
#include "app/settings_store.h"
#include "app/shell.h"
#include "app/window_frames.h"
#include "input/gamepads.h"

namespace {

bool drivenByKeys(const PlayBoard& board) {
  return board.driver == DRIVEN_BY_KEYS_X_REPEATS || board.driver == DRIVEN_BY_KEYS_GAME_REPEATS;
}

int boardsDrivenByKeys(const PlaySession& session) {
  int count = 0;
  for (int who = 0; who < session.boards; ++who) count += drivenByKeys(session.board[who]);
  return count;
}

// The key down and up at once: the match's own held repeats never start, the pad's stand in.
void strokeKey(int key) {
  glutSetWindow(gameState.mainWindow);
  if (key >= KEY_SPECIAL) {
    dispatchSpecialKeys(key - KEY_SPECIAL, 0, 0);
    dispatchSpecialKeyUp(key - KEY_SPECIAL, 0, 0);
  } else {
    dispatchKeys(static_cast<unsigned char>(key), 0, 0);
    dispatchKeyUp(static_cast<unsigned char>(key), 0, 0);
  }
}

void padGameEvent(const PadEvent& event) {
  if (!event.pressed) return;
  const PadBoard driven = padBoard(playSession(), event.pad);
  if (driven.board < 0) return;
  switch (event.action) {
    case PAD_PAUSE:
      if (event.repeat) return;
      glutSetWindow(gameState.mainWindow);
      togglePause();
      noteInputEvent();
      return;
    case PAD_END_GAME:
      strokeKey('q');
      return;
    default:
      break;
  }
  const int action = PAD_ACTION_ROWS[event.action].keyAction;
  if (action < 0 || action >= KEY_SET_ROWS[driven.set].actions) return;
  const int key = gameState.keys.keys[driven.set][action];
  if (key != KEY_NONE) strokeKey(key);
}

// Every board played on this machine: no peer's board goes on regardless.
bool playedHere(const PlaySession& session) {
  for (int who = 0; who < session.boards; ++who)
    if (!drivenByKeys(session.board[who]) && session.board[who].driver != DRIVEN_BY_THE_COMPUTER)
      return false;
  return true;
}

// A pad gone from a game that it alone played pauses it (one player, or one against the
// computer); a network game is not the pad's to pause.
void padGone(int pad) {
  const PlaySession& session = playSession();
  if (gameState.screen == SCREEN_PLAY && gameState.match.running == 1 && playedHere(session) &&
      boardsDrivenByKeys(session) == 1 && padBoard(session, pad).board >= 0) {
    glutSetWindow(gameState.mainWindow);
    togglePause();
  }
  noteInputEvent();
}

bool isMenuAction(PadAction action) { return action >= PAD_MENU_UP && action <= PAD_MENU_BACK; }

}  // namespace

bool startPads() {
  useScreenDrawer(drawScreenForPads);
  usePadBindings(&gameState.padBindings);
  return startPadTimer(padModeNow, handPadEvent);
}

// A cell of the keys screen waiting for its key takes a pad's control as in a game: every
// control then gives an event, and one held as the wait began acts only once let go.
PadMode padModeNow() {
  const bool binding = gameState.screen == SCREEN_KEY_BINDINGS && keyBindingsCursor.waiting;
  return gameState.screen == SCREEN_PLAY || binding ? PAD_IN_GAME : PAD_IN_MENU;
}

PadBoard padBoard(const PlaySession& session, int pad) {
  const int keyed = boardsDrivenByKeys(session);
  int ordinal = 0;
  for (int who = 0; who < session.boards; ++who) {
    if (!drivenByKeys(session.board[who])) continue;
    if (++ordinal == pad)
      return {who, keyed > 1 ? static_cast<KeySet>(KEYS_MATCH_ONE + ordinal - 1) : KEYS_GAME};
  }
  return {-1, KEYS_GAME};
}

void handPadEvent(const PadEvent& event) {
  switch (event.action) {
    case PAD_CONNECTED:
      noteInputEvent();  // the highlight shows
      return;
    case PAD_DISCONNECTED:
      padGone(event.pad);
      return;
    default:
      break;
  }
  if (gameState.screen == SCREEN_KEY_BINDINGS && keyBindingsCursor.waiting) {
    if (event.pressed && !event.repeat && !isMenuAction(event.action)) {
      takePadControl(event.control);
      saveChangedSettings();
      noteInputEvent();
    }
    return;
  }
  // An event polled in a game may come after the screen changed in the same poll: a menu's
  // action acts only in a menu and a game's only in a game. Start is both's.
  if (gameState.screen == SCREEN_PLAY) {
    if (!isMenuAction(event.action)) padGameEvent(event);
  } else if (isMenuAction(event.action) || event.action == PAD_PAUSE) {
    padMenuEvent(event);
  }
}
