// Frame pacing: the windows of the program redraw from one GLUT timer at the display's refresh
// rate (vertical sync asked for where GLX offers swap control), each only when its picture may
// have changed (window_frames.h), and what moves on screen moves by the time that passed, not by
// the number of frames drawn.
#pragma once

// The refresh rate assumed when the display's cannot be read.
constexpr int DEFAULT_REFRESH_HZ = 60;
// The character on the selection screen turns this fast, one degree per frame at 60 frames a
// second.
constexpr double CHARACTER_SPIN_DEGREES_PER_SECOND = 60.0;

// With the main window current: asks for vertical sync in it and arms the frame timer.
void startFramePacing();
// Asks for vertical sync (swap interval 1, none in the uncapped mode) in the current window;
// each window with a context of its own asks once, when it is created.
void requestSwapControl();
// Stops the frame timer (its next tick does nothing); startFramePacing arms it again.
void stopFramePacing();
// The frame step the timer calls (start-up hands it the shell's); none: the timer only re-arms.
void useFrameStep(void (*step)());
// The frame timer's callback: one frame step and the next timer.
void frameTick(int value);
// The frames a second the timer aims at (the refresh rate read at start, or the default).
int framesPerSecond();
// For the benchmarks: no vertical sync and a frame timer of 0 ms, so that every window redraws
// as fast as it can. Call before startFramePacing.
void setUncappedFrames();
bool framesUncapped();

// The clock that animations read, in seconds; a test or a scripted session sets its own.
// Setting a clock takes its present reading as the time of the last frame.
using AnimationClock = double (*)();
// The program's clock: a steady one, in seconds.
double monotonicSeconds();
void setAnimationClock(AnimationClock clock);
// Seconds since the previous call (0 at the first after the clock was set).
double secondsSinceLastFrame();
