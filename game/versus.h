// A match of two boards side by side on the play's rules: both are dealt the same shapes from
// the match's seed, their wind pushes and ice skids come from streams seeded alike, the weather
// is drawn from a seeded stream of its own, and a best of three games decides the match.
#pragma once

#include <cstdint>

#include "game/play.h"

constexpr int VERSUS_PLAYERS = 2;
static_assert(VERSUS_PLAYERS <= MAX_BOARDS, "a match's boards are the play's");
// Games a player must win to take the match.
constexpr int VERSUS_WINS_NEEDED = 2;

enum VersusResult { RESULT_PLAYER_ONE, RESULT_PLAYER_TWO, RESULT_DRAW };

// A new match of two boards under the match's rules: no wins, no totals. `attacks` is the
// setting of that name; `names` names the players in the console lines.
void startVersus(Play& play, int attacks, const PlayerName* names = MATCH_NAMES);

// A fresh game of the match from `seed`: both boards dealt the same shapes, their own draws
// seeded alike, the weather's stream seeded, the full time, sunny, nothing ended.
void newVersusGame(Play& play, Match& match, Player players[VERSUS_PLAYERS], int gameTime,
                   int difficulty, std::uint64_t seed);

// The winner of a game: the higher score; on equal scores the player whose tower did not reach
// the top rows; else a draw.
VersusResult versusWinner(const Board& one, const Board& two);

// Adds a finished game to the match: its winner's win and both scores.
VersusResult recordVersusGame(Play& play, const Player players[VERSUS_PLAYERS]);

// The console line of a finished game's two scores.
void printVersusScores(const Play& play, const Player players[VERSUS_PLAYERS]);

// The player who has won the match (0 or 1), or -1 while it goes on.
int versusChampion(const Play& play);

// The order in which the two totals enter the high-score table: the higher first (player one
// first on equal totals).
void entryOrder(const Play& play, int order[VERSUS_PLAYERS]);

// The "i" dump of a match: the seed, then each player's board and figures and the falling
// piece's cell.
void printVersusDump(const Play& play, const Player players[VERSUS_PLAYERS], const Match& match);

// The name of a player for the console and the screens: "Player 1" or "Player 2".
const char* playerName(int who);
