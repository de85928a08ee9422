// The one-player run on the play screen: a run of rounds with rising targets, each game one
// board with the one-player keys and camera, its end screen continuing to the next round or
// closing the run.
#pragma once

#include <string>
#include <vector>

#include "app/play_screen.h"
#include "app/timers.h"

extern const PlaySession ONE_PLAYER_RUN;
// The timers of a one-player game: its one board heard in the middle, a strike among the
// clock's sounds, the game's end by endGame.
extern const PlayTimers ONE_BOARD_TIMERS;

// The character screen's "s": the camera reset, round 0, the first game.
void startRun();
// Turning the shell into a game and back. Run with the main window current; both leave it
// current (the change of screen does).
void startGame();
// The same on `row`: the one-player run's row, or a replay's made from it.
void startGameOn(const PlaySession& row);
// Deals 90 fresh pieces and resets the values of a game. Leaves startLevel, running, the
// screen, the camera, the panels, the timers and the run alone.
void newGame();
void endGame();

// A key of the game (a special key as KEY_SPECIAL plus GLUT's number): a command for player
// one through the keys in force and the play's rules, which say when it ends the game; the dump
// and quitting concern the whole game and are answered here. Ignored while `running` is -1.
void oneBoardKey(int key);

// The end screen's reason line ("" when the game ran out of pieces or was ended from the
// pop-up menu) and its result line, for the game that just ended.
const char* endReasonLine();
const char* endResultLine();

// What the end screen draws now, in drawing order, numbers formatted and placed in the gaps
// of their labels for the current viewport.
struct PlacedText {
  float x;
  float y;
  std::string text;
};
std::vector<PlacedText> endScreenTexts();
