// The network messages' bytes: a writer and a reader of little-endian fields over a bounded
// buffer, and one routine per message kind each way.
#include "game/net_messages.h"

#include <algorithm>
#include <cstring>

#include "game/board_setup.h"
#include "models/catalogue.h"

namespace {

// Turns a NetMessage into bytes and back through paired write and read routines, which must handle
// the same fields in the same order and widths. Neither side stops at a bad field: the writer and
// the reader each carry a `failed` flag, tested once a group of fields is done. encodeNetMessage
// passes its own bytes through decodeNetMessage, so a limit set in a read routine also binds what
// is sent. The log entry routines are shared with other callers and therefore report their own
// faults.
void putU8(ByteWriter& w, long long value) { putUnsigned(w, value, 1); }
void putU16(ByteWriter& w, long long value) { putUnsigned(w, value, 2); }
void putU32(ByteWriter& w, std::uint32_t value) { putBytes(w, value, 4); }
void putU64(ByteWriter& w, std::uint64_t value) { putBytes(w, value, 8); }
void putI8(ByteWriter& w, int value) { putSigned(w, value, 1); }
void putI16(ByteWriter& w, int value) { putSigned(w, value, 2); }

unsigned takeU8(ByteReader& r) { return static_cast<unsigned>(takeBytes(r, 1)); }
unsigned takeU16(ByteReader& r) { return static_cast<unsigned>(takeBytes(r, 2)); }
std::uint32_t takeU32(ByteReader& r) { return static_cast<std::uint32_t>(takeBytes(r, 4)); }
std::uint64_t takeU64(ByteReader& r) { return takeBytes(r, 8); }
int takeI16(ByteReader& r) { return static_cast<int>(takeSigned(r, 2)); }
int takeI8(ByteReader& r) { return static_cast<int>(takeSigned(r, 1)); }

bool inRange(int value, int low, int high) { return value >= low && value <= high; }
bool isFlag(int value) { return value == 1 || value == -1; }

// Only heights listed in TOWER_HEIGHTS pass; a height between two listed ones is refused, which a
// range check would let through.
bool knownTowerHeight(int levels) {
  for (int i = 0; i < TOWER_HEIGHT_COUNT; ++i)
    if (TOWER_HEIGHTS[i].levels == levels) return true;
  return false;
}
bool knownStoneSet(int stones) {
  for (int i = 0; i < STONE_SET_COUNT; ++i)
    if (STONE_SETS[i].stones == stones) return true;
  return false;
}

// The one list behind isBoardCommand, which both the log writer and the log reader ask. A command
// left out of it can be neither written to a log nor read from one.
constexpr Command BOARD_COMMANDS[] = {
    CMD_SLIDE_X_MINUS,  CMD_SLIDE_X_PLUS,       CMD_SLIDE_Z_MINUS, CMD_SLIDE_Z_PLUS,
    CMD_TURN_CLOCKWISE, CMD_TURN_ANTICLOCKWISE, CMD_DROP,          CMD_DROP_TO_LANDING,
};

// --- hello -----------------------------------------------------------------------------------

void writeHello(ByteWriter& w, const NetHello& h) {
  putU16(w, h.protocol);
  putU64(w, h.fingerprint);
  putU8(w, h.settings.towerHeight);
  putU8(w, h.settings.stones);
  putU16(w, h.settings.gameTime);
  putU8(w, h.settings.difficulty);
  putI8(w, h.settings.weatherOn);
  putI8(w, h.settings.attacks);
  putU8(w, h.character);
  // The limit is the array's full size, so a name without a terminator is not read past its end.
  // Such a name measures NET_NAME_MAX + 1, or 17, which readHello refuses, so encoding returns 0
  // instead of sending a shortened name.
  const int length = static_cast<int>(strnlen(h.name, NET_NAME_MAX + 1));
  putU8(w, length);
  for (int i = 0; i < length; ++i) putU8(w, static_cast<unsigned char>(h.name[i]));
}

bool readHello(ByteReader& r, NetHello& h) {
  h.protocol = static_cast<int>(takeU16(r));
  h.fingerprint = takeU64(r);
  h.settings.towerHeight = static_cast<int>(takeU8(r));
  // Held as a plain number until knownStoneSet has accepted it; only then does it become a
  // StoneSet.
  const int stones = static_cast<int>(takeU8(r));
  h.settings.gameTime = static_cast<int>(takeU16(r));
  h.settings.difficulty = static_cast<int>(takeU8(r));
  h.settings.weatherOn = takeI8(r);
  h.settings.attacks = takeI8(r);
  h.character = static_cast<int>(takeU8(r));
  const int length = static_cast<int>(takeU8(r));
  // Tested before any value is judged, since a value taken from a reader that has failed means
  // nothing.
  if (r.failed || !knownStoneSet(stones)) return false;
  h.settings.stones = static_cast<StoneSet>(stones);
  if (netSettingsFault(h.settings) || !inRange(h.character, 0, CHARACTER_COUNT - 1) ||
      !inRange(length, 0, NET_NAME_MAX))
    return false;
  // The name is shown and printed: printable ASCII only, so no control byte reaches a screen.
  for (int i = 0; i < length; ++i) {
    const unsigned c = takeU8(r);
    if (c < 0x20 || c > 0x7E) return false;
    h.name[i] = static_cast<char>(c);
  }
  // The length was checked above, so at the longest name, 16 bytes, this writes name[16], the last
  // element.
  h.name[length] = '\0';
  return !r.failed;
}

// --- start -----------------------------------------------------------------------------------

void writeStart(ByteWriter& w, const NetStart& s) {
  putU64(w, s.seed);
  putU16(w, s.gameNumber);
  putU16(w, s.countdownMs);
}

// Only the lower bound of the game number needs a test: two unsigned bytes cannot hold more than
// 65535.
bool readStart(ByteReader& r, NetStart& s) {
  s.seed = takeU64(r);
  s.gameNumber = static_cast<int>(takeU16(r));
  s.countdownMs = static_cast<int>(takeU16(r));
  return !r.failed && s.gameNumber >= 1 && inRange(s.countdownMs, 0, NET_COUNTDOWN_MAX_MS);
}

// --- board log -------------------------------------------------------------------------------

void writeLog(ByteWriter& w, const NetLog& log) {
  putU16(w, log.gameNumber);
  putU8(w, log.count);
  // The second bound keeps the loop inside `entries` when `count` is too large. A count of 33
  // would be written with 32 entries, and readLog then refuses the count, so nothing is sent.
  for (int i = 0; i < log.count && i < NET_LOG_BATCH_MAX; ++i) writeLogEntry(w, log.entries[i]);
}

bool readLog(ByteReader& r, NetLog& log) {
  log.gameNumber = static_cast<int>(takeU16(r));
  log.count = static_cast<int>(takeU8(r));
  // The count must be in range before the loop, as it decides how many elements of `entries` are
  // filled. An empty batch is refused too.
  if (r.failed || log.gameNumber < 1 || !inRange(log.count, 1, NET_LOG_BATCH_MAX)) return false;
  for (int i = 0; i < log.count; ++i) {
    // An entry carries only the fields of its kind. The reset gives the others their defaults, so
    // nothing remains from a message decoded earlier into the same record.
    log.entries[i] = LogEntry{};
    // A non-null result is the reason for refusal; one bad entry refuses the whole batch.
    if (readLogEntry(r, log.entries[i])) return false;
  }
  return true;
}

// --- clock and bye ---------------------------------------------------------------------------

void writeClock(ByteWriter& w, const NetClock& c) {
  putU16(w, c.gameNumber);
  putI16(w, c.timeLeft);
  putU8(w, c.weather);
}

bool readClock(ByteReader& r, NetClock& c) {
  c.gameNumber = static_cast<int>(takeU16(r));
  // Signed, because -1 stands for time up.
  c.timeLeft = takeI16(r);
  const unsigned weather = takeU8(r);
  if (r.failed || c.gameNumber < 1 || !inRange(c.timeLeft, -1, NET_GAME_TIME_MAX) ||
      weather > WEATHER_FAIR)
    return false;
  c.weather = static_cast<Weather>(weather);
  return true;
}

bool readBye(ByteReader& r, NetBye& b) {
  const unsigned reason = takeU8(r);
  if (r.failed || reason >= BYE_REASON_END) return false;
  b.reason = static_cast<ByeReason>(reason);
  return true;
}

}  // namespace

// Gives the first fault found, as a string literal the caller need not free. readHello applies the
// same test to settings that arrive.
const char* netSettingsFault(const NetSettings& s) {
  if (!knownTowerHeight(s.towerHeight)) return "unknown tower height";
  if (!knownStoneSet(s.stones)) return "unknown stone set";
  if (!inRange(s.gameTime, 1, NET_GAME_TIME_MAX)) return "game time out of range";
  if (!inRange(s.difficulty, 0, 5)) return "unknown difficulty";
  if (!isFlag(s.weatherOn) || !isFlag(s.attacks)) return "a setting is not on or off";
  return nullptr;
}

// Writes kind, step and time, 9 bytes, then what the kind adds. A bad value sets `w.failed` but is
// still written, so the caller must test the flag before using the bytes.
void writeLogEntry(ByteWriter& w, const LogEntry& e) {
  putU8(w, e.kind);
  putU32(w, e.step);
  putU32(w, e.timeMs);
  switch (e.kind) {
    case LOG_COMMAND:
      if (e.command >= CMD_COUNT || !isBoardCommand(e.command)) w.failed = true;
      putU8(w, e.command);
      break;
    case LOG_STRIKE:
      if (!inRange(e.piece, -1, MAXOBJECTS - 1)) w.failed = true;
      putI8(w, e.piece);
      break;
    case LOG_END:
      if (!inRange(e.end, END_ALL_PIECES, END_TIME_UP)) w.failed = true;
      putU8(w, e.end);
      break;
    case LOG_HASH:
      // The longest entry, 9 + 8 = 17 bytes. A full batch is 4 + 32 * 17 = 548 bytes, which is
      // NET_MESSAGE_MAX; a longer kind of entry would have to raise that sum.
      putU64(w, e.hash);
      break;
    case LOG_WEATHER:
      // Lightning is a strike of its own, never a board's weather.
      if (e.weather > WEATHER_FAIR || e.weather == WEATHER_LIGHTNING) w.failed = true;
      putU8(w, e.weather);
      break;
    case LOG_QUIT:
      putU8(w, e.quitByKey ? 1 : 0);
      break;
    case LOG_FALL:
    case LOG_ATTACK:
    case LOG_CLOCK:
    case LOG_DUMP:
      break;
    default:
      w.failed = true;
  }
}

// The value checks below are skipped once the reader has failed, so an entry cut off in its last
// field is reported as SHORT at the end and not as a bad command or piece.
const char* readLogEntry(ByteReader& r, LogEntry& e) {
  constexpr const char* SHORT = "the bytes end inside a board's log";
  const unsigned kind = takeU8(r);
  e.step = takeU32(r);
  e.timeMs = takeU32(r);
  if (r.failed) return SHORT;
  // Compared as a number before the cast, so the switch sees only listed kinds. Those without
  // fields of their own take the default branch.
  if (kind >= LOG_KIND_END) return "unknown log entry";
  e.kind = static_cast<LogKind>(kind);
  switch (e.kind) {
    case LOG_COMMAND: {
      const unsigned command = takeU8(r);
      if (!r.failed && (command >= CMD_COUNT || !isBoardCommand(static_cast<Command>(command))))
        return "a log entry holds no board command";
      e.command = static_cast<Command>(command);
      break;
    }
    case LOG_STRIKE:
      e.piece = takeI8(r);
      if (!r.failed && !inRange(e.piece, -1, MAXOBJECTS - 1))
        return "a strike's piece is out of range";
      break;
    case LOG_END: {
      const unsigned end = takeU8(r);
      if (!r.failed && !inRange(static_cast<int>(end), END_ALL_PIECES, END_TIME_UP))
        return "unknown end reason";
      e.end = static_cast<EndReason>(end);
      break;
    }
    case LOG_HASH:
      e.hash = takeU64(r);
      break;
    case LOG_WEATHER: {
      const unsigned weather = takeU8(r);
      if (!r.failed && (weather > WEATHER_FAIR || weather == WEATHER_LIGHTNING))
        return "unknown weather in a board's log";
      e.weather = static_cast<Weather>(weather);
      break;
    }
    case LOG_QUIT: {
      const unsigned by = takeU8(r);
      if (!r.failed && by > 1) return "a quit is neither by key nor by menu";
      e.quitByKey = by == 1;
      break;
    }
    default:
      break;
  }
  return r.failed ? SHORT : nullptr;
}

bool isBoardCommand(Command command) {
  for (Command c : BOARD_COMMANDS)
    if (c == command) return true;
  return false;
}

// `out` is written only after every check has passed, so a return of 0 leaves the caller's buffer
// as it was.
int encodeNetMessage(const NetMessage& message, unsigned char* out, int outSize) {
  ByteWriter w;
  putU8(w, message.kind);
  switch (message.kind) {
    case NET_HELLO:
      writeHello(w, message.hello);
      break;
    case NET_START:
      writeStart(w, message.start);
      break;
    case NET_LOG:
      writeLog(w, message.log);
      break;
    case NET_CLOCK:
      writeClock(w, message.clock);
      break;
    case NET_BYE:
      putU8(w, message.bye.reason);
      break;
    default:
      return 0;
  }
  const int size = static_cast<int>(w.bytes.size());
  if (w.failed || size > outSize) return 0;
  // Read back what was written: the checks live in one place, the decoder's.
  NetMessage check;
  // This also holds the message to NET_MESSAGE_MAX, even where `outSize` is larger.
  if (!decodeNetMessage(w.bytes.data(), size, check)) return 0;
  std::copy(w.bytes.begin(), w.bytes.end(), out);
  return size;
}

bool decodeNetMessage(const unsigned char* data, int size, NetMessage& message) {
  // The size is tested while still signed: a negative one cast to size_t would become a huge
  // length.
  if (!data || size < 1 || size > NET_MESSAGE_MAX) return false;
  ByteReader r{data, static_cast<std::size_t>(size)};
  const unsigned kind = takeU8(r);
  bool read = false;
  switch (kind) {
    case NET_HELLO:
      // The name is filled only up to its terminator, so the reset clears what a longer, earlier
      // name left behind it.
      message.hello = NetHello{};
      read = readHello(r, message.hello);
      break;
    case NET_START:
      read = readStart(r, message.start);
      break;
    case NET_LOG:
      read = readLog(r, message.log);
      break;
    case NET_CLOCK:
      read = readClock(r, message.clock);
      break;
    case NET_BYE:
      read = readBye(r, message.bye);
      break;
    default:
      return false;  // an unknown kind: dropped
  }
  // Trailing bytes are as wrong as missing ones.
  if (!read || r.failed || bytesLeft(r) != 0) return false;
  // Set last, so a refused message leaves the old kind in place, although the record being read
  // may be partly overwritten.
  message.kind = static_cast<NetMessageKind>(kind);
  return true;
}

// Folds the fingerprint's 64 bits into 24 by XOR of its three slices, so that each bit counts.
// Protocol 1 with fingerprint 0x0123456789ABCDEF gives 0xABCDEF ^ 0x456789 ^ 0x000123 = 0xEEAB45,
// and so 0x01EEAB45. Only the protocol's low byte fits: 257 looks like 1 here, while the hello
// carries 16 bits of it.
std::uint32_t netConnectValue(int protocol, std::uint64_t fingerprint) {
  const std::uint32_t folded =
      static_cast<std::uint32_t>(fingerprint ^ (fingerprint >> 24) ^ (fingerprint >> 48));
  return (static_cast<std::uint32_t>(protocol & 0xFF) << 24) | (folded & 0xFFFFFF);
}
