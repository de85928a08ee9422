// What the golden sessions share: the real window opened by the one start-up routine, the
// script's own clocks, keys and pop-up choices sent through the real handlers with a frame of
// the main window after each, screenshots of chosen frames, and for the two-board sessions the
// match's timers run on the script's clock and a steady hand that plays a board well.
//
// No GLUT events are pumped while a game runs: the clock, fall and computer ticks are the
// script's own calls of the timers' callbacks and the held keys' repeats its calls of the
// repeat schedule, at fixed times of the script's clock, so a session replays exactly.
#pragma once

#include "game/commands.h"
#include "game/computer.h"

// The sessions' window: small pictures (the one-player panels are a quarter of it wide).
constexpr int WINDOW_SIZE = 400;
// Full screen is the screen's size: the recorded pictures are of this one.
constexpr int SCREEN_WIDTH = 1280;
constexpr int SCREEN_HEIGHT = 1024;

// Opens the game in a window of the sessions' size with the script's clocks. OUT_DIR, the only
// argument, is where the screenshots go; a wrong command line stops with status 2.
void openSession(int argc, char** argv, const char* name);
// The characters and pieces released, as the program does when it closes.
void closeSession();

// Stops the session with status 2 and a line on stderr (a session that can no longer show what
// it is meant to show, or a game that does not end).
[[noreturn]] void sessionFault(const char* what);

// A line of the transcript: "-- golden: what".
void note(const char* what);
// One frame of the main window, 40 ms of the script's clock later.
void frame();
// Keys and the pop-up menu, each followed by a frame; `press` and the key-ups are the bare
// event, for events that come together before one frame.
void press(unsigned char k);
void key(unsigned char k);
void keys(const char* ks);
void keyUp(unsigned char k);
void specialKey(int k);
void specialKeyUp(int k);
// The pop-up menu's entry of that text, chosen.
void menu(const char* entry);
// The character screen's figure turned by `frames` frames at 60 a second.
void spinCharacter(int frames);
// The frames of the one-player game's panels.
void panelFrames();
// A frame, captured: the main window, and in a game or a match each of its panels after a frame
// of its own (NAME_score, NAME_score1, NAME_character2, ...).
void shot(const char* name);

// The script's clock, in milliseconds: what the weather, the held keys and the computer read.
int sessionMs();

// The main window resized (full screen, back to a window, a new size) the way the window system
// does it: GLUT's loop runs, paused, until the reshape has come. Every timer that fires then
// finds the game paused and does nothing.
// `entry` is the pop-up entry that asks for it, or null for a resize to width x height.
void pausedResize(const char* entry, int width, int height);

// The match's timers on the script's clock: a clock tick every second, each board's fall tick
// at its interval, the held keys' repeats at every step and, against the computer, the
// computer's tick at every step (it keeps its own pace). A new match game starts the schedule
// afresh.
void matchTimers(bool computer);
// Notes each board's landings since the last call (after the round's steps, whose end checks
// may have ended the game: an end line of this round comes before its landings' notes).
void noteMatchBoards();
// The two scores, the time left and the games won, at the end of a match game.
void matchGameOver();

// A hand that plays a board well: the computer's planner choosing, at its level's pace, the
// commands the script then sends as the player's keys. Where a landing of the piece completes
// a level it takes that one (the first in the planner's order), so that it sends attacks.
struct SteadyHand {
  ComputerState cpu;
  int lookedAt = -1;  // the piece whose landings it has looked through
};
// `weights` replaces the computer's own (null keeps them).
void startHand(SteadyHand& hand, ComputerLevel level, const PlanWeights* weights);
// The command for player `who`'s board now (CMD_NONE while it thinks or waits); after sending
// it, call handDone.
Command handCommand(SteadyHand& hand, int who);
void handDone(SteadyHand& hand, int who);
// The key that gives `command`: player one's letter in a match, or the one-player key for a
// camera turned `turnSteps` (the human against the computer).
unsigned char playerOneKeyFor(Command command);
unsigned char gameKeyFor(Command command, int turnSteps);
