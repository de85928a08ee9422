// A network game as a replay: built from either machine's session once the game has finished
// (both boards in the host's numbering, each board's log as its owner recorded it), and played
// back into two boards through the same log steps the mirror took in the game, so that every
// landing's hash is checked again.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/board_log.h"
#include "game/net_session.h"
#include "game/replay_file.h"

// The replay of the game `session` has just finished (its end screen is up): REPLAY_NETWORK,
// the match's settings, the game's seed and number, both players in the host's numbering with
// their scores and the match before the game, logs[0] the host's board's log and logs[1] the
// guest's. Either machine builds the same replay, bar the start time.
Replay netGameReplay(const NetSession& session, std::int64_t startTime);

// Where a network replay stands: both boards, rebuilt from the game's seed, and the next entry
// of each log.
struct NetReplayPlay {
  NetBoard boards[VERSUS_PLAYERS];
  std::size_t next[VERSUS_PLAYERS] = {};
};

// Both boards dealt as the game dealt them, nothing applied yet.
void startNetReplay(NetReplayPlay& play, const Replay& replay);
// The board whose next entry comes first by its time; on equal times the host's board's, so
// the order never depends on anything but the file. -1 when both logs are played out.
int nextNetReplayBoard(const Replay& replay, const NetReplayPlay& play);
// Applies board `who`'s next entry (applyLogEntry) and moves on; false when the entry does not
// follow or does not match what the rules did: the file is not a game that was played.
bool playNetReplayEntry(const Replay& replay, NetReplayPlay& play, int who, LogStep* step);
// Both boards have stopped: the game is over.
bool netReplayOver(const NetReplayPlay& play);
// The whole replay played at once; false when an entry does not apply or the logs end before
// the game does.
bool playNetReplayThrough(const Replay& replay, NetReplayPlay& play);
