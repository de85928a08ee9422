// Two sessions, host and guest, on one simulated clock over the simulated link, both boards
// played by the computer: the mirrors equal their owners, both sides agree on every game and
// the match, the attacks, strikes and weather agree, and every early end (a refused version, a
// player leaving, a killed process, a cut link, a board whose falls go missing) ends both sides
// as it should. The games last 60 s, not the usual 240 s, to keep the run short.
#include "game/net_session.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "tests/support/board_compare.h"
#include "tests/support/fake_transport.h"

namespace {

constexpr int STEP_MS = 10;
constexpr int GAME_SECONDS = 60;

NetSettings matchSettings(unsigned seed) {
  NetSettings settings;
  settings.gameTime = GAME_SECONDS;
  settings.difficulty = 2 + static_cast<int>(seed % 3);
  settings.stones = seed % 4 == 0 ? STONES_NO_CROSS : STONES_STANDARD;
  return settings;
}

struct Pair {
  FakeLink link;
  NetSession host, guest;
};

void startPair(Pair& p, const LinkProfile& profile, unsigned seed, const NetSettings& settings,
               Transport (*wrapGuest)(Transport) = nullptr) {
  startFakeLink(p.link, profile, seed);
  // Two computers of one level playing the same deal draw too often for a best of three.
  sessionPlayedByComputer(p.host, seed % 2 ? CPU_HARD : CPU_MEDIUM);
  sessionPlayedByComputer(p.guest, seed % 2 ? CPU_MEDIUM : CPU_HARD);
  startHostSession(p.host, fakeHost(p.link, sessionConnectValue()), settings, 1, seed * 7919ull, 0);
  Transport guest = fakeJoin(p.link, sessionConnectValue());
  startGuestSession(p.guest, wrapGuest ? wrapGuest(guest) : guest, 2, 0);
}

// One step of the simulated clock for both sides, then each is ready for the next game at once
// (`checks` first looks at a game just finished, before the next can start).
template <typename Checks>
void stepPair(Pair& p, bool hostSteps, bool guestSteps, Checks checks) {
  advanceFakeLink(p.link, STEP_MS);
  if (hostSteps) stepSession(p.host, p.link.nowMs);
  if (guestSteps) stepSession(p.guest, p.link.nowMs);
  checks();
  if (hostSteps && p.host.phase == SESSION_LOBBY) sessionReady(p.host, p.link.nowMs);
  if (guestSteps && p.guest.phase == SESSION_LOBBY) sessionReady(p.guest, p.link.nowMs);
}
void stepPair(Pair& p, bool hostSteps = true, bool guestSteps = true) {
  stepPair(p, hostSteps, guestSteps, [] {});
}

int countKind(const BoardLog& log, LogKind kind) {
  int n = 0;
  for (const LogEntry& e : log.entries) n += e.kind == kind;
  return n;
}

// The weather a side's board played in, change by change, a strike marked "!": its log
// replayed. The host logs its weather when it changes, the guest every second.
std::string weatherOf(const NetSession& side) {
  NetBoard board;
  startNetBoard(board, side.settings, side.seed, 0);
  std::string s;
  Weather last = board.match.weather;
  for (const LogEntry& e : side.ownLog.entries) {
    applyLogEntry(board, e);
    if (e.kind == LOG_STRIKE) s += '!';
    if (e.kind == LOG_STRIKE || board.match.weather != last)
      s += static_cast<char>('0' + board.match.weather);
    last = board.match.weather;
  }
  return s;
}

// What the whole run met, so that a run of quiet games cannot pass for a test of the checks.
struct Tally {
  int games = 0, attacks = 0, strikes = 0, weatherChanges = 0, timeUps = 0;
};

// The other side's view of one side's finished game: its mirror is the owner's board, the
// attacks it received are the same on both machines and no more than the sender's filled
// levels, and a board that played to the time up met the same strikes and weather as the other.
::testing::AssertionResult sameGame(const NetSession& owner, const NetSession& other,
                                    Tally& tally) {
  const NetBoard& own = owner.own;
  const NetBoard& mirror = other.mirror;
  if (!sameBoard(own.player.board, mirror.player.board) || boardHash(own) != boardHash(mirror))
    return ::testing::AssertionFailure()
           << "the mirror differs from its owner: steps " << own.steps << " and " << mirror.steps
           << ", ends " << own.play.ended[0] << " and " << mirror.play.ended[0] << ", scores "
           << own.player.board.score << " and " << mirror.player.board.score;
  if (own.play.ended[0] != mirror.play.ended[0] || own.play.ended[0] == END_NONE)
    return ::testing::AssertionFailure()
           << "the ends differ: " << own.play.ended[0] << " and " << mirror.play.ended[0];
  if (own.play.attacksReceived[0] != mirror.play.attacksReceived[0])
    return ::testing::AssertionFailure() << "attacks applied differently";
  int attacks = countKind(owner.ownLog, LOG_ATTACK);
  if (attacks > other.own.filledLevels || mirror.filledLevels != own.filledLevels)
    return ::testing::AssertionFailure()
           << attacks << " attacks for " << other.own.filledLevels << " filled levels";
  if (own.play.ended[0] == END_TIME_UP && other.own.play.ended[0] == END_TIME_UP) {
    if (weatherOf(owner) != weatherOf(other) || own.play.strikes[0] != other.own.play.strikes[0])
      return ::testing::AssertionFailure()
             << "strikes or weather differ: " << weatherOf(owner) << " and " << weatherOf(other);
    ++tally.timeUps;
  }
  tally.attacks += attacks;
  tally.strikes += own.play.strikes[0];
  tally.weatherChanges += owner.role == SESSION_HOST ? countKind(owner.ownLog, LOG_WEATHER) : 0;
  return ::testing::AssertionSuccess();
}

// Each side's view of a game it has just finished: the other's board is final by then.
::testing::AssertionResult checkGames(Pair& p, int& checkedHost, int& checkedGuest, Tally& tally) {
  if (p.host.gamesPlayed > checkedHost) {
    ++checkedHost;
    auto r = sameGame(p.guest, p.host, tally);
    if (!r) return r << " (the guest's board, game " << checkedHost << ")";
    if (p.host.own.play.ended[0] == END_NONE) return ::testing::AssertionFailure() << "host on";
  }
  if (p.guest.gamesPlayed > checkedGuest) {
    ++checkedGuest;
    auto r = sameGame(p.host, p.guest, tally);
    if (!r) return r << " (the host's board, game " << checkedGuest << ")";
    // Time up ends a game on both machines: no game outlasts its time.
    int elapsed = p.link.nowMs - p.guest.startMs;
    if (elapsed > GAME_SECONDS * 1000 + 2000)
      return ::testing::AssertionFailure() << "game " << checkedGuest << " ran " << elapsed;
    ++tally.games;
  }
  if (checkedHost == checkedGuest && checkedHost > 0 && p.host.lastResult != p.guest.lastResult)
    return ::testing::AssertionFailure() << "the sides disagree on game " << checkedHost;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult playMatch(const LinkProfile& profile, unsigned seed, Tally& tally) {
  Pair p;
  startPair(p, profile, seed, matchSettings(seed));
  int checkedHost = 0, checkedGuest = 0;
  const int limitMs = 6 * (GAME_SECONDS * 1000 + 2 * SESSION_COUNTDOWN_MS);
  while ((p.host.phase != SESSION_OVER || p.guest.phase != SESSION_OVER) &&
         p.link.nowMs < limitMs) {
    ::testing::AssertionResult failed = ::testing::AssertionSuccess();
    stepPair(p, true, true, [&] { failed = checkGames(p, checkedHost, checkedGuest, tally); });
    if (!failed) return failed;
  }
  if (p.host.outcome != OUTCOME_CHAMPION || p.guest.outcome != OUTCOME_CHAMPION)
    return ::testing::AssertionFailure()
           << "outcomes " << p.host.outcome << " / " << p.guest.outcome << ": " << p.host.message
           << " / " << p.guest.message << "; phases " << p.host.phase << " / " << p.guest.phase
           << ", games " << p.host.gamesPlayed << " / " << p.guest.gamesPlayed << ", wins "
           << p.host.wins[0] << "-" << p.host.wins[1] << " at " << p.link.nowMs << " ms";
  if (p.host.champion != p.guest.champion ||
      std::memcmp(p.host.wins, p.guest.wins, sizeof p.host.wins) != 0 ||
      std::memcmp(p.host.totals, p.guest.totals, sizeof p.host.totals) != 0 ||
      p.host.gamesPlayed != p.guest.gamesPlayed)
    return ::testing::AssertionFailure() << "the sides disagree on the match";
  if (p.host.wins[p.host.champion] < VERSUS_WINS_NEEDED)
    return ::testing::AssertionFailure() << "a champion without its wins";
  return ::testing::AssertionSuccess();
}

struct NamedProfile {
  const char* name;
  LinkProfile profile;
};
const NamedProfile PROFILES[] = {
    {"perfect", {0, 0, 0, 0}},
    {"100 ms, jitter, 10 % loss", {100, 40, 10, 0}},
    {"300 ms, reordering", {300, 60, 0, 25}},
};

void playMatches(const NamedProfile& named) {
  Tally tally;
  for (unsigned seed = 1; seed <= 100; ++seed) {
    SCOPED_TRACE(std::string(named.name) + ", seed " + std::to_string(seed));
    ASSERT_TRUE(playMatch(named.profile, seed, tally));
  }
  EXPECT_GE(tally.games, 200);
  EXPECT_GT(tally.attacks, 20);
  EXPECT_GT(tally.strikes, 50);
  EXPECT_GT(tally.weatherChanges, 200);
  EXPECT_GT(tally.timeUps, 20);
}

TEST(NetSession, MatchesAgreeOnAPerfectLink) { playMatches(PROFILES[0]); }
TEST(NetSession, MatchesAgreeOnALossyLink) { playMatches(PROFILES[1]); }
TEST(NetSession, MatchesAgreeOnASlowReorderingLink) { playMatches(PROFILES[2]); }

// Steps both sides until `done` holds or `ms` have passed; true when it held.
template <typename Done>
bool runUntil(Pair& p, int ms, Done done, bool hostSteps = true, bool guestSteps = true) {
  int until = p.link.nowMs + ms;
  while (p.link.nowMs < until) {
    if (done()) return true;
    stepPair(p, hostSteps, guestSteps);
  }
  return done();
}

void playInto(Pair& p, int ms) {
  ASSERT_TRUE(runUntil(p, 10000, [&] { return p.host.phase == SESSION_PLAYING; }));
  runUntil(p, ms, [] { return false; });
  ASSERT_EQ(p.host.phase, SESSION_PLAYING);
  ASSERT_EQ(p.guest.phase, SESSION_PLAYING);
}

TEST(NetSession, LeavingGivesTheOtherSideTheMatchByForfeit) {
  enum How { LEAVES, KILLED, CUT };
  struct Case {
    const char* what;
    How how;
    int withinMs;  // the survivor knows by then
  };
  const Case cases[] = {
      {"the guest quits", LEAVES, 1000},
      {"the guest's process is killed", KILLED, 1000},
      {"the link is cut", CUT, TRANSPORT_SILENCE_MS + 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pair p;
    startPair(p, {100, 20, 5, 0}, 3, matchSettings(3));
    playInto(p, 20000);
    if (c.how == LEAVES) sessionLeave(p.guest);
    if (c.how == KILLED) closeTransport(p.guest.transport, TRANSPORT_CLOSED);
    if (c.how == CUT) cutFakeLink(p.link);
    ASSERT_TRUE(runUntil(
        p, c.withinMs, [&] { return p.host.phase == SESSION_OVER; }, true, c.how == CUT));
    EXPECT_EQ(p.host.outcome, OUTCOME_FORFEIT);
    EXPECT_EQ(p.host.champion, 0);
    EXPECT_STREQ(p.host.message, "Connection lost: the opponent left");
    if (c.how == LEAVES) {
      EXPECT_EQ(p.guest.outcome, OUTCOME_LEFT);
    }
  }
}

TEST(NetSession, OtherVersionIsRefusedOnBothSides) {
  // At the join: the host's transport refuses another connect value.
  {
    FakeLink link;
    startFakeLink(link, {50, 0, 0, 0}, 1);
    NetSession host, guest;
    startHostSession(host, fakeHost(link, sessionConnectValue()), matchSettings(1), 0, 1, 0);
    startGuestSession(guest, fakeJoin(link, sessionConnectValue() ^ 0x01000000u), 0, 0);
    for (int i = 0; i < 100 && guest.phase != SESSION_OVER; ++i) {
      advanceFakeLink(link, STEP_MS);
      stepSession(host, link.nowMs);
      stepSession(guest, link.nowMs);
    }
    EXPECT_EQ(guest.outcome, OUTCOME_REFUSED);
    EXPECT_STREQ(guest.message, "The host runs a different version of Stonerise");
    EXPECT_EQ(host.phase, SESSION_HELLO);  // still waiting for its player
  }
  // In the hello: a joiner whose protocol or rules differ is refused with the reason.
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which == 0 ? "protocol" : "fingerprint");
    FakeLink link;
    startFakeLink(link, {50, 0, 0, 0}, 2);
    NetSession host;
    startHostSession(host, fakeHost(link, sessionConnectValue()), matchSettings(1), 0, 1, 0);
    Transport joiner = fakeJoin(link, sessionConnectValue());
    TransportEvent event;
    bool refused = false;
    for (int i = 0; i < 100 && !refused; ++i) {
      advanceFakeLink(link, STEP_MS);
      stepSession(host, link.nowMs);
      while (joiner.poll(joiner.context, event)) {
        if (event.kind == TRANSPORT_CONNECTED) {
          NetMessage hello;
          hello.kind = NET_HELLO;
          hello.hello.protocol = NET_PROTOCOL + (which == 0 ? 1 : 0);
          hello.hello.fingerprint = rulesFingerprint() + (which == 1 ? 1 : 0);
          unsigned char bytes[TRANSPORT_MAX_MESSAGE];
          int size = encodeNetMessage(hello, bytes, sizeof bytes);
          ASSERT_GT(size, 0);
          joiner.send(joiner.context, CHANNEL_RELIABLE, bytes, size);
        }
        if (event.kind == TRANSPORT_DISCONNECTED) {
          EXPECT_EQ(event.reason, TRANSPORT_MISMATCH);
          refused = true;
        }
      }
    }
    EXPECT_TRUE(refused);
    EXPECT_EQ(host.outcome, OUTCOME_REFUSED);
    if (!refused) closeTransport(joiner, TRANSPORT_CLOSED);
  }
}

// A guest that breaks the rules, as a wrapper of its transport: from 10 s into the game on it
// leaves its fall entries out of its log (the step numbers made to follow), or gives a drop to
// a drop as a slide, ignores the host's strikes, or plays in sunshine whatever the host's
// weather (its own board and its log alike).
enum Tampering { DROP_FALLS, FORGE_DROPS, IGNORE_STRIKES, SUNNY_ALWAYS };
struct Tamper {
  Transport inner;
  Tampering how = DROP_FALLS;
  std::uint32_t removed = 0;  // entries left out
  int changed = 0;            // entries or messages changed or dropped
};
Tamper tamper;
constexpr std::uint32_t TAMPER_FROM_MS = 10000;

bool tamperSend(void* context, TransportChannel channel, const unsigned char* data, int size) {
  Tamper& t = *static_cast<Tamper*>(context);
  NetMessage m;
  if (t.how == IGNORE_STRIKES || t.how == SUNNY_ALWAYS || !decodeNetMessage(data, size, m) ||
      m.kind != NET_LOG)
    return t.inner.send(t.inner.context, channel, data, size);
  NetLog kept = m.log;
  kept.count = 0;
  for (int i = 0; i < m.log.count; ++i) {
    LogEntry e = m.log.entries[i];
    bool late = e.timeMs >= TAMPER_FROM_MS;
    if (t.how == DROP_FALLS && late && e.kind == LOG_FALL) {
      ++t.removed;
      ++t.changed;
      continue;
    }
    if (t.how == FORGE_DROPS && late && e.kind == LOG_COMMAND &&
        (e.command == CMD_DROP || e.command == CMD_DROP_TO_LANDING)) {
      e.command = CMD_SLIDE_X_MINUS;
      ++t.changed;
    }
    e.step -= t.removed;
    kept.entries[kept.count++] = e;
  }
  if (kept.count == 0) return true;
  m.log = kept;
  unsigned char bytes[TRANSPORT_MAX_MESSAGE];
  int n = encodeNetMessage(m, bytes, sizeof bytes);
  return n > 0 && t.inner.send(t.inner.context, channel, bytes, n);
}
bool tamperPoll(void* context, TransportEvent& event) {
  Tamper& t = *static_cast<Tamper*>(context);
  for (;;) {
    if (!t.inner.poll(t.inner.context, event)) return false;
    NetMessage m;
    if (t.how == IGNORE_STRIKES && event.kind == TRANSPORT_RECEIVED &&
        event.channel == CHANNEL_RELIABLE && decodeNetMessage(event.data, event.size, m) &&
        m.kind == NET_CLOCK && m.clock.weather == WEATHER_LIGHTNING) {
      ++t.changed;
      continue;
    }
    if (t.how == SUNNY_ALWAYS && event.kind == TRANSPORT_RECEIVED &&
        event.channel == CHANNEL_RELIABLE && decodeNetMessage(event.data, event.size, m) &&
        m.kind == NET_CLOCK && m.clock.weather != WEATHER_LIGHTNING &&
        m.clock.weather != WEATHER_SUNNY) {
      m.clock.weather = WEATHER_SUNNY;
      event.size = encodeNetMessage(m, event.data, TRANSPORT_MAX_MESSAGE);
      ++t.changed;
    }
    return true;
  }
}
int tamperRoundTrip(void* c) {
  Tamper& t = *static_cast<Tamper*>(c);
  return t.inner.roundTripMs(t.inner.context);
}
void tamperAddress(void* c, char* out, int outSize) {
  Tamper& t = *static_cast<Tamper*>(c);
  t.inner.peerAddress(t.inner.context, out, outSize);
}
void tamperClose(void* c, TransportReason reason) {
  closeTransport(static_cast<Tamper*>(c)->inner, reason);
}
Transport wrapInTamper(Transport inner) {
  Tampering how = tamper.how;
  tamper = Tamper{};
  tamper.how = how;
  tamper.inner = inner;
  Transport t;
  t.context = &tamper;
  t.send = tamperSend;
  t.poll = tamperPoll;
  t.roundTripMs = tamperRoundTrip;
  t.peerAddress = tamperAddress;
  t.close = tamperClose;
  return t;
}

// Each kind of cheat voids the game on both sides with the same message, and nothing of that
// game counts.
TEST(NetSession, BrokenRulesVoidTheGame) {
  struct Case {
    const char* what;
    Tampering how;
    ByeReason reason;
  };
  const Case cases[] = {
      {"falls left out", DROP_FALLS, BYE_STALLED},
      {"a forged drop", FORGE_DROPS, BYE_HASH_DIFFERS},
      {"strikes ignored", IGNORE_STRIKES, BYE_LATE},
      {"weather ignored", SUNNY_ALWAYS, BYE_HASH_DIFFERS},
  };
  for (const Case& c : cases) {
    int voided = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
      tamper.how = c.how;
      Pair p;
      startPair(p, {100, 30, 0, 0}, seed, matchSettings(seed), wrapInTamper);
      int gamesBefore = -1;  // the games finished when the first step was changed
      runUntil(p, 4 * GAME_SECONDS * 1000, [&] {
        if (gamesBefore < 0 && tamper.changed > 0) gamesBefore = p.host.gamesPlayed;
        return p.host.phase == SESSION_OVER && p.guest.phase == SESSION_OVER;
      });
      if (tamper.changed == 0) {
        // Nothing to break in this game (no strike came): it plays out as any other.
        EXPECT_EQ(p.host.outcome, OUTCOME_CHAMPION);
        continue;
      }
      ++voided;
      EXPECT_EQ(p.host.outcome, OUTCOME_VOID);
      EXPECT_EQ(p.host.voidReason, c.reason) << p.host.message;
      EXPECT_EQ(p.guest.outcome, OUTCOME_VOID);
      EXPECT_STREQ(p.guest.message, p.host.message);
      EXPECT_EQ(p.host.gamesPlayed, gamesBefore);
      EXPECT_EQ(p.guest.gamesPlayed, gamesBefore);
      EXPECT_EQ(p.host.champion, -1);
      EXPECT_EQ(p.guest.champion, -1);
    }
    EXPECT_GE(voided, 3) << c.what;
  }
}

// A peer that sends whatever it likes once its game has started: random bytes, and messages
// that decode but whose game numbers, steps, times and entries are drawn at random. The host
// never stops on it, never counts a game it did not play and never names a winner.
TEST(NetSession, RandomMessagesNeverMakeAWinner) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    FakeLink link;
    startFakeLink(link, {20, 10, 0, 0}, seed);
    NetSession host;
    sessionPlayedByComputer(host, CPU_MEDIUM);
    startHostSession(host, fakeHost(link, sessionConnectValue()), matchSettings(seed), 0, seed, 0);
    Transport peer = fakeJoin(link, sessionConnectValue());
    auto sendMessage = [&](const NetMessage& m) {
      unsigned char bytes[TRANSPORT_MAX_MESSAGE];
      int size = encodeNetMessage(m, bytes, sizeof bytes);
      if (size > 0) peer.send(peer.context, CHANNEL_RELIABLE, bytes, size);
    };
    std::uint32_t step = 0, timeMs = 0;
    bool started = false;
    for (int i = 0; i < 3000 && host.phase != SESSION_OVER; ++i) {
      advanceFakeLink(link, STEP_MS);
      stepSession(host, link.nowMs);
      if (host.phase == SESSION_LOBBY) sessionReady(host, link.nowMs);
      TransportEvent event;
      while (peer.poll(peer.context, event)) {
        if (event.kind != TRANSPORT_CONNECTED) continue;
        NetMessage hello;
        hello.kind = NET_HELLO;
        hello.hello.fingerprint = rulesFingerprint();
        sendMessage(hello);
        NetMessage ready;
        ready.kind = NET_START;
        sendMessage(ready);
      }
      if (host.phase != SESSION_PLAYING) continue;
      started = true;
      if (rng() % 3 == 0) {
        unsigned char junk[64];
        int size = 1 + static_cast<int>(rng() % sizeof junk);
        for (int k = 0; k < size; ++k) junk[k] = static_cast<unsigned char>(rng());
        peer.send(peer.context, rng() % 2 ? CHANNEL_RELIABLE : CHANNEL_UNRELIABLE, junk, size);
      }
      NetMessage m;
      m.kind = rng() % 4 == 0 ? NET_CLOCK : NET_LOG;
      m.clock.gameNumber = m.log.gameNumber = 1 + static_cast<int>(rng() % 2);
      m.clock.timeLeft = static_cast<int>(rng() % 100) - 1;
      m.log.count = 1 + static_cast<int>(rng() % 4);
      for (int k = 0; k < m.log.count; ++k) {
        LogEntry& e = m.log.entries[k];
        e.kind = static_cast<LogKind>(rng() % LOG_KIND_END);
        e.step = rng() % 8 == 0 ? static_cast<std::uint32_t>(rng()) : step++;
        timeMs += static_cast<std::uint32_t>(rng() % 200);
        e.timeMs = rng() % 8 == 0 ? static_cast<std::uint32_t>(rng()) : timeMs;
        e.command = rng() % 2 ? CMD_DROP : CMD_SLIDE_X_PLUS;
        e.piece = static_cast<int>(rng() % MAXOBJECTS) - 1;
        e.end = static_cast<EndReason>(END_ALL_PIECES + rng() % 4);
        e.hash = (static_cast<std::uint64_t>(rng()) << 32) | rng();
        e.weather = WEATHER_FOGGY;
      }
      sendMessage(m);
    }
    EXPECT_TRUE(started);
    EXPECT_EQ(host.gamesPlayed, 0);
    EXPECT_EQ(host.champion, -1);
    EXPECT_NE(host.outcome, OUTCOME_CHAMPION);
    EXPECT_NE(host.outcome, OUTCOME_FORFEIT);
    closeTransport(peer, TRANSPORT_CLOSED);
  }
}

}  // namespace
