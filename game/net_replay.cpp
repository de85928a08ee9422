// The replay of a network game: built from the session, played back through the board log.
#include "game/net_replay.h"

#include <cstdio>

namespace {

// Packs a counted session into a Replay, and plays a Replay back by merging its two logs by time.
// Playback starts with startNetReplay; then nextNetReplayBoard picks a log and playNetReplayEntry
// applies its next entry. NetReplayPlay holds both boards and a position in each log.
bool boardPlaying(const NetBoard& board) {
  return board.match.running == 1 && board.play.ended[0] == END_NONE;
}

// The name each side gives itself in its hello.
const char* ownHelloName(const NetSession& session) {
  return session.role == SESSION_HOST ? "Host" : "Guest";
}

}  // namespace

Replay netGameReplay(const NetSession& session, std::int64_t startTime) {
  Replay replay;
  ReplayHeader& h = replay.header;
  h.fingerprint = rulesFingerprint();
  h.startTime = startTime;
  h.mode = REPLAY_NETWORK;
  h.settings = session.settings;
  h.seed = session.seed;
  h.gameNumber = session.gameNumber;
  h.boards = VERSUS_PLAYERS;
  const int own = sessionOwnIndex(session);
  for (int who = 0; who < VERSUS_PLAYERS; ++who) {
    ReplayPlayer& p = h.players[who];
    const NetBoard& board = sessionBoard(session, who);
    p.character = board.player.character;
    std::snprintf(p.name, sizeof p.name, "%s",
                  who == own ? ownHelloName(session) : session.peer.name);
    p.score = board.player.board.score;
    // The session has counted the game by now: the match before it is what remains.
    p.winsBefore = session.wins[who] - (session.lastResult == who ? 1 : 0);
    // The total already includes this game: 500 with a score of 120 gives 380 before it.
    p.totalBefore = session.totals[who] - p.score;
  }
  replay.logs[own] = session.ownLog.entries;
  replay.logs[1 - own] = session.mirrorEntries;
  return replay;
}

void startNetReplay(NetReplayPlay& play, const Replay& replay) {
  play = NetReplayPlay{};
  for (int who = 0; who < VERSUS_PLAYERS; ++who)
    startNetBoard(play.boards[who], replay.header.settings, replay.header.seed,
                  replay.header.players[who].character);
}

// Compares only the next entry of each log, so each board keeps its own order. A tie goes to board
// 0: times 100, 300 and 100, 200 play as boards 0, 1, 1, 0.
int nextNetReplayBoard(const Replay& replay, const NetReplayPlay& play) {
  int best = -1;
  for (int who = 0; who < VERSUS_PLAYERS; ++who) {
    if (play.next[who] >= replay.logs[who].size()) continue;
    if (best < 0 ||
        replay.logs[who][play.next[who]].timeMs < replay.logs[best][play.next[best]].timeMs)
      best = who;
  }
  return best;
}

bool playNetReplayEntry(const Replay& replay, NetReplayPlay& play, int who, LogStep* step) {
  if (who < 0 || who >= VERSUS_PLAYERS || play.next[who] >= replay.logs[who].size()) return false;
  // The position moves on even when the entry fails to apply, so a second call would not retry it.
  return applyLogEntry(play.boards[who], replay.logs[who][play.next[who]++], step);
}

bool netReplayOver(const NetReplayPlay& play) {
  return !boardPlaying(play.boards[0]) && !boardPlaying(play.boards[1]);
}

bool playNetReplayThrough(const Replay& replay, NetReplayPlay& play) {
  startNetReplay(play, replay);
  for (int who; (who = nextNetReplayBoard(replay, play)) >= 0;)
    if (!playNetReplayEntry(replay, play, who, nullptr)) return false;
  // Logs that run out while a board still plays count as a failure too.
  return netReplayOver(play);
}
