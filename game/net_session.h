// One side of a network match, host or guest, over a Transport: the hello (protocol and rules'
// fingerprint), the host's settings, each game's start from the host's seed, this side's board
// played here and sent as its log, the other side's log replayed into a mirror, the host's
// clock with its weather and strikes, best of three, and every way a match ends early (a lost
// link, a bye, a refused version, a void game). Polled without blocking on the caller's clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/board_log.h"
#include "game/computer.h"
#include "game/net_messages.h"
#include "game/transport.h"
#include "game/versus.h"

enum SessionRole { SESSION_HOST = 0, SESSION_GUEST = 1 };

enum SessionPhase {
  SESSION_HELLO,      // waiting for the link and the other side's hello
  SESSION_LOBBY,      // between games: each side says it is ready (sessionReady)
  SESSION_COUNTDOWN,  // a game starts at startMs
  SESSION_PLAYING,
  SESSION_OVER,  // the match is over: `outcome` says how, `message` what to show
};

enum SessionOutcome {
  OUTCOME_NONE,
  OUTCOME_CHAMPION,  // best of three decided it: `champion`
  OUTCOME_FORFEIT,   // the opponent left: this side won by forfeit
  OUTCOME_VOID,      // the game was void (`voidReason`): nothing is saved
  OUTCOME_REFUSED,   // the other side runs other rules, or nobody answered
  OUTCOME_LEFT,      // this side left
};

// The count-down from the host's start to the first step.
constexpr int SESSION_COUNTDOWN_MS = 3000;
// The board's own steps (falls, the clock's) wait at most this long to go out in one batch; a
// player's command takes whatever waits with it at once.
constexpr int SESSION_BATCH_MS = 40;
// What the checks allow for the link: the other board's falls may lag the time by this much,
// and an attack or a strike owed by its log may come this late (in its own time, and later
// again in ours).
constexpr int SESSION_STALL_SLACK_MS = 4000;
constexpr int SESSION_LATE_MS = 3000;
// During a game each side sends a heartbeat this often on the unreliable channel, so that the
// other knows it is there while its board sends nothing. The checks on this side's clock hold
// only while the other side has been heard within SESSION_HEARD_MS: a silent link is the
// transport's to report (TRANSPORT_LOST), not a stalled board.
constexpr int SESSION_HEARTBEAT_MS = 250;
constexpr int SESSION_HEARD_MS = 1500;

// A step the other board's log owes, by its time `dueMs`: an attack it was sent, and from the
// guest each of the host's strikes, weathers (`weather`, one a second, in order) and its time up.
struct SessionOwed {
  LogKind kind;
  int dueMs;
  Weather weather;
};

struct NetSession {
  SessionRole role = SESSION_HOST;
  Transport transport;
  NetSettings settings;  // the host's: the match's once the hellos are through
  int character = 0;
  NetHello peer;
  std::uint64_t baseSeed = 0;  // the host's: each game's seed follows from it
  bool computerPlays = false;
  ComputerState cpu;

  SessionPhase phase = SESSION_HELLO;
  SessionOutcome outcome = OUTCOME_NONE;
  ByeReason voidReason = BYE_LEFT;
  char message[96] = {};
  bool connected = false;
  bool localReady = false, peerReady = false;

  int gameNumber = 0;
  std::uint64_t seed = 0;
  int startMs = 0;  // the caller's time of the game's first millisecond
  NetBoard own, mirror;
  BoardLog ownLog;
  // The other board's entries as they were applied to the mirror: its log, for the replay.
  std::vector<LogEntry> mirrorEntries;
  size_t sentEntries = 0;
  int lastBatchMs = 0;
  int nextFallMs = 0, nextComputerMs = 0, nextClockMs = 0;
  int timeLeft = 0;
  Weather weather = WEATHER_SUNNY;
  DrawStream clockDraws;  // the host's weather draws
  std::vector<SessionOwed> owed;
  int lastHeardMs = 0;  // when anything last came from the other side
  int lastHeartbeatMs = 0;

  // The match in the host's numbering (0: the host's board, 1: the guest's).
  int wins[VERSUS_PLAYERS] = {};
  int totals[VERSUS_PLAYERS] = {};
  int gamesPlayed = 0;
  VersusResult lastResult = RESULT_DRAW;
  int champion = -1;
};

// The 32-bit value a join carries and a host accepts: this build's protocol and rules.
std::uint32_t sessionConnectValue();

// A host over its listening transport with the match's settings; `baseSeed` gives each game's.
void startHostSession(NetSession& session, Transport transport, const NetSettings& settings,
                      int character, std::uint64_t baseSeed, int nowMs);
// A guest over its joining transport; the settings come with the host's hello.
void startGuestSession(NetSession& session, Transport transport, int character, int nowMs);
// This side's board is played by the computer at `level` from the next game on.
void sessionPlayedByComputer(NetSession& session, ComputerLevel level);

// Everything due by `nowMs`: this board's timers (the fall, the computer, on the host the
// clock), what came from the other side, the checks, the batch going out. Never blocks.
void stepSession(NetSession& session, int nowMs);
// This side's player is ready for the next game ("s"); the host starts it once both are.
void sessionReady(NetSession& session, int nowMs);
// A command of this side's player (anything but a board command does nothing here).
void sessionCommand(NetSession& session, Command command, int nowMs);
// This side leaves: the other side wins by forfeit. Closes the transport.
void sessionLeave(NetSession& session);

// The index of this side's board in the host's numbering.
inline int sessionOwnIndex(const NetSession& session) {
  return session.role == SESSION_HOST ? 0 : 1;
}
// The board in the host's numbering: player 1 the host's, player 2 the guest's.
const NetBoard& sessionBoard(const NetSession& session, int who);
