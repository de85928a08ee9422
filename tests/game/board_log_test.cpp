// The board log: a board played with every kind of step and recorded replays into a mirror
// that equals the owner after every entry, hash for hash; a log changed anywhere is refused;
// and the rules' fingerprint holds its value.
#include "game/board_log.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/support/board_compare.h"

namespace {

// The list holds eight commands and record() picks one with rng() % 8, so a command added here is
// drawn only once that number grows too.
constexpr Command RANDOM_COMMANDS[] = {
    CMD_SLIDE_X_MINUS,  CMD_SLIDE_X_PLUS,       CMD_SLIDE_Z_MINUS, CMD_SLIDE_Z_PLUS,
    CMD_TURN_CLOCKWISE, CMD_TURN_ANTICLOCKWISE, CMD_DROP,          CMD_DROP_TO_LANDING};
// Drawn with rng() % 5 in record(), which has to match the number of entries.
constexpr Weather RANDOM_WEATHER[] = {WEATHER_SUNNY, WEATHER_FOGGY, WEATHER_ICY, WEATHER_WINDY,
                                      WEATHER_FAIR};

// Spreads the seeds over the settings: seed 11 gives difficulty 2, the standard stones and the
// standard height, while seed 12 gives difficulty 3, no cross and height 8. Twelve seeds in a row
// meet each pairing of stones and height.
NetSettings settingsFor(unsigned seed) {
  NetSettings settings;
  settings.difficulty = 1 + static_cast<int>(seed % 5);
  settings.stones = seed % 3 == 0 ? STONES_NO_CROSS : STONES_STANDARD;
  settings.towerHeight = seed % 4 == 0 ? 8 : TOWER_STANDARD_HEIGHT;
  return settings;
}

struct Recording {
  NetSettings settings;
  std::uint64_t seed = 0;
  BoardLog log;
  std::vector<NetBoard> after;  // the owner after each recorded step (steps says where)
};

// A board played to its end by random steps of every kind, as the session's timers and the
// other machine would give them.
Recording record(unsigned seed) {
  // The generator is seeded and std::mt19937 gives the same numbers everywhere, so a seed names
  // one fixed run of choices and a failure can be repeated from the seed in its trace.
  std::mt19937 rng(seed);
  Recording rec;
  rec.settings = settingsFor(seed);
  rec.seed = rng();
  NetBoard board;
  startNetBoard(board, rec.settings, rec.seed, 0);
  std::uint32_t t = 0;
  // The limit on entries only keeps a board that never ends from looping for ever; the replay test
  // then fails it, as it expects an end on the mirror.
  while (board.play.ended[0] == END_NONE && rec.log.entries.size() < 3000) {
    // Time moves on by 1 to 120 at each turn, so no step is given an earlier time than the one
    // before it.
    t += 1 + rng() % 120;
    unsigned pick = rng() % 100;
    // Out of 100 picks, 30 are falls, 55 commands, 5 strikes, 4 attacks and 5 changes of weather.
    // The last one is a time-up in one case of eight, about once in 800 turns, and otherwise logs
    // nothing.
    if (pick < 30) {
      logFall(board, rec.log, t);
    } else if (pick < 85) {
      logCommand(board, rec.log, RANDOM_COMMANDS[rng() % 8], t);
    } else if (pick < 90) {
      logStrike(board, rec.log, t);
    } else if (pick < 94) {
      logAttack(board, rec.log, t);
    } else if (pick < 99) {
      logWeather(board, rec.log, RANDOM_WEATHER[rng() % 5], t);
    } else if (rng() % 8 == 0) {
      logTimeUp(board, rec.log, t);
    }
    // A copy is kept even when the turn logged nothing, so neighbouring copies may have the same
    // step count.
    rec.after.push_back(board);
  }
  return rec;
}

// Replays the log; the index of the first entry refused, or -1.
int firstRefused(const Recording& rec, const std::vector<LogEntry>& entries) {
  // The mirror has to start from the same settings, seed and time as the owner in record(), or
  // even an unchanged log would part from it.
  NetBoard mirror;
  startNetBoard(mirror, rec.settings, rec.seed, 0);
  for (size_t i = 0; i < entries.size(); ++i)
    if (!applyLogEntry(mirror, entries[i])) return static_cast<int>(i);
  return -1;
}

TEST(BoardLog, ReplayEqualsTheOwnerAfterEveryStep) {
  int hashes = 0, strikes = 0, attacks = 0, weathers = 0, ends = 0;
  for (unsigned seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(seed);
    Recording rec = record(seed);
    NetBoard mirror;
    startNetBoard(mirror, rec.settings, rec.seed, 0);
    size_t next = 0;
    for (const LogEntry& e : rec.log.entries) {
      ASSERT_TRUE(applyLogEntry(mirror, e)) << "entry " << e.step << " kind " << e.kind;
      hashes += e.kind == LOG_HASH;
      strikes += e.kind == LOG_STRIKE;
      attacks += e.kind == LOG_ATTACK;
      weathers += e.kind == LOG_WEATHER;
      ends += e.kind == LOG_END;
      // An owner's copy is compared only once the mirror has reached its step count, so entries in
      // the middle of a step are not held against it. The loop takes several copies when they
      // share a count.
      while (next < rec.after.size() && rec.after[next].steps == mirror.steps) {
        const NetBoard& owner = rec.after[next++];
        ASSERT_TRUE(sameBoard(owner.player.board, mirror.player.board)) << "at step " << e.step;
        ASSERT_EQ(boardHash(owner), boardHash(mirror));
        ASSERT_EQ(owner.play.ended[0], mirror.play.ended[0]);
        ASSERT_EQ(owner.play.attacksReceived[0], mirror.play.attacksReceived[0]);
        ASSERT_EQ(owner.play.strikes[0], mirror.play.strikes[0]);
        ASSERT_EQ(owner.match.weather, mirror.match.weather);
      }
    }
    EXPECT_NE(mirror.play.ended[0], END_NONE);
  }
  // The boards met every kind of entry, landings and ends included.
  EXPECT_GT(hashes, 300);
  EXPECT_GT(strikes, 30);
  EXPECT_GT(attacks, 30);
  EXPECT_GT(weathers, 30);
  // One end for each of the 30 seeds: a change to the number of seeds changes this number too.
  EXPECT_EQ(ends, 30);
}

TEST(BoardLog, HashSeesEveryFieldTheRulesKeep) {
  NetBoard a;
  startNetBoard(a, NetSettings{}, 7, 0);
  const std::uint64_t base = boardHash(a);
  struct Change {
    const char* what;
    void (*change)(NetBoard&);
  };
  const Change changes[] = {
      {"a cell", [](NetBoard& b) { b.player.board.grid.cells[0] ^= 1; }},
      {"a piece's place", [](NetBoard& b) { ++b.player.board.pieces[40].gridX; }},
      {"a piece's turn", [](NetBoard& b) { ++b.player.board.pieces[3].orientation; }},
      {"the score", [](NetBoard& b) { ++b.player.board.score; }},
      {"the current piece", [](NetBoard& b) { ++b.player.board.currentPiece; }},
      {"the wind's draws", [](NetBoard& b) { ++b.player.board.draws.state; }},
      {"the weather", [](NetBoard& b) { b.match.weather = WEATHER_ICY; }},
      {"an attack", [](NetBoard& b) { ++b.play.attacksReceived[0]; }},
      {"the end", [](NetBoard& b) { b.play.ended[0] = END_TOP_ROWS; }},
  };
  // Each change is made alone on a fresh copy, so a field the hash misses can't hide behind an
  // earlier change.
  for (const Change& c : changes) {
    NetBoard b = a;
    c.change(b);
    EXPECT_NE(boardHash(b), base) << c.what;
  }
}

TEST(BoardLog, ChangedLogIsRefused) {
  Recording rec = record(11);
  const std::vector<LogEntry>& good = rec.log.entries;
  // The untouched log must replay to its end, or the refusals below would prove nothing.
  ASSERT_EQ(firstRefused(rec, good), -1);
  // Searches the good log, so an index fits a copy only until something is erased from or inserted
  // into it.
  auto findKind = [&](LogKind kind, size_t from = 0) {
    for (size_t i = from; i < good.size(); ++i)
      if (good[i].kind == kind) return i;
    return good.size();
  };
  // Closes the gap in the step numbers after an entry is taken out or put in, so that the log has
  // to be refused for what it says and not for its numbering.
  auto renumber = [](std::vector<LogEntry>& v) {
    for (size_t i = 0; i < v.size(); ++i) v[i].step = static_cast<std::uint32_t>(i);
  };
  struct Case {
    const char* what;
    std::vector<LogEntry> entries;
  };
  std::vector<Case> cases;
  {
    // A drop to the landing given as a slide: the landing's hash no longer matches.
    std::vector<LogEntry> v = good;
    size_t i = findKind(LOG_HASH);
    ASSERT_LT(i, v.size());
    // The case alters a command, so this recording's first landing has to come from one and not
    // from a fall; another seed may not give that.
    ASSERT_EQ(v[i - 1].kind, LOG_COMMAND);
    v[i - 1].command = CMD_TURN_CLOCKWISE;
    cases.push_back({"a landing's command changed", v});
  }
  {
    std::vector<LogEntry> v = good;
    size_t i = findKind(LOG_FALL);
    v.erase(v.begin() + static_cast<long>(i));
    renumber(v);
    cases.push_back({"a fall left out", v});
  }
  {
    std::vector<LogEntry> v = good;
    v[findKind(LOG_HASH)].hash ^= 1;
    cases.push_back({"a hash changed", v});
  }
  {
    std::vector<LogEntry> v = good;
    size_t i = findKind(LOG_HASH);
    v.erase(v.begin() + static_cast<long>(i));
    renumber(v);
    cases.push_back({"a landing's hash left out", v});
  }
  {
    std::vector<LogEntry> v = good;
    LogEntry& s = v[findKind(LOG_STRIKE)];
    // Swaps -1 and 0, and turns any other piece into -1, so the entry always differs from the
    // recorded one.
    s.piece = s.piece == -1 ? 0 : -1;
    cases.push_back({"a strike's piece changed", v});
  }
  {
    std::vector<LogEntry> v = good;
    LogEntry extra = v[findKind(LOG_HASH)];
    v.insert(v.begin() + 1, extra);
    renumber(v);
    cases.push_back({"a hash with no landing", v});
  }
  {
    std::vector<LogEntry> v = good;
    // Not renumbered, as the number itself is under test: entry 5 now says step 6.
    v[5].step += 1;
    cases.push_back({"a step number skipped", v});
  }
  {
    std::vector<LogEntry> v = good;
    v[6].timeMs = v[5].timeMs - 1;
    cases.push_back({"time going back", v});
  }
  {
    std::vector<LogEntry> v = good;
    LogEntry& e = v.back();
    ASSERT_EQ(e.kind, LOG_END);
    e.end = e.end == END_TOP_ROWS ? END_NO_ROOM : END_TOP_ROWS;
    cases.push_back({"the wrong end", v});
  }
  {
    std::vector<LogEntry> v = good;
    // Copying the end entry keeps its time, and the step number follows on, so only the board's
    // having ended is left as a reason to refuse the fall.
    LogEntry after = v.back();
    after.kind = LOG_FALL;
    after.step += 1;
    v.push_back(after);
    cases.push_back({"a step after the end", v});
  }
  // Any refusal will do, wherever it comes: a change may show only at a later entry, such as the
  // next hash.
  for (const Case& c : cases) EXPECT_NE(firstRefused(rec, c.entries), -1) << c.what;
}

TEST(BoardLog, RulesFingerprintHoldsItsValue) {
  // On a mismatch GoogleTest prints both values in decimal, while the constant is written in
  // hexadecimal.
  EXPECT_EQ(rulesFingerprint(), 0x7D2E529FA1E6C21Eull)
      << "The rules or the log changed what a game does: raise NET_PROTOCOL in "
         "game/net_messages.h and hold the fingerprint to its new value here.";
}

}  // namespace
