// The rules of one board: its weather draws, the lightning's strike on it, the fall step with
// the wind, and the conditions that end its game (game/play.h runs them for every board).
#pragma once

#include "board/falling.h"
#include "board/moves.h"
#include "game/player.h"

enum ClockOutcome { CLOCK_STOPS, CLOCK_WAITS, CLOCK_TICKS };

// True when the clock's second `timeLeft` brings a weather draw for a board: once six of its
// pieces have landed, on the multiples of 15 seconds.
bool weatherDue(const Board& board, int timeLeft);
// A weather draw (foggy to fair) from `stream`.
Weather drawWeather(DrawStream& stream);
// The strike on one board: its top piece knocked out when it has landed and is still in play.
// Returns the piece knocked out, or -1 when the strike spared its target.
int knockOutTopPiece(Board& board);

// What a fall tick did: whether the wind pushed the piece a cell, and the drop step.
struct FallReport {
  bool pushed = false;
  DropReport drop;
};

// One fall tick of a running game with an active piece: a push in the wind, then a drop step.
// The end checks are the play's (playFallStep).
FallReport fallStep(const Match& match, Player& player);
// The wind's push of the active piece, one cell in a direction drawn from the board's draws;
// the player keeps the direction for the view.
MoveOutcome pushInWind(Player& player);

// Marks the active piece on the grid, as every step does before the end checks.
void markActivePiece(Player& player);

enum EndReason { END_NONE, END_ALL_PIECES, END_TOP_ROWS, END_NO_ROOM, END_TIME_UP };

// The first end condition that holds, in this order: all pieces used, the top rows met, no
// room for the next piece, the time up.
EndReason endReason(const Board& board, int timeLeft);
// The console line of an end reason ("" for END_NONE).
const char* endLine(EndReason reason);
