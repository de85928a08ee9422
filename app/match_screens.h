// The match of two players at one keyboard on the play screen: its start from the second
// character choice, its keys and timers, and the end of each game of the best of three.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/play_screen.h"
#include "app/timers.h"
#include "game/commands.h"
#include "game/match_timers.h"
#include "game/rules.h"
#include "render/draw.h"

// The seed of the next match game: a fresh one from the program's clock and a counter, unless a
// test has set one with setNextMatchSeed (used once).
std::uint64_t nextMatchSeed();
void setNextMatchSeed(std::uint64_t seed);

// A falling piece in a half is drawn no higher than level 14, so that each new piece is seen,
// and steered, from the moment it enters (the easier difficulties' pieces enter at 17 and 19);
// seeing all 19 levels would shrink both boards by a quarter.
constexpr int MATCH_HIGHEST_LEVEL = 14;

// Two players at one keyboard, a best of three.
extern const PlaySession TWO_PLAYER_MATCH;

// A new match of `session` (no wins, no totals) and its first game; run with the main window
// current.
void startMatch(const PlaySession& session);
// The next game of the match: a fresh seed, both boards dealt, the panels, the timers.
void startMatchGame();
// A piece command of player `who` through the match, heard on that player's side; the game
// ends when the command says it is over.
void matchCommand(int who, Command command);
// The game is over (both boards stopped, time up or "q"): recorded, panels gone, the end screen.
void endMatchGame();

// The timers of a match game: each board heard on its side, the end of the match's game.
extern const PlayTimers MATCH_TIMERS;

// The timers of a new match game: a new game number, the clock, each board's fall, the held
// keys.
void startMatchTimers();

// Each board's wind heard while the match's wind blows, the game runs and the board plays on.
void followMatchWind();

// Lets go of every held key: the next repeat comes only from a new press.
void letGoOfMatchKeys();

// Gives every held slide and drop the repeats that fell due by `nowMs` (the play clock)
// since the held keys were last advanced; the held-key timer calls it with the time it comes.
void advanceMatchKeys(int nowMs);

// The release of a key in a match (a special key as KEY_SPECIAL plus GLUT's number): its held
// repeats stop.
void releaseMatchKeyOf(int key);

// Why a board stopped, as the end screen says it ("reached the top", ...).
const char* matchEndReasonText(EndReason reason);

// An end screen's lines, top to bottom, in the large font: the match's or the run's.
void drawMatchEndLines(const std::vector<std::string>& lines);
