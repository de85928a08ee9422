// The network messages: each kind comes back from its bytes as it went in, the bytes are laid
// out as the other side reads them, and a message short, long or holding a value out of range
// is refused.
#include "game/net_messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// A hello that passes every range check, as long as the character is in range. snprintf cuts the
// name to its field and terminates it; the longest names used here have sixteen characters.
NetMessage hello(const char* name, int character) {
  NetMessage m;
  m.kind = NET_HELLO;
  m.hello.protocol = NET_PROTOCOL;
  // Eight different bytes, so one that is lost or out of place shows.
  m.hello.fingerprint = 0x0123456789ABCDEFull;
  // In order: tower height, stone set, game time, difficulty, weather and attacks, the same order
  // as the HELLO_ offsets below.
  m.hello.settings = {12, STONES_NO_CROSS, 180, 5, -1, -1};
  m.hello.character = character;
  std::snprintf(m.hello.name, sizeof m.hello.name, "%s", name);
  return m;
}

// The seed has eight different bytes and the count-down stands at its upper bound, so the round
// trip also tries that edge.
NetMessage start() {
  NetMessage m;
  m.kind = NET_START;
  m.start = {0xFEDCBA9876543210ull, 3, NET_COUNTDOWN_MAX_MS};
  return m;
}

// Sets only what entries of every kind carry; the caller fills in the payload. Step 1 gets the
// time 0xF0000001.
LogEntry entry(LogKind kind, std::uint32_t step) {
  LogEntry e;
  e.kind = kind;
  e.step = step;
  e.timeMs = 0xF0000000u + step;  // high bits set: a width or sign fault shows
  return e;
}

// One entry of every kind with its payload at the edge of its range.
NetMessage everyKindLog() {
  NetMessage m;
  m.kind = NET_LOG;
  // The largest number a two-byte field can hold.
  m.log.gameNumber = 65535;
  // The payloads below are set by index into this list, so a new entry belongs at the end or the
  // indexes must move with it.
  LogEntry entries[] = {entry(LOG_FALL, 1),   entry(LOG_COMMAND, 2), entry(LOG_COMMAND, 3),
                        entry(LOG_STRIKE, 4), entry(LOG_STRIKE, 5),  entry(LOG_ATTACK, 6),
                        entry(LOG_END, 7),    entry(LOG_HASH, 8),    entry(LOG_WEATHER, 9)};
  entries[1].command = CMD_SLIDE_X_MINUS;
  entries[2].command = CMD_DROP_TO_LANDING;
  // The two strikes take the lowest and the highest piece the decoder accepts: -1 and MAXOBJECTS -
  // 1.
  entries[3].piece = -1;
  entries[4].piece = MAXOBJECTS - 1;
  entries[6].end = END_TIME_UP;
  // Top and bottom bit set, so a hash cut to 32 bits or with its halves swapped does not compare
  // equal.
  entries[7].hash = 0x8000000000000001ull;
  entries[8].weather = WEATHER_FAIR;
  m.log.count = 0;
  for (const LogEntry& e : entries) m.log.entries[m.log.count++] = e;
  return m;
}

// A full batch, each entry the largest kind.
NetMessage fullLog() {
  NetMessage m;
  m.kind = NET_LOG;
  m.log.gameNumber = 1;
  m.log.count = NET_LOG_BATCH_MAX;
  for (int i = 0; i < NET_LOG_BATCH_MAX; ++i) {
    m.log.entries[i] = entry(LOG_HASH, static_cast<std::uint32_t>(i));
    // The complement gives each entry its own hash with the high bits set; entry 0 has all 64.
    m.log.entries[i].hash = ~static_cast<std::uint64_t>(i);
  }
  return m;
}

// A batch of fall entries, the smallest kind.
NetMessage fallLog(int count) {
  // The game number stays as NetMessage starts it. A count of 0 gives the empty log, which the
  // encoder must refuse.
  NetMessage m;
  m.kind = NET_LOG;
  m.log.count = count;
  for (int i = 0; i < count; ++i) m.log.entries[i] = entry(LOG_FALL, static_cast<std::uint32_t>(i));
  return m;
}

NetMessage clock(int timeLeft, Weather weather) {
  NetMessage m;
  m.kind = NET_CLOCK;
  m.clock = {2, timeLeft, weather};
  return m;
}

NetMessage bye(ByeReason reason) {
  NetMessage m;
  m.kind = NET_BYE;
  m.bye.reason = reason;
  return m;
}

// Encodes into a buffer of the transport's largest message and cuts it to the size returned. A
// refused message has size 0 and so comes out empty.
Bytes encode(const NetMessage& m) {
  Bytes out(TRANSPORT_MAX_MESSAGE);
  const int size = encodeNetMessage(m, out.data(), static_cast<int>(out.size()));
  out.resize(static_cast<size_t>(size));
  return out;
}

// For the tests that only ask whether the bytes are accepted; the decoded message is dropped.
bool decodes(const Bytes& bytes) {
  NetMessage m;
  return decodeNetMessage(bytes.data(), static_cast<int>(bytes.size()), m);
}

// Compares the payload that belongs to the kind and no other, since an entry's bytes hold only
// that one. A fall or an attack is compared by kind, step and time alone.
void expectSameEntry(const LogEntry& a, const LogEntry& b, int i) {
  SCOPED_TRACE(i);
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.step, b.step);
  EXPECT_EQ(a.timeMs, b.timeMs);
  if (a.kind == LOG_COMMAND) {
    EXPECT_EQ(a.command, b.command);
  }
  if (a.kind == LOG_STRIKE) {
    EXPECT_EQ(a.piece, b.piece);
  }
  if (a.kind == LOG_END) {
    EXPECT_EQ(a.end, b.end);
  }
  if (a.kind == LOG_HASH) {
    EXPECT_EQ(a.hash, b.hash);
  }
  if (a.kind == LOG_WEATHER) {
    EXPECT_EQ(a.weather, b.weather);
  }
}

void expectSame(const NetMessage& a, const NetMessage& b) {
  // Stops here on different kinds, because the switch reads the same member of both messages.
  ASSERT_EQ(a.kind, b.kind);
  switch (a.kind) {
    case NET_HELLO:
      EXPECT_EQ(a.hello.protocol, b.hello.protocol);
      EXPECT_EQ(a.hello.fingerprint, b.hello.fingerprint);
      EXPECT_EQ(a.hello.settings.towerHeight, b.hello.settings.towerHeight);
      EXPECT_EQ(a.hello.settings.stones, b.hello.settings.stones);
      EXPECT_EQ(a.hello.settings.gameTime, b.hello.settings.gameTime);
      EXPECT_EQ(a.hello.settings.difficulty, b.hello.settings.difficulty);
      EXPECT_EQ(a.hello.settings.weatherOn, b.hello.settings.weatherOn);
      EXPECT_EQ(a.hello.settings.attacks, b.hello.settings.attacks);
      EXPECT_EQ(a.hello.character, b.hello.character);
      EXPECT_STREQ(a.hello.name, b.hello.name);
      break;
    case NET_START:
      EXPECT_EQ(a.start.seed, b.start.seed);
      EXPECT_EQ(a.start.gameNumber, b.start.gameNumber);
      EXPECT_EQ(a.start.countdownMs, b.start.countdownMs);
      break;
    case NET_LOG:
      EXPECT_EQ(a.log.gameNumber, b.log.gameNumber);
      // Must hold before the loop, which indexes both logs by the first one's count.
      ASSERT_EQ(a.log.count, b.log.count);
      for (int i = 0; i < a.log.count; ++i) expectSameEntry(a.log.entries[i], b.log.entries[i], i);
      break;
    case NET_CLOCK:
      EXPECT_EQ(a.clock.gameNumber, b.clock.gameNumber);
      EXPECT_EQ(a.clock.timeLeft, b.clock.timeLeft);
      EXPECT_EQ(a.clock.weather, b.clock.weather);
      break;
    case NET_BYE:
      EXPECT_EQ(a.bye.reason, b.bye.reason);
      break;
  }
}

// The good messages that the round trip and the cutting test share. Add a new kind of message here
// and to expectSame, so that both tests cover it.
std::vector<NetMessage> everyMessage() {
  return {hello("Morgan the Bold!", 7),  // the longest name
          hello("", 0),
          start(),
          everyKindLog(),
          fullLog(),
          fallLog(1),
          clock(-1, WEATHER_FAIR),
          clock(NET_GAME_TIME_MAX, WEATHER_SUNNY),
          bye(BYE_LEFT),
          bye(BYE_LATE)};
}

TEST(NetMessagesTest, EveryMessageComesBackFromItsBytes) {
  for (const NetMessage& sent : everyMessage()) {
    SCOPED_TRACE(static_cast<int>(sent.kind));
    Bytes bytes = encode(sent);
    // An empty result means that the encoder refused a message it should take.
    ASSERT_FALSE(bytes.empty());
    EXPECT_LE(static_cast<int>(bytes.size()), NET_MESSAGE_MAX);
    NetMessage got;
    ASSERT_TRUE(decodeNetMessage(bytes.data(), static_cast<int>(bytes.size()), got));
    expectSame(sent, got);
  }
  // A full batch of hashes is exactly the bound, so NET_MESSAGE_MAX is neither too small nor
  // larger than needed. It must also fit what the transport carries.
  EXPECT_EQ(static_cast<int>(encode(fullLog()).size()), NET_MESSAGE_MAX);
  EXPECT_LE(NET_MESSAGE_MAX, TRANSPORT_MAX_MESSAGE);
}

// The other side reads these bytes: little-endian fields of their own widths, in order.
TEST(NetMessagesTest, TheBytesAreLaidOutFieldByField) {
  // The kind, then game 2 as 2, 0, then the time -1 as two bytes of 0xFF, then the weather in one
  // byte.
  EXPECT_EQ(encode(clock(-1, WEATHER_WINDY)), (Bytes{NET_CLOCK, 2, 0, 0xFF, 0xFF, 3}));
  NetMessage log;
  log.kind = NET_LOG;
  log.log.gameNumber = 0x0102;
  log.log.count = 2;
  log.log.entries[0] = entry(LOG_STRIKE, 0x0A0B0C0D);
  log.log.entries[0].timeMs = 0x11223344;
  log.log.entries[0].piece = -1;
  log.log.entries[1] = entry(LOG_COMMAND, 1);
  log.log.entries[1].timeMs = 2;
  log.log.entries[1].command = CMD_DROP;
  // Four bytes of header: the kind, the game number with its low byte first, and the count. Each
  // entry is its kind, four bytes of step, four of time and its payload; the strike's piece -1
  // becomes 0xFF.
  EXPECT_EQ(encode(log),
            (Bytes{NET_LOG,     0x02, 0x01, 2,                                         //
                   LOG_STRIKE,  0x0D, 0x0C, 0x0B, 0x0A, 0x44, 0x33, 0x22, 0x11, 0xFF,  //
                   LOG_COMMAND, 1,    0,    0,    0,    2,    0,    0,    0,    CMD_DROP}));
  // The seed comes low byte first, then game 3 as 3, 0, then the count-down of 10000, which is
  // 0x2710, as 0x10, 0x27.
  EXPECT_EQ(encode(start()),
            (Bytes{NET_START, 0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE, 3, 0, 0x10, 0x27}));
  EXPECT_EQ(encode(bye(BYE_STALLED)), (Bytes{NET_BYE, BYE_STALLED}));
}

TEST(NetMessagesTest, AMessageCutShortOrRunningOnIsRefused) {
  for (const NetMessage& sent : everyMessage()) {
    SCOPED_TRACE(static_cast<int>(sent.kind));
    const Bytes bytes = encode(sent);
    // Tries each shorter length, the empty message included. A log cut between two entries is
    // refused too, because its count still promises the missing ones.
    for (size_t size = 0; size < bytes.size(); ++size)
      EXPECT_FALSE(decodes(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(size))))
          << size << " of " << bytes.size() << " bytes";
    Bytes longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(decodes(longer));
  }
  NetMessage m;
  // A null pointer is refused even with a size above zero.
  EXPECT_FALSE(decodeNetMessage(nullptr, 4, m));
}

// Offsets of the fields the cases below change.
constexpr size_t HELLO_TOWER = 11, HELLO_STONES = 12, HELLO_TIME = 13, HELLO_DIFFICULTY = 15,
                 HELLO_WEATHER = 16, HELLO_ATTACKS = 17, HELLO_CHARACTER = 18,
                 HELLO_NAME_LENGTH = 19, HELLO_NAME = 20;
// The kind takes one byte and the seed eight, so the game number starts at 9; its two bytes put
// the count-down at 11.
constexpr size_t START_GAME = 9, START_COUNTDOWN = 11;
// ENTRY_KIND and ENTRY_PAYLOAD are those of a log's first entry: it starts at 4, and its payload
// follows one byte of kind, four of step and four of time, at 13.
constexpr size_t LOG_GAME = 1, LOG_COUNT = 3, ENTRY_KIND = 4, ENTRY_PAYLOAD = 13;
constexpr size_t CLOCK_GAME = 1, CLOCK_TIME = 3, CLOCK_WEATHER = 5;

TEST(NetMessagesTest, AValueOutOfItsRangeIsRefused) {
  struct Case {
    const char* what;
    NetMessage base;
    // Values of two bytes need two pairs, low byte first: 0x11 and 0x0E make 0x0E11, which is
    // 3601, one second over the hour.
    std::vector<std::pair<size_t, unsigned char>> bytes;  // offset, new value
    Bytes appended;
  };
  // Each base is a good log of one entry, so the byte a case changes is the only thing wrong with
  // it.
  NetMessage command = fallLog(1);
  command.log.entries[0].kind = LOG_COMMAND;
  command.log.entries[0].command = CMD_DROP;
  NetMessage strike = fallLog(1);
  strike.log.entries[0].kind = LOG_STRIKE;
  NetMessage end = fallLog(1);
  end.log.entries[0].kind = LOG_END;
  end.log.entries[0].end = END_NO_ROOM;
  NetMessage weather = fallLog(1);
  weather.log.entries[0].kind = LOG_WEATHER;
  weather.log.entries[0].weather = WEATHER_WINDY;
  // The name is already at its limit. The case that uses it raises the length to 17 and appends
  // one letter, so the size of the message still agrees and only the bound on the name can refuse
  // it.
  const NetMessage name16 = hello("sixteen letters!", 1);
  // A log past the batch likewise gets nine more bytes, the size of a fall entry, so that its
  // length matches the raised count. In the count-down case 0x11 replaces the low byte of 10000
  // and gives 10001.
  const Case cases[] = {
      {"no kind", bye(BYE_LEFT), {{0, 0}}, {}},
      {"an unknown kind", bye(BYE_LEFT), {{0, 6}}, {}},
      {"the last kind", bye(BYE_LEFT), {{0, 255}}, {}},
      {"a tower height of no setting", hello("a", 0), {{HELLO_TOWER, 9}}, {}},
      {"an unknown stone set", hello("a", 0), {{HELLO_STONES, 2}}, {}},
      {"no game time", hello("a", 0), {{HELLO_TIME, 0}, {HELLO_TIME + 1, 0}}, {}},
      {"a game time over an hour", hello("a", 0), {{HELLO_TIME, 0x11}, {HELLO_TIME + 1, 0x0E}}, {}},
      {"difficulty 6", hello("a", 0), {{HELLO_DIFFICULTY, 6}}, {}},
      {"weather neither on nor off", hello("a", 0), {{HELLO_WEATHER, 0}}, {}},
      {"attacks 2", hello("a", 0), {{HELLO_ATTACKS, 2}}, {}},
      {"a character past the last", hello("a", 0), {{HELLO_CHARACTER, 8}}, {}},
      {"a bell in the name", hello("ab", 0), {{HELLO_NAME + 1, 0x07}}, {}},
      {"a delete in the name", hello("ab", 0), {{HELLO_NAME, 0x7F}}, {}},
      {"a name of seventeen", name16, {{HELLO_NAME_LENGTH, 17}}, {'x'}},
      {"game number 0", start(), {{START_GAME, 0}, {START_GAME + 1, 0}}, {}},
      {"a count-down over ten seconds", start(), {{START_COUNTDOWN, 0x11}}, {}},
      {"a log of game 0", fallLog(1), {{LOG_GAME, 0}, {LOG_GAME + 1, 0}}, {}},
      {"an empty log", fallLog(1), {{LOG_COUNT, 0}}, {}},
      {"a log past the batch",
       fallLog(NET_LOG_BATCH_MAX),
       {{LOG_COUNT, NET_LOG_BATCH_MAX + 1}},
       Bytes(9, 0)},
      {"an unknown entry", fallLog(1), {{ENTRY_KIND, LOG_KIND_END}}, {}},
      {"a command past the last", command, {{ENTRY_PAYLOAD, CMD_COUNT}}, {}},
      {"a camera command", command, {{ENTRY_PAYLOAD, CMD_TILT_UP}}, {}},
      {"the game-wide quit", command, {{ENTRY_PAYLOAD, CMD_QUIT}}, {}},
      {"a strike on piece 90", strike, {{ENTRY_PAYLOAD, MAXOBJECTS}}, {}},
      {"a strike on piece -2", strike, {{ENTRY_PAYLOAD, 0xFE}}, {}},
      {"an end without a reason", end, {{ENTRY_PAYLOAD, END_NONE}}, {}},
      {"an unknown end", end, {{ENTRY_PAYLOAD, END_TIME_UP + 1}}, {}},
      {"weather past the last", weather, {{ENTRY_PAYLOAD, WEATHER_FAIR + 1}}, {}},
      {"lightning as weather", weather, {{ENTRY_PAYLOAD, WEATHER_LIGHTNING}}, {}},
      {"a clock of game 0", clock(5, WEATHER_ICY), {{CLOCK_GAME, 0}, {CLOCK_GAME + 1, 0}}, {}},
      {"a clock below time up",
       clock(5, WEATHER_ICY),
       {{CLOCK_TIME, 0xFE}, {CLOCK_TIME + 1, 0xFF}},
       {}},
      {"a clock over an hour",
       clock(5, WEATHER_ICY),
       {{CLOCK_TIME, 0x11}, {CLOCK_TIME + 1, 0x0E}},
       {}},
      {"an unknown weather", clock(5, WEATHER_ICY), {{CLOCK_WEATHER, WEATHER_FAIR + 1}}, {}},
      {"an unknown bye", bye(BYE_LEFT), {{1, BYE_REASON_END}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = encode(c.base);
    ASSERT_TRUE(decodes(bytes));  // the case changes a message that was good
    for (const auto& [offset, value] : c.bytes) {
      // Guards the write below against an offset past the message.
      ASSERT_LT(offset, bytes.size());
      bytes[offset] = value;
    }
    // Appended after the changes, so the offsets count from the encoded message.
    bytes.insert(bytes.end(), c.appended.begin(), c.appended.end());
    EXPECT_FALSE(decodes(bytes));
  }
}

// The sender holds itself to the reader's ranges: nothing the other side would drop, nothing
// cut to fit its field, nothing past the buffer.
TEST(NetMessagesTest, TheEncoderWritesNothingTheDecoderWouldRefuse) {
  struct Case {
    const char* what;
    NetMessage message;
  };
  NetMessage game70000 = start();
  game70000.start.gameNumber = 70000;  // 70000 - 65536 would be a good game number
  NetMessage character256 = hello("a", 0);
  // Cut to its one byte this would become 0, a good character, so the encoder must check the value
  // before it writes it.
  character256.hello.character = 256;
  NetMessage camera = fallLog(1);
  camera.log.entries[0].kind = LOG_COMMAND;
  camera.log.entries[0].command = CMD_ZOOM_IN;
  NetMessage unknown = bye(BYE_LEFT);
  unknown.kind = static_cast<NetMessageKind>(9);
  NetMessage longName = hello("a", 0);
  // Fills the whole field, so the encoder must find the name too long without reading past the
  // field for its end.
  std::memset(longName.hello.name, 'n', sizeof longName.hello.name);  // not terminated
  const Case cases[] = {
      {"game 70000", game70000},    {"character 256", character256},
      {"a camera command", camera}, {"an empty log", fallLog(0)},
      {"an unknown kind", unknown}, {"a name past the bound", longName},
  };
  unsigned char out[TRANSPORT_MAX_MESSAGE];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // 0 is the encoder's refusal; no good message has that size.
    EXPECT_EQ(encodeNetMessage(c.message, out, sizeof out), 0);
  }
  const int size = static_cast<int>(encode(fullLog()).size());
  // One byte too few must refuse the whole log rather than write a part of it, and a buffer of
  // exactly its size must do.
  EXPECT_EQ(encodeNetMessage(fullLog(), out, size - 1), 0);
  EXPECT_EQ(encodeNetMessage(fullLog(), out, size), size);
}

// The protocol fills the top 8 of the value's 32 bits, which leaves 24 for a fingerprint of 64.
// The bits flipped below lie on both sides of that edge, 23 and 24, and at both ends, so the upper
// part of the fingerprint must count as well.
TEST(NetMessagesTest, TheConnectValueCarriesTheProtocolAndTheFingerprint) {
  const std::uint64_t rules = 0x1234567890ABCDEFull;
  EXPECT_EQ(netConnectValue(NET_PROTOCOL, rules) >> 24, static_cast<std::uint32_t>(NET_PROTOCOL));
  // The same rules under the next protocol must give another value.
  EXPECT_NE(netConnectValue(NET_PROTOCOL, rules), netConnectValue(NET_PROTOCOL + 1, rules));
  // A change anywhere in the fingerprint changes the value.
  for (int bit : {0, 23, 24, 40, 63})
    EXPECT_NE(netConnectValue(NET_PROTOCOL, rules),
              netConnectValue(NET_PROTOCOL, rules ^ (1ull << bit)))
        << bit;
}

}  // namespace
