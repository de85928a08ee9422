// A match of two boards side by side: both are dealt the same shapes from the match's seed,
// their wind pushes and ice skids come from streams seeded alike, the clock and the weather are
// shared, a landing that fills a level sends the opponent a cross, each board ends on its own,
// and a best of three games decides the match.
#pragma once

#include <cstdint>

#include "board/draws.h"
#include "game/commands.h"
#include "game/player.h"
#include "game/rules.h"

constexpr int VERSUS_PLAYERS = 2;
// Games a player must win to take the match.
constexpr int VERSUS_WINS_NEEDED = 2;

enum VersusResult { RESULT_PLAYER_ONE, RESULT_PLAYER_TWO, RESULT_DRAW };

// How the console lines of a match name a player: at the start of a line, and as the owner of
// a piece in the middle of one.
struct PlayerName {
  const char* name;        // "Player 1"
  const char* possessive;  // "Player 1's"
};
// The two players of a match at one keyboard.
extern const PlayerName MATCH_NAMES[VERSUS_PLAYERS];

struct Versus {
  // Who plays each board, for the console lines.
  const PlayerName* names = MATCH_NAMES;
  // The seed of the game being played: a fresh one each game, shown in the dump.
  std::uint64_t seed = 0;
  // The shared weather's draws.
  DrawStream weatherDraws;
  // 1 sends a cross for a filled level, -1 does not.
  int attacks = 1;
  // Why each board stopped (END_NONE while it plays on); a stopped board is frozen.
  EndReason ended[VERSUS_PLAYERS] = {END_NONE, END_NONE};
  // The attack pieces each board has been sent this game, for its panel.
  int attacksReceived[VERSUS_PLAYERS] = {};
  // Each board's last lightning strike this game, for its view to show for a moment, as a
  // one-player game keeps it in its Match: the strikes it has had, the piece the last one
  // knocked out (-1 when it spared its target) and when it came (stamped by the clock's timer).
  int strikes[VERSUS_PLAYERS] = {};
  int struckPiece[VERSUS_PLAYERS] = {-1, -1};
  int strikeMs[VERSUS_PLAYERS] = {};
  // The board whose player gave this game up (against the computer, "q" or the menu's "Exit"),
  // -1 while nobody has.
  int gaveUp = -1;
  // The match so far: games won, the scores added up, games played.
  int wins[VERSUS_PLAYERS] = {};
  int totals[VERSUS_PLAYERS] = {};
  int gamesPlayed = 0;
};

// A new match: no wins, no totals. `attacks` is the setting of that name; `names` names the
// players in the console lines.
void startVersus(Versus& versus, int attacks, const PlayerName* names = MATCH_NAMES);

// A fresh game of the match from `seed`: both boards dealt the same shapes, their own draws
// seeded alike, the weather's stream seeded, the full time, sunny, nothing ended.
void newVersusGame(Versus& versus, Match& match, Player players[VERSUS_PLAYERS], int gameTime,
                   int difficulty, std::uint64_t seed);

// One second of the shared clock: time up ends every board still playing and the game; the
// weather changes when it is due on either board, and lightning strikes each board still
// playing (`struck`, when given, tells which boards it struck; a stopped board is spared). A
// paused game waits.
ClockOutcome versusClockStep(Versus& versus, Match& match, Player players[VERSUS_PLAYERS],
                             int weatherOn, bool struck[VERSUS_PLAYERS] = nullptr);

// One fall tick of player `who`'s board (nothing once that board has stopped): what the wind
// and the drop step did.
FallReport versusFallStep(Versus& versus, const Match& match, Player players[VERSUS_PLAYERS],
                          int who);

// A piece command of player `who` (a slide, a turn or a drop; the cameras are fixed in a match
// and every other command does nothing).
CommandReport versusCommand(Versus& versus, const Match& match, Player players[VERSUS_PLAYERS],
                            int who, Command command);

// Stops each board that meets its own end conditions, with a console line naming the player;
// when both have stopped the game is over (running -1). Returns true when the game is over.
bool versusEndChecks(Versus& versus, Match& match, const Player players[VERSUS_PLAYERS]);

// The winner of a game: the higher score; on equal scores the player whose tower did not reach
// the top rows; else a draw.
VersusResult versusWinner(const Board& one, const Board& two);

// Adds a finished game to the match: its winner's win and both scores.
VersusResult recordVersusGame(Versus& versus, const Player players[VERSUS_PLAYERS]);

// The console line of a finished game's two scores.
void printVersusScores(const Versus& versus, const Player players[VERSUS_PLAYERS]);

// The player who has won the match (0 or 1), or -1 while it goes on.
int versusChampion(const Versus& versus);

// The order in which the two totals enter the high-score table: the higher first (player one
// first on equal totals).
void entryOrder(const Versus& versus, int order[VERSUS_PLAYERS]);

// The "i" dump of a match: the seed, then each player's board and figures and the falling
// piece's cell.
void printVersusDump(const Versus& versus, const Player players[VERSUS_PLAYERS],
                     const Match& match);

// The piece a filled level sends to the opponent's board: the hardest shape to pack among the
// stones that board is dealt (the cross; without it, the T), with its name for the console
// and the panel's label for the count.
struct AttackPiece {
  StoneSet stones;
  ShapeKind kind;
  const char* article;  // "a cross"
  const char* label;    // "Crosses:"
};
const AttackPiece& attackPieceFor(StoneSet stones);

// The name of a player for the console and the screens: "Player 1" or "Player 2".
const char* playerName(int who);
