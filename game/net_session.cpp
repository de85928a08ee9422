// The session of one side of a network match: its messages, its board's timers and the checks
// that keep both machines' boards the same.
#include "game/net_session.h"

#include <cstdio>

#include "game/match_timers.h"

namespace {

constexpr std::uint64_t GAME_SEED_STEP = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t CLOCK_SALT = 0xC10C4D2A7ull;
constexpr std::uint64_t CHOICE_SALT = 0xC0FFEEull;

const char* const LEFT_TEXT = "Connection lost: the opponent left";
const char* const MISMATCH_TEXT = "The host runs a different version of Stonerise";

const char* voidText(ByeReason reason) {
  switch (reason) {
    case BYE_HASH_DIFFERS:
      return "The game is void: the two machines' boards differ";
    case BYE_STALLED:
      return "The game is void: the opponent's board stopped falling";
    case BYE_LATE:
      return "The game is void: an attack or a strike came too late";
    default:
      return LEFT_TEXT;
  }
}

void say(NetSession& s, const char* text) {
  std::snprintf(s.message, sizeof s.message, "%s", text);
}

int gameTime(const NetSession& s, int nowMs) { return nowMs - s.startMs; }

void send(NetSession& s, const NetMessage& message, TransportChannel channel = CHANNEL_RELIABLE) {
  if (!transportOpen(s.transport)) return;
  unsigned char bytes[TRANSPORT_MAX_MESSAGE];
  int size = encodeNetMessage(message, bytes, sizeof bytes);
  if (size > 0) s.transport.send(s.transport.context, channel, bytes, size);
}

void end(NetSession& s, SessionOutcome outcome, const char* text, TransportReason reason) {
  s.phase = SESSION_OVER;
  s.outcome = outcome;
  say(s, text);
  closeTransport(s.transport, reason);
}

// The other side is gone while the match is undecided: this side wins by forfeit.
void forfeit(NetSession& s) {
  int own = sessionOwnIndex(s);
  ++s.wins[own];
  s.champion = own;
  end(s, OUTCOME_FORFEIT, LEFT_TEXT, TRANSPORT_CLOSED);
}

void voidGame(NetSession& s, ByeReason reason, bool tell) {
  if (tell) {
    NetMessage bye;
    bye.kind = NET_BYE;
    bye.bye.reason = reason;
    send(s, bye);
  }
  s.voidReason = reason;
  end(s, OUTCOME_VOID, voidText(reason), TRANSPORT_CLOSED);
}

void sendHello(NetSession& s) {
  NetMessage m;
  m.kind = NET_HELLO;
  m.hello.protocol = NET_PROTOCOL;
  m.hello.fingerprint = rulesFingerprint();
  m.hello.settings = s.settings;
  m.hello.character = s.character;
  std::snprintf(m.hello.name, sizeof m.hello.name, "%s", s.role == SESSION_HOST ? "Host" : "Guest");
  send(s, m);
}

void sendBatches(NetSession& s, int nowMs, bool all) {
  size_t pending = s.ownLog.entries.size() - s.sentEntries;
  if (pending == 0) return;
  if (!all && pending < NET_LOG_BATCH_MAX && nowMs - s.lastBatchMs < SESSION_BATCH_MS) return;
  while (s.sentEntries < s.ownLog.entries.size()) {
    NetMessage m;
    m.kind = NET_LOG;
    m.log.gameNumber = s.gameNumber;
    m.log.count = 0;
    while (m.log.count < NET_LOG_BATCH_MAX && s.sentEntries < s.ownLog.entries.size())
      m.log.entries[m.log.count++] = s.ownLog.entries[s.sentEntries++];
    send(s, m);
  }
  s.lastBatchMs = nowMs;
}

bool ownPlaying(const NetSession& s) {
  return s.own.match.running == 1 && s.own.play.ended[0] == END_NONE;
}
bool mirrorPlaying(const NetSession& s) {
  return s.mirror.match.running == 1 && s.mirror.play.ended[0] == END_NONE;
}

void owe(NetSession& s, LogKind kind, int dueMs, Weather weather = WEATHER_SUNNY) {
  if (mirrorPlaying(s)) s.owed.push_back({kind, dueMs + SESSION_LATE_MS, weather});
}

// A step of this side's board: an attack owed by the other board when it filled a level.
void noteOwn(NetSession& s, const LogStep& step, int t) {
  if (step.filledLevel && s.settings.attacks == 1) owe(s, LOG_ATTACK, t);
}

void beginGame(NetSession& s, std::uint64_t seed, int gameNumber, int startMs) {
  s.seed = seed;
  s.gameNumber = gameNumber;
  s.startMs = startMs;
  startNetBoard(s.own, s.settings, seed, s.character);
  startNetBoard(s.mirror, s.settings, seed, s.peer.character);
  s.ownLog = BoardLog{};
  s.mirrorEntries.clear();
  s.sentEntries = 0;
  s.lastBatchMs = startMs;
  s.owed.clear();
  s.nextFallMs = s.own.player.board.fallInterval;
  s.nextComputerMs = 0;
  s.nextClockMs = MATCH_CLOCK_MS;
  s.timeLeft = s.settings.gameTime;
  s.weather = WEATHER_SUNNY;
  s.clockDraws = seededStream(seed ^ CLOCK_SALT);
  if (s.computerPlays)
    startComputer(s.cpu, s.cpu.level, seed ^ CHOICE_SALT ^ static_cast<std::uint64_t>(s.role));
  s.localReady = s.peerReady = false;
  s.phase = SESSION_COUNTDOWN;
}

void sendClock(NetSession& s, int timeLeft, Weather weather) {
  NetMessage m;
  m.kind = NET_CLOCK;
  m.clock.gameNumber = s.gameNumber;
  m.clock.timeLeft = timeLeft;
  m.clock.weather = weather;
  send(s, m);
}

// The host's second, as the match's clock step has it: time up, else the weather drawn when it
// is due on either board and lightning's strike. The guest hears each as a NetClock.
void hostClock(NetSession& s, int t) {
  --s.timeLeft;
  s.own.match.timeLeft = s.timeLeft;
  if (s.timeLeft <= 0) {
    sendClock(s, -1, s.weather);
    logTimeUp(s.own, s.ownLog, static_cast<std::uint32_t>(t));
    owe(s, LOG_END, t);
    return;
  }
  if (s.settings.weatherOn == 1) {
    if (weatherDue(s.own.player.board, s.timeLeft) || weatherDue(s.mirror.player.board, s.timeLeft))
      s.weather = drawWeather(s.clockDraws);
    if (s.weather == WEATHER_LIGHTNING) {
      sendClock(s, s.timeLeft, WEATHER_LIGHTNING);
      logStrike(s.own, s.ownLog, static_cast<std::uint32_t>(t));
      owe(s, LOG_STRIKE, t);
      s.weather = drawWeather(s.clockDraws);
    }
  }
  // Lightning drawn again after a strike strikes at the next second; until then both boards keep
  // the weather their strikes left them (drawn alike from their own streams).
  if (s.weather == WEATHER_LIGHTNING) return;
  sendClock(s, s.timeLeft, s.weather);
  owe(s, LOG_WEATHER, t, s.weather);
  if (s.own.match.weather != s.weather)
    logWeather(s.own, s.ownLog, s.weather, static_cast<std::uint32_t>(t));
}

bool clockRuns(const NetSession& s) {
  return s.role == SESSION_HOST && s.timeLeft > 0 && (ownPlaying(s) || mirrorPlaying(s));
}

// This side's timers up to `nowMs`, in the order the match's timers meet them: on a tie the
// clock, then the fall, then the computer.
void runTimers(NetSession& s, int nowMs) {
  if (s.phase != SESSION_PLAYING) return;
  int now = gameTime(s, nowMs);
  for (;;) {
    bool clock = clockRuns(s) && s.nextClockMs <= now;
    bool fall = ownPlaying(s) && s.nextFallMs <= now;
    bool cpu = s.computerPlays && ownPlaying(s) && s.nextComputerMs <= now;
    if (clock && (!fall || s.nextClockMs <= s.nextFallMs) &&
        (!cpu || s.nextClockMs <= s.nextComputerMs)) {
      hostClock(s, s.nextClockMs);
      s.nextClockMs += MATCH_CLOCK_MS;
    } else if (fall && (!cpu || s.nextFallMs <= s.nextComputerMs)) {
      noteOwn(s, logFall(s.own, s.ownLog, static_cast<std::uint32_t>(s.nextFallMs)), s.nextFallMs);
      s.nextFallMs += s.own.player.board.fallInterval;
    } else if (cpu) {
      int t = s.nextComputerMs;
      s.nextComputerMs += COMPUTER_TICK_MS;
      Command c = computerChoose(s.cpu, s.own.player, s.own.match, t);
      if (c == CMD_NONE) continue;
      noteOwn(s, logCommand(s.own, s.ownLog, c, static_cast<std::uint32_t>(t)), t);
      computerApplied(s.cpu, s.own.player);
    } else {
      break;
    }
  }
}

// The first step of `kind` owed, met by the other board's log entry; false when none was owed
// or the weather differs from the one owed.
bool meetOwed(NetSession& s, const LogEntry& e) {
  for (size_t i = 0; i < s.owed.size(); ++i) {
    if (s.owed[i].kind != e.kind) continue;
    bool same = e.kind != LOG_WEATHER || s.owed[i].weather == e.weather;
    s.owed.erase(s.owed.begin() + static_cast<long>(i));
    return same;
  }
  return false;
}
bool owedLate(const NetSession& s, int peerMs) {
  for (const SessionOwed& o : s.owed)
    if (peerMs > o.dueMs) return true;
  return false;
}

// The falls the other board must have logged before an entry at `timeMs`: every one due
// before it, and for a landing's hash the one at that time too.
int fallsDue(const NetBoard& mirror, const LogEntry& e) {
  int interval = mirror.player.board.fallInterval;
  int t = static_cast<int>(e.timeMs);
  if (e.kind == LOG_HASH) return t / interval;
  return t > 0 ? (t - 1) / interval : 0;
}

void finishGameIfOver(NetSession& s, int nowMs);

void takeLog(NetSession& s, const NetLog& log, int nowMs) {
  if (log.gameNumber != s.gameNumber ||
      (s.phase != SESSION_PLAYING && s.phase != SESSION_COUNTDOWN))
    return;  // a stale game's
  for (int i = 0; i < log.count && s.phase != SESSION_OVER; ++i) {
    const LogEntry& e = log.entries[i];
    if (mirrorPlaying(s) && s.mirror.falls < fallsDue(s.mirror, e)) {
      voidGame(s, BYE_STALLED, true);
      return;
    }
    LogStep step;
    if (!applyLogEntry(s.mirror, e, &step)) {
      voidGame(s, BYE_HASH_DIFFERS, true);
      return;
    }
    s.mirrorEntries.push_back(e);
    // The host owns the clock: the guest's strikes, weathers and time up must each be owed (and
    // every one owed must come); an attack is owed by either side.
    bool owedKind = e.kind == LOG_ATTACK ||
                    (s.role == SESSION_HOST && (e.kind == LOG_STRIKE || e.kind == LOG_WEATHER ||
                                                (e.kind == LOG_END && e.end == END_TIME_UP)));
    if (owedKind && !meetOwed(s, e)) {
      voidGame(s, BYE_HASH_DIFFERS, true);
      return;
    }
    if (!mirrorPlaying(s)) s.owed.clear();  // a stopped board owes nothing more
    if (owedLate(s, static_cast<int>(e.timeMs))) {
      voidGame(s, BYE_LATE, true);
      return;
    }
    if (step.filledLevel && s.settings.attacks == 1) {
      int t = s.phase == SESSION_PLAYING ? gameTime(s, nowMs) : 0;
      logAttack(s.own, s.ownLog, static_cast<std::uint32_t>(t));
    }
  }
  // A start that follows the last entries in the same poll finds the game finished.
  finishGameIfOver(s, nowMs);
}

// The guest hears the host's second: time up, a strike, or the weather.
void takeClock(NetSession& s, const NetClock& c, int nowMs) {
  if (s.role != SESSION_GUEST || c.gameNumber != s.gameNumber) return;
  if (s.phase == SESSION_COUNTDOWN) {
    // The host's clock runs: this side's count-down cannot be longer than the host's.
    s.startMs = nowMs - MATCH_CLOCK_MS;
    s.phase = SESSION_PLAYING;
  }
  if (s.phase != SESSION_PLAYING || (c.timeLeft > s.timeLeft && c.timeLeft != -1)) return;
  std::uint32_t t = static_cast<std::uint32_t>(gameTime(s, nowMs));
  if (c.timeLeft == -1) {
    s.timeLeft = 0;
    logTimeUp(s.own, s.ownLog, t);
    finishGameIfOver(s, nowMs);
    return;
  }
  s.timeLeft = c.timeLeft;
  s.own.match.timeLeft = c.timeLeft;
  if (c.weather == WEATHER_LIGHTNING) {
    logStrike(s.own, s.ownLog, t);
    return;
  }
  // Every second's weather goes into the log, changed or not: the host holds the log to each.
  s.weather = c.weather;
  logWeather(s.own, s.ownLog, c.weather, t);
}

void takeHello(NetSession& s, const NetHello& hello) {
  if (s.phase != SESSION_HELLO) return;
  if (hello.protocol != NET_PROTOCOL || hello.fingerprint != rulesFingerprint()) {
    end(s, OUTCOME_REFUSED,
        s.role == SESSION_GUEST ? MISMATCH_TEXT : "A player of another version was refused",
        TRANSPORT_MISMATCH);
    return;
  }
  s.peer = hello;
  if (s.role == SESSION_GUEST) s.settings = hello.settings;
  s.phase = SESSION_LOBBY;
}

void hostStartIfReady(NetSession& s, int nowMs) {
  if (s.role != SESSION_HOST || s.phase != SESSION_LOBBY || !s.localReady || !s.peerReady) return;
  int number = s.gamesPlayed + 1;
  NetMessage m;
  m.kind = NET_START;
  m.start.seed = s.baseSeed + GAME_SEED_STEP * static_cast<std::uint64_t>(number);
  m.start.gameNumber = number;
  m.start.countdownMs = SESSION_COUNTDOWN_MS;
  send(s, m);
  beginGame(s, m.start.seed, number, nowMs + SESSION_COUNTDOWN_MS);
}

void takeStart(NetSession& s, const NetStart& start, int nowMs) {
  if (s.phase != SESSION_LOBBY || start.gameNumber != s.gamesPlayed + 1) return;
  if (s.role == SESSION_HOST) {
    s.peerReady = true;  // the guest's start is its "ready"
    hostStartIfReady(s, nowMs);
  } else {
    beginGame(s, start.seed, start.gameNumber, nowMs + start.countdownMs);
  }
}

void takeBye(NetSession& s, const NetBye& bye) {
  if (bye.reason == BYE_LEFT) {
    if (s.phase == SESSION_HELLO)
      end(s, OUTCOME_REFUSED, LEFT_TEXT, TRANSPORT_CLOSED);
    else
      forfeit(s);
    return;
  }
  if (s.phase == SESSION_PLAYING || s.phase == SESSION_COUNTDOWN) voidGame(s, bye.reason, false);
}

void finishGameIfOver(NetSession& s, int nowMs) {
  if (s.phase != SESSION_PLAYING || ownPlaying(s) || mirrorPlaying(s)) return;
  sendBatches(s, nowMs, true);
  Player boards[VERSUS_PLAYERS] = {sessionBoard(s, 0).player, sessionBoard(s, 1).player};
  s.lastResult = versusWinner(boards[0].board, boards[1].board);
  if (s.lastResult != RESULT_DRAW) ++s.wins[s.lastResult];
  for (int who = 0; who < VERSUS_PLAYERS; ++who) s.totals[who] += boards[who].board.score;
  ++s.gamesPlayed;
  for (int who = 0; who < VERSUS_PLAYERS; ++who)
    if (s.wins[who] >= VERSUS_WINS_NEEDED) s.champion = who;
  if (s.champion >= 0) {
    s.phase = SESSION_OVER;
    s.outcome = OUTCOME_CHAMPION;
    say(s, s.champion == sessionOwnIndex(s) ? "You won the match" : "The opponent won the match");
  } else {
    s.phase = SESSION_LOBBY;
  }
}

void takeDisconnect(NetSession& s, TransportReason reason, int nowMs) {
  s.transport = Transport{};  // the link released itself
  finishGameIfOver(s, nowMs);
  if (s.phase == SESSION_OVER) return;
  if (reason == TRANSPORT_MISMATCH) {
    end(s, OUTCOME_REFUSED, MISMATCH_TEXT, TRANSPORT_CLOSED);
  } else if (reason == TRANSPORT_NO_ANSWER) {
    end(s, OUTCOME_REFUSED, "Nobody answered at that address", TRANSPORT_CLOSED);
  } else if (reason == TRANSPORT_BUSY) {
    end(s, OUTCOME_REFUSED, "The host already has an opponent", TRANSPORT_CLOSED);
  } else if (s.phase == SESSION_HELLO) {
    end(s, OUTCOME_REFUSED, LEFT_TEXT, TRANSPORT_CLOSED);
  } else {
    forfeit(s);
  }
}

void poll(NetSession& s, int nowMs) {
  TransportEvent event;
  while (s.phase != SESSION_OVER && transportOpen(s.transport) &&
         s.transport.poll(s.transport.context, event)) {
    if (event.kind == TRANSPORT_CONNECTED) {
      s.connected = true;
      s.lastHeardMs = nowMs;
      sendHello(s);
    } else if (event.kind == TRANSPORT_DISCONNECTED) {
      takeDisconnect(s, event.reason, nowMs);
    } else if (event.kind == TRANSPORT_RECEIVED) {
      s.lastHeardMs = nowMs;
      NetMessage m;
      if (!decodeNetMessage(event.data, event.size, m)) continue;  // dropped
      if (s.phase == SESSION_HELLO && m.kind != NET_HELLO && m.kind != NET_BYE) continue;
      switch (m.kind) {
        case NET_HELLO:
          takeHello(s, m.hello);
          break;
        case NET_START:
          takeStart(s, m.start, nowMs);
          break;
        case NET_LOG:
          takeLog(s, m.log, nowMs);
          break;
        case NET_CLOCK:
          // On the unreliable channel a clock is only the other side's heartbeat.
          if (event.channel == CHANNEL_RELIABLE) takeClock(s, m.clock, nowMs);
          break;
        case NET_BYE:
          takeBye(s, m.bye);
          break;
      }
    }
  }
}

// Checks on this side's clock: the other board's falls behind the time, or an owed step
// missing long after it was due.
void checkTime(NetSession& s, int nowMs) {
  if (s.phase != SESSION_PLAYING || !mirrorPlaying(s)) return;
  if (nowMs - s.lastHeardMs >= SESSION_HEARD_MS) return;
  int now = gameTime(s, nowMs);
  int interval = s.mirror.player.board.fallInterval;
  if (now > SESSION_STALL_SLACK_MS && s.mirror.falls < (now - SESSION_STALL_SLACK_MS) / interval) {
    voidGame(s, BYE_STALLED, true);
    return;
  }
  if (owedLate(s, now - SESSION_STALL_SLACK_MS)) voidGame(s, BYE_LATE, true);
}

void startSession(NetSession& s, SessionRole role, Transport transport, int character, int nowMs) {
  bool computer = s.computerPlays;
  ComputerLevel level = s.cpu.level;
  s = NetSession{};
  s.role = role;
  s.transport = transport;
  s.character = character;
  s.lastHeardMs = nowMs;
  s.computerPlays = computer;
  s.cpu.level = level;
}

}  // namespace

std::uint32_t sessionConnectValue() { return netConnectValue(NET_PROTOCOL, rulesFingerprint()); }

void startHostSession(NetSession& session, Transport transport, const NetSettings& settings,
                      int character, std::uint64_t baseSeed, int nowMs) {
  startSession(session, SESSION_HOST, transport, character, nowMs);
  session.settings = settings;
  session.baseSeed = baseSeed;
}

void startGuestSession(NetSession& session, Transport transport, int character, int nowMs) {
  startSession(session, SESSION_GUEST, transport, character, nowMs);
}

void sessionPlayedByComputer(NetSession& session, ComputerLevel level) {
  session.computerPlays = true;
  session.cpu.level = level;
}

void stepSession(NetSession& s, int nowMs) {
  if (s.phase == SESSION_OVER) return;
  if (s.phase == SESSION_COUNTDOWN && nowMs >= s.startMs) s.phase = SESSION_PLAYING;
  runTimers(s, nowMs);
  poll(s, nowMs);
  if (s.phase == SESSION_OVER) return;
  checkTime(s, nowMs);
  if (s.phase == SESSION_OVER) return;
  sendBatches(s, nowMs, !ownPlaying(s));
  if ((s.phase == SESSION_PLAYING || s.phase == SESSION_COUNTDOWN) &&
      nowMs - s.lastHeartbeatMs >= SESSION_HEARTBEAT_MS) {
    NetMessage beat;
    beat.kind = NET_CLOCK;
    beat.clock.gameNumber = s.gameNumber;
    beat.clock.timeLeft = s.timeLeft;
    beat.clock.weather = s.weather;
    send(s, beat, CHANNEL_UNRELIABLE);
    s.lastHeartbeatMs = nowMs;
  }
  finishGameIfOver(s, nowMs);
}

void sessionReady(NetSession& s, int nowMs) {
  if (s.phase != SESSION_LOBBY || s.localReady) return;
  s.localReady = true;
  if (s.role == SESSION_GUEST) {
    NetMessage m;
    m.kind = NET_START;
    m.start.gameNumber = s.gamesPlayed + 1;
    send(s, m);
  }
  hostStartIfReady(s, nowMs);
}

void sessionCommand(NetSession& s, Command command, int nowMs) {
  if (s.phase != SESSION_PLAYING || !isBoardCommand(command)) return;
  runTimers(s, nowMs);  // the falls due by now come first
  int t = gameTime(s, nowMs);
  noteOwn(s, logCommand(s.own, s.ownLog, command, static_cast<std::uint32_t>(t)), t);
  // A player's command goes out at once, with the entries waiting before it: only the board's
  // own steps wait for a batch, since nobody is waiting on them.
  sendBatches(s, nowMs, true);
}

void sessionLeave(NetSession& s) {
  if (s.phase == SESSION_OVER) {
    closeTransport(s.transport, TRANSPORT_CLOSED);
    return;
  }
  NetMessage bye;
  bye.kind = NET_BYE;
  bye.bye.reason = BYE_LEFT;
  send(s, bye);
  end(s, OUTCOME_LEFT, "You left the match", TRANSPORT_CLOSED);
}

const NetBoard& sessionBoard(const NetSession& s, int who) {
  return who == sessionOwnIndex(s) ? s.own : s.mirror;
}
