// Which windows draw at a frame step. A window presents a frame only when what it shows may have
// changed since its last one: an input event came, the game's records changed (a fall, a second
// of the clock, a held key's repeat, a computer's move, the end a step found), the window is
// new, or its picture moves by time (the character's turn, the weather's effects, a strike's
// flash), and once more when it stops moving. A redisplay GLUT posts itself (an expose) draws as
// always.
#pragma once

// An input event came (a key down or up, a special key, the pop-up menu, a reshape, a change of
// visibility, the pointer entering or leaving): every window draws at the next frame step.
void noteInputEvent();

// A window changed size: every window draws at each frame step for a short while, since the
// server resizes the panels placed from a reshape later, and a frame drawn between its resize and
// the reshape that tells GLUT of it keeps the old viewport (an undrawn edge where a panel grew).
void noteReshape();

// What tells whether the main window's picture moves by time (start-up hands it the present
// screen's answer), and that answer now (false while none is given).
void useMainWindowMotion(bool (*moves)());
bool mainWindowMoves();

// The frame step's requests: a redisplay for the main window and for each player's panel that
// needs a frame; in the uncapped mode of the benchmarks, for every one of them.
void askForNeededFrames();
