// The replay of a network game: two sessions over the simulated link with the computer on both
// boards, each machine building the replay of every game it finishes. Both machines' replays
// are the same bytes, survive the file's encoding, and play back to boards equal to the game's
// at every landing and at the end; a log that does not follow is refused.
#include "game/net_replay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fake_transport.h"

namespace {

constexpr int STEP_MS = 10;

struct Finished {
  Replay replay;
  std::uint64_t hashes[VERSUS_PLAYERS];
  VersusResult result;
};

// Each side's replay and final boards of every game it finished, a whole best of three played.
struct Played {
  std::vector<Finished> host, guest;
};

void noteFinished(const NetSession& s, int& counted, std::vector<Finished>& out) {
  if (s.gamesPlayed <= counted) return;
  counted = s.gamesPlayed;
  Finished f{netGameReplay(s, 0), {}, s.lastResult};
  for (int who = 0; who < VERSUS_PLAYERS; ++who) f.hashes[who] = boardHash(sessionBoard(s, who));
  out.push_back(f);
}

Played playMatch(unsigned seed, const LinkProfile& profile) {
  FakeLink link;
  NetSession host, guest;
  startFakeLink(link, profile, seed);
  sessionPlayedByComputer(host, seed % 2 ? CPU_HARD : CPU_MEDIUM);
  sessionPlayedByComputer(guest, seed % 2 ? CPU_MEDIUM : CPU_HARD);
  NetSettings settings;
  settings.gameTime = 60;
  settings.difficulty = 2 + static_cast<int>(seed % 3);
  startHostSession(host, fakeHost(link, sessionConnectValue()), settings, 1, seed * 7919ull, 0);
  startGuestSession(guest, fakeJoin(link, sessionConnectValue()), 2, 0);
  Played played;
  int hostGames = 0, guestGames = 0;
  while ((host.phase != SESSION_OVER || guest.phase != SESSION_OVER) && link.nowMs < 600000) {
    advanceFakeLink(link, STEP_MS);
    stepSession(host, link.nowMs);
    stepSession(guest, link.nowMs);
    noteFinished(host, hostGames, played.host);
    noteFinished(guest, guestGames, played.guest);
    if (host.phase == SESSION_LOBBY) sessionReady(host, link.nowMs);
    if (guest.phase == SESSION_LOBBY) sessionReady(guest, link.nowMs);
  }
  return played;
}

// The replay through the file's bytes, then played entry by entry: every landing's hash is the
// one its owner logged, the boards end as the game left them, with the header's scores.
::testing::AssertionResult playsBack(const Finished& f) {
  std::vector<unsigned char> bytes = encodeReplay(f.replay);
  Replay read;
  std::string why;
  if (bytes.empty() || !decodeReplay(bytes.data(), bytes.size(), read, why))
    return ::testing::AssertionFailure() << "not read back: " << why;
  NetReplayPlay play;
  startNetReplay(play, read);
  int landings = 0;
  for (int who; (who = nextNetReplayBoard(read, play)) >= 0;) {
    const LogEntry& entry = read.logs[who][play.next[who]];
    if (!playNetReplayEntry(read, play, who, nullptr))
      return ::testing::AssertionFailure() << "entry " << play.next[who] << " of board " << who;
    if (entry.kind == LOG_HASH) {
      ++landings;
      if (boardHash(play.boards[who]) != entry.hash)
        return ::testing::AssertionFailure() << "landing hash differs on board " << who;
    }
  }
  if (!netReplayOver(play)) return ::testing::AssertionFailure() << "the game did not end";
  if (landings < 10) return ::testing::AssertionFailure() << "only " << landings << " landings";
  for (int who = 0; who < VERSUS_PLAYERS; ++who) {
    if (boardHash(play.boards[who]) != f.hashes[who])
      return ::testing::AssertionFailure() << "board " << who << " ends otherwise";
    if (play.boards[who].player.board.score != read.header.players[who].score)
      return ::testing::AssertionFailure() << "board " << who << " scores otherwise";
  }
  return ::testing::AssertionSuccess();
}

TEST(NetReplay, EitherMachinesReplayPlaysBackTheGame) {
  const LinkProfile profiles[] = {{0, 0, 0, 0}, {100, 40, 10, 25}};
  for (unsigned seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Played played = playMatch(seed, profiles[seed % 2]);
    ASSERT_GE(played.host.size(), 2u);
    ASSERT_EQ(played.host.size(), played.guest.size());
    for (size_t game = 0; game < played.host.size(); ++game) {
      SCOPED_TRACE("game " + std::to_string(game + 1));
      const ReplayHeader& h = played.host[game].replay.header;
      EXPECT_EQ(h.mode, REPLAY_NETWORK);
      EXPECT_EQ(h.gameNumber, static_cast<int>(game) + 1);
      EXPECT_TRUE(played.host[game].replay.draws.empty());
      EXPECT_EQ(h.players[0].character, 1);
      EXPECT_EQ(h.players[1].character, 2);
      EXPECT_EQ(encodeReplay(played.host[game].replay), encodeReplay(played.guest[game].replay))
          << "the two machines keep different replays";
      EXPECT_TRUE(playsBack(played.host[game])) << "the host's";
      EXPECT_TRUE(playsBack(played.guest[game])) << "the guest's";
    }
    // The match before each game, as the end screen counts it: the games before it added up.
    for (size_t game = 1; game < played.host.size(); ++game) {
      const ReplayHeader& was = played.host[game - 1].replay.header;
      const ReplayHeader& h = played.host[game].replay.header;
      const VersusResult result = played.host[game - 1].result;
      for (int who = 0; who < VERSUS_PLAYERS; ++who) {
        EXPECT_EQ(h.players[who].totalBefore,
                  was.players[who].totalBefore + was.players[who].score);
        EXPECT_EQ(h.players[who].winsBefore, was.players[who].winsBefore + (result == who));
      }
    }
  }
}

// The index of board `who`'s first entry of `kind` after `from`.
size_t firstOf(const Replay& r, int who, LogKind kind, size_t from = 0) {
  for (size_t i = from; i < r.logs[who].size(); ++i)
    if (r.logs[who][i].kind == kind) return i;
  return r.logs[who].size();
}

TEST(NetReplay, ALogThatDoesNotFollowIsRefused) {
  Played played = playMatch(3, {0, 0, 0, 0});
  ASSERT_FALSE(played.guest.empty());
  const Replay good = played.guest[0].replay;
  NetReplayPlay play;
  ASSERT_TRUE(playNetReplayThrough(good, play));
  struct Case {
    const char* name;
    void (*tamper)(Replay&);
  };
  const Case cases[] = {
      {"a landing's hash changed", [](Replay& r) { r.logs[1][firstOf(r, 1, LOG_HASH)].hash ^= 1; }},
      {"a step number skipped", [](Replay& r) { r.logs[0][5].step += 1; }},
      {"a time going back",
       [](Replay& r) {
         size_t i = firstOf(r, 1, LOG_FALL, 3);
         r.logs[1][i].timeMs = r.logs[1][i - 1].timeMs - 1;
       }},
      {"a command turned into another",
       [](Replay& r) {
         LogEntry& e = r.logs[0][firstOf(r, 0, LOG_COMMAND)];
         e.command = e.command == CMD_DROP ? CMD_TURN_CLOCKWISE : CMD_DROP;
       }},
      {"a fall left out",
       [](Replay& r) { r.logs[1].erase(r.logs[1].begin() + firstOf(r, 1, LOG_FALL)); }},
      {"the guest's log cut short", [](Replay& r) { r.logs[1].resize(r.logs[1].size() / 2); }},
      {"another seed", [](Replay& r) { r.header.seed ^= 0x5555; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Replay bad = good;
    c.tamper(bad);
    EXPECT_FALSE(playNetReplayThrough(bad, play));
  }
}

}  // namespace
