// The rules of a game of one or more boards: one clock step, one fall step, one command entry
// and one end check for any number of boards. A one-player game is one board; a match is two,
// with a shared clock and weather, the attack of a filled level and each board's own end. What
// differs between them (the console texts, where the weather is drawn from) is data.
#pragma once

#include <cstdint>

#include "board/draws.h"
#include "game/commands.h"
#include "game/player.h"
#include "game/rules.h"

// The most boards a game has.
constexpr int MAX_BOARDS = 2;

// How the console lines of a game name a player: at the start of a line, and as the owner of
// a piece in the middle of one.
struct PlayerName {
  const char* name;        // "Player 1"
  const char* possessive;  // "Player 1's"
};
// The two players of a match at one keyboard.
extern const PlayerName MATCH_NAMES[MAX_BOARDS];

// What a kind of game does differently with the same rules.
struct PlayRules {
  // false: the rules print nothing (a game played with no window).
  bool console;
  // A board's end line names its player ("\nPlayer 1" before the reason's line); false: the
  // reason's line alone.
  bool namedEndLines;
  // The clock's line at time up.
  const char* timeUpLine;
  // Each board that time up stops prints its end line after the clock's.
  bool timeUpEndLines;
  // Only slides, turns and drops go through the rules: the cameras are the players' own.
  bool pieceCommandsOnly;
};
// The one-player game: "time up" is finished by the end line "\ntime up\n" on the next line.
extern const PlayRules ONE_PLAYER_RULES;
extern const PlayRules MATCH_RULES;
// The one-board game with no window: the one-player rules, silent.
extern const PlayRules HEADLESS_RULES;

struct PlayRecord;

// Stored values: the one-player game's; a match starts its own (startVersus).
struct Play {
  const PlayRules* rules = &ONE_PLAYER_RULES;
  int boards = 1;
  // Who plays each board, for the console lines (named end lines and attacks).
  const PlayerName* names = MATCH_NAMES;
  // The seed of the game being played: a fresh one each match game, shown in the dump.
  std::uint64_t seed = 0;
  // The shared weather's draws: seeded in a match; unseeded (the program's generator) in a
  // one-player game.
  DrawStream weatherDraws;
  // 1 sends a cross for a filled level, -1 does not.
  int attacks = 1;
  // Why each board stopped (END_NONE while it plays on); a stopped board is frozen.
  EndReason ended[MAX_BOARDS] = {END_NONE, END_NONE};
  // The attack pieces each board has been sent this game, for its panel.
  int attacksReceived[MAX_BOARDS] = {};
  // Each board's last lightning strike this game, for its view to show for a moment: the
  // strikes it has had, the piece the last one knocked out (-1 when it spared its target) and
  // when it came in the program's elapsed milliseconds (the clock's timer stamps it; the rules
  // keep no time).
  int strikes[MAX_BOARDS] = {};
  int struckPiece[MAX_BOARDS] = {-1, -1};
  int strikeMs[MAX_BOARDS] = {};
  // The board whose player gave this game up (against the computer, "q" or the menu's "Exit"),
  // -1 while nobody has.
  int gaveUp = -1;
  // A match so far: games won, the scores added up, games played.
  int wins[MAX_BOARDS] = {};
  int totals[MAX_BOARDS] = {};
  int gamesPlayed = 0;
  // Not owned; when set, every clock second, fall and piece command the rules take, and every
  // landing's hash, goes into it (startPlayRecord).
  PlayRecord* record = nullptr;
};

// A new play of `boards` boards under `rules`: nothing won, nothing ended. `attacks` is the
// setting of that name (a single board is never attacked); `names` names the players in the
// console lines.
void startPlay(Play& play, const PlayRules& rules, int boards, int attacks,
               const PlayerName* names);
// A fresh game's records: nothing ended, no attacks, no strikes, nobody gave up. The players'
// active pieces are marked on their grids, as every step leaves them.
void newPlayGame(Play& play, Player players[]);

// What a step did to the end of the game: the boards that stopped in it and whether the game
// is over (every board stopped, running -1).
struct EndReport {
  bool stopped[MAX_BOARDS] = {};
  bool over = false;
};
struct PlayClockReport {
  ClockOutcome outcome = CLOCK_WAITS;
  bool struck[MAX_BOARDS] = {};  // the boards lightning struck
  EndReport end;
};
struct PlayFallReport {
  FallReport fall;
  EndReport end;
};
struct PlayCommandReport {
  CommandReport command;
  EndReport end;
};

// The end checks of every step. Each board still playing has its active piece marked on its
// grid and stops at the first of its own end conditions (all pieces used, the top rows met, no
// room for the next piece) with its end line; when every board has stopped the game is over.
//
// The checks run after every step, never in between: a piece that comes down into the top rows
// one level at a time (a fall tick, a drop key) ends the game at the step that brings it there,
// while it is still falling, and that piece's landing never comes and never scores. A drop to
// the landing takes the piece through the top rows within one step: it lands and scores its 10
// points, and the end check after the step finds the top rows met. Frames play no part, so this
// holds at every frame rate.
EndReport playEndChecks(Play& play, Match& match, Player players[]);

// One second of the shared clock: time up stops every board still playing and ends the game;
// the weather changes when it is due on any board, and lightning strikes (playStrike). A
// paused game waits. The caller has checked that the tick belongs to the game on the screen.
PlayClockReport playClockStep(Play& play, Match& match, Player players[], int weatherOn);

// A lightning strike with its console line: each board still playing has its top piece
// knocked out when it has landed and is still in play; then the next weather is drawn and the
// end checks run. `struck`, when given, tells which boards it hit.
EndReport playStrike(Play& play, Match& match, Player players[], bool struck[] = nullptr);

// One fall tick of board `who` (nothing once that board has stopped or the game is paused):
// a push in the wind, a drop step, the attack of a filled level, the end checks.
PlayFallReport playFallStep(Play& play, Match& match, Player players[], int who);

// A command of board `who`'s player (nothing once that board has stopped or the game is
// paused); a slide, turn or drop is followed by the attack of a filled level and the end
// checks. Under pieceCommandsOnly only slides, turns and drops act. CMD_DUMP and CMD_QUIT are
// the caller's.
PlayCommandReport playCommand(Play& play, Match& match, Player players[], int who, Command command);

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

// True when the piece that just landed (the one before the active piece) completed a level:
// some level is full with it and was not without it.
bool landingFilledALevel(const Board& board);
// The attack of a filled level arriving on board `to`: its next waiting piece becomes the attack
// piece of its stones. False (nothing changed) once that board has stopped or has no next piece.
// A match sends it within the step of the landing; a network game's receiver logs it.
bool receiveAttack(Play& play, Player players[], int to);
