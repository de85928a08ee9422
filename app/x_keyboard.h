// What the X server says of the keyboard, asked over the game's own connection: which keys are
// down, and whether keys typed now reach the main window. A key's release can go elsewhere (to
// another window that took the focus, to the pop-up menu, to a panel under the pointer) and
// the game then never hears it; the server's own state is what a held key is checked against.
#pragma once

// Takes the current window, the main window just created, as the one asked about.
void watchKeyboardOfCurrentWindow();

// A key as GLUT names what it types: a printable character, or a GLUT_KEY_ special key (with
// character 0).
struct TypedKey {
  unsigned char character;
  int special;
};

// The keys the server has down now, each by what it types unshifted and shifted (a letter key
// by both cases, a keypad key by its arrow or page name too); at most `max` of them. Returns -1
// when there is no window to ask about.
int keysDownNow(TypedKey* keys, int max);

// Whether keys typed now go to the main window or a window inside it: the focus is there, or
// the focus is on the root, follows the pointer or is on a window around the main window (a
// window manager's frame) and the pointer is inside it. True when there is no window to ask
// about.
bool mainWindowHasKeyboard();
