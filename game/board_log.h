// The log of one board of a network game: every step applied to it, in order, as LogEntry
// values, and the replay of such a log into a mirror of that board through the same rules.
// The owner records each step as it plays it; the other machine applies the entries one by one
// to its mirror and compares the mirror's hash with the owner's after every landing, so nothing
// the owner claims is taken on trust.
#pragma once

#include <cstdint>
#include <vector>

#include "game/net_messages.h"
#include "game/play.h"

// One board with the records its rules run on: a play of one board (silent: the session's
// caller tells the player what happened) and the match record of its running flag and the
// weather it plays in. The owner's board and its mirror start alike (startNetBoard).
struct NetBoard {
  Player player;
  Play play;
  Match match;
  std::uint32_t steps = 0;   // entries recorded or replayed
  std::uint32_t lastMs = 0;  // the time of the last entry
  int falls = 0;             // fall steps among them
  int filledLevels = 0;      // landings that filled a level (each sends an attack)
  // The replay's order: after a landing its hash comes next, after a step that ended the
  // board its end comes next.
  bool hashDue = false;
  EndReason endDue = END_NONE;
};

struct BoardLog {
  std::vector<LogEntry> entries;
};

// What a recorded or replayed step did, for the session.
struct LogStep {
  bool applied = false;      // the board was playing and took the step
  bool filledLevel = false;  // a landing filled a level
  bool ended = false;        // the step stopped the board
};

// The rules of a network game's board: silent, piece commands only.
extern const PlayRules NET_BOARD_RULES;

// A board of a game from `seed`, dealt as a local match deals its boards (newVersusGame): the
// same shapes on both boards of the match, the board's own draws and weather stream seeded alike.
void startNetBoard(NetBoard& board, const NetSettings& settings, std::uint64_t seed, int character);

// FNV-1a over the board's fields one by one (never over a record's bytes, whose padding is not
// the rules'): the grid, every piece's place, the figures, the draws' state, how it ended, its
// attacks and strikes and the weather it plays in. The falling piece is marked on the grid, as
// every step leaves it.
std::uint64_t boardHash(const NetBoard& board);

// The owner's steps: each applies one step to a playing board through the play's rules and
// appends its entry, then the landing's hash and the board's end when the step brought them.
// A stopped board takes nothing (applied false, nothing appended).
LogStep logFall(NetBoard& board, BoardLog& log, std::uint32_t timeMs);
LogStep logCommand(NetBoard& board, BoardLog& log, Command command, std::uint32_t timeMs);
LogStep logStrike(NetBoard& board, BoardLog& log, std::uint32_t timeMs);
LogStep logAttack(NetBoard& board, BoardLog& log, std::uint32_t timeMs);
LogStep logWeather(NetBoard& board, BoardLog& log, Weather weather, std::uint32_t timeMs);
LogStep logTimeUp(NetBoard& board, BoardLog& log, std::uint32_t timeMs);

// Applies the next entry of a board's log to its mirror through the same rules. False when the
// entry does not follow (its step number, its time going back, a hash or an end out of turn) or
// does not match what the rules did (a hash, a strike's piece or an end differing); the mirror
// is then no longer its owner's and the game is void. `step` tells what the entry did.
bool applyLogEntry(NetBoard& mirror, const LogEntry& entry, LogStep* step = nullptr);

// The hash of replaying a fixed built-in log (a short scripted game from a fixed seed): two
// machines whose rules differ anywhere the log reaches differ here.
std::uint64_t rulesFingerprint();
