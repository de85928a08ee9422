// The steps a game's rules were given, as they were given: each board's log of its falls and
// piece commands, the shared clock's seconds in the first board's log, a hash of the board
// after each landing, all numbered in one order across the boards. A replay gives the same
// steps to the same rules in that order and gets the same game.
#pragma once

#include <cstdint>
#include <vector>

#include "game/net_messages.h"
#include "game/play.h"

struct PlayRecord {
  // The next step's number: it runs across both boards, so their logs merge back into the
  // order the rules met them.
  std::uint32_t steps = 0;
  // Where the times come from (milliseconds of one clock; null: every entry at 0) and the
  // reading at the start, so that each entry's time is milliseconds into the game.
  int (*clockMs)() = nullptr;
  int startMs = 0;
  std::vector<LogEntry> logs[MAX_BOARDS];
  // A log outgrew what a replay file holds: the record can no longer replay its game.
  bool overflowed = false;
};

// Empties `record` and has `play`'s steps go into it from now on (until stopPlayRecord).
void startPlayRecord(PlayRecord& record, Play& play, int (*clockMs)());
void stopPlayRecord(Play& play);

// Appends an entry of `kind` to board `who`'s log with the next step number and the time now.
// The rules note their own steps; the screens note the dump and a game given up.
void notePlayEntry(PlayRecord& record, int who, LogEntry entry);
void notePlayStep(Play& play, int who, LogKind kind);

// FNV-1a over the board's fields one by one: the grid, every piece's place and the figures.
std::uint64_t playBoardHash(const Board& board);
