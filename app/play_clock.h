// The milliseconds that a match's held keys and the computer's timer go by: GLUT's elapsed
// time, unless a driver that replays a session exactly sets a clock of its own.
#pragma once

int playClockMs();
// A null clock puts GLUT's elapsed time back.
void setPlayClock(int (*clock)());
