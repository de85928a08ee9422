// The match of two players at one keyboard: its start from the second character choice, the
// split main window with a board per player, the match's panels, keys and timers, and the end
// of each game of the best of three.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/screen_table.h"
#include "app/weather_view.h"
#include "game/commands.h"
#include "game/match_timers.h"
#include "game/rules.h"
#include "render/draw.h"

// The seed of the next match game: a fresh one from the program's clock and a counter, unless a
// test has set one with setNextMatchSeed (used once).
std::uint64_t nextMatchSeed();
void setNextMatchSeed(std::uint64_t seed);

// What the two boards are played as: one row per way to play them.
struct MatchSession {
  int playerMode;           // the player mode it is played in
  const PlayerName* names;  // how the console lines name the players
  // Called as each game starts (match game `game`: its boards, screen, panels and timers set)
  // and as each ends (after the match recorded it); null: nothing more.
  void (*gameStarts)(int game);
  void (*gameEnds)();
  // A key in a game (a special key comes as KEY_SPECIAL plus GLUT's number).
  void (*keys)(int key);
  // The pop-up menu's "Exit": the game ends on the players' behalf.
  void (*giveUp)();
  // Whether board 0 is seen through its player's own camera (else the match's fixed one).
  bool ownCameraForBoardOne;
  // How held keys act in a game.
  HeldKeys held;
  // The end screen: its lines, top to bottom, and its keys.
  std::vector<std::string> (*endLines)();
  void (*endKeys)(unsigned char key);
};
// Two players at one keyboard, a best of three.
extern const MatchSession TWO_PLAYER_MATCH;

// A new match of `session` (no wins, no totals) and its first game; run with the main window
// current.
void startMatch(const MatchSession& session);
// The next game of the match: a fresh seed, both boards dealt, the panels, the timers.
void startMatchGame();
// The number of the match game being played; each game's timers carry it.
int matchGameNumber();
// The pop-up menu's "Exit" in a match: the session's way of ending the game.
void giveUpMatchGame();
// A piece command of player `who` through the match, heard on that player's side; the game
// ends when the command says it is over.
void matchCommand(int who, Command command);
// The game is over (both boards stopped, time up or "q"): recorded, panels gone, the end screen.
void endMatchGame();
// The pop-up menu's "New Game" in a match: the game starts afresh, unrecorded.
void restartMatchGame();
// The panels of the other layout after the pop-up menu changed the display mode.
void replaceMatchPanels();

// When the match's clock and each board's fall next fall due, in GLUT's elapsed time (the
// computers' look: now), for a board played to its end at once.
MatchTimers matchTimersDue();

// The match's clock tick, as GLUT's timer hands it over with the number of its game (a tick
// of an earlier game does nothing).
void matchClockTick(int game);

// The clock and fall ticks end a board, and the game, when their step says so.
// Player `who`'s fall tick, as GLUT's timer hands it over: `packed` is the match game's number
// times VERSUS_PLAYERS plus `who` (a tick of an earlier game does nothing).
void matchFallTick(int packed);

// Each board's wind heard while the match's wind blows, the game runs and the board plays on.
void followMatchWind();

// Lets go of every held key: the next repeat comes only from a new press.
void letGoOfMatchKeys();

// Gives every held slide and drop the repeats that fell due by `nowMs` (the play clock)
// since the held keys were last advanced; the held-key timer calls it with the time it comes.
void advanceMatchKeys(int nowMs);

// The weather player `who`'s view shows at `nowMs`: the match's, with that board's own strike.
WeatherLook matchWeatherLook(int who, int nowMs);

void drawMatchView();
// The match screen's part of a resize: the panels follow the window (the views set their own
// projections per frame).
void reshapeMatchView(int width, int height);
// Whether a board's weather moves by time while the game runs.
bool matchViewMoves();
// How held keys act in the session being played.
HeldKeys matchHeldKeys();
void matchKeys(unsigned char key, int x, int y);
void matchKeyUp(unsigned char key, int x, int y);
// GLUT's special keys, as glutSpecialFunc and glutSpecialUpFunc hand them over.
void matchSpecialKeys(int key, int x, int y);
void matchSpecialKeyUp(int key, int x, int y);

// Why a board stopped, as the end screen says it ("reached the top", ...).
const char* matchEndReasonText(EndReason reason);

void drawMatchEndScreen();
void matchEndKeys(unsigned char key, int x, int y);

// The viewport of player `who`'s board in a main window of width x height: the left or right
// half.
PixelRect matchViewport(int who, int width, int height);

// The camera of a half: fixed for both players of a match, where the human's camera starts (and
// "5" takes it back) against the computer.
Camera matchCamera();
