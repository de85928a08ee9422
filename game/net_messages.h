// The messages of a network game as bytes: what the session sends over its Transport and how
// it reads what comes back. Every field is written one at a time, little-endian, with its own
// width. The decoder trusts nothing: the length must be exact, every count, range and enum
// value is checked, and a message of an unknown kind is dropped.
//
// Layout: one byte of NetMessageKind, then the kind's fields in the order of its record below.
#pragma once

#include <cstdint>

#include "board/board.h"
#include "game/byte_fields.h"
#include "game/commands.h"
#include "game/player.h"
#include "game/rules.h"
#include "game/transport.h"

// Raised whenever the messages or the rules change in a way the other side would notice.
constexpr int NET_PROTOCOL = 1;

constexpr int NET_NAME_MAX = 16;         // bytes of a player's name, printable ASCII
constexpr int NET_LOG_BATCH_MAX = 32;    // board-log entries in one message
constexpr int NET_GAME_TIME_MAX = 3600;  // seconds
constexpr int NET_COUNTDOWN_MAX_MS = 10000;

enum NetMessageKind : std::uint8_t {
  NET_HELLO = 1,  // each side's first message: who it is and, from the host, the settings
  NET_START = 2,  // the host starts a game
  NET_LOG = 3,    // entries of the sender's board log, in order
  NET_CLOCK = 4,  // the host's clock second and weather
  NET_BYE = 5,    // the sender leaves or voids the game
};

// The settings of a match, as the host's settings screens hold them.
struct NetSettings {
  int towerHeight = TOWER_STANDARD_HEIGHT;  // one of the board-settings heights
  StoneSet stones = STONES_STANDARD;
  int gameTime = 240;  // seconds, 1 to NET_GAME_TIME_MAX
  int difficulty = 0;  // 0 (unset) to 5
  int weatherOn = 1;   // 1 or -1
  int attacks = 1;     // 1 or -1
};

struct NetHello {
  int protocol = NET_PROTOCOL;  // any 16-bit value: a mismatch is the session's to report
  std::uint64_t fingerprint = 0;
  NetSettings settings;
  int character = 0;                 // 0 to CHARACTER_COUNT - 1
  char name[NET_NAME_MAX + 1] = {};  // terminated
};

struct NetStart {
  std::uint64_t seed = 0;
  int gameNumber = 1;   // 1 to 65535
  int countdownMs = 0;  // 0 to NET_COUNTDOWN_MAX_MS
};

// One step applied to a board, in the order it was applied.
enum LogKind : std::uint8_t {
  LOG_FALL = 0,     // a fall tick
  LOG_COMMAND = 1,  // a piece command, a held key's repeat included
  LOG_STRIKE = 2,   // lightning struck: `piece` knocked out, or -1 when it spared its target
  LOG_ATTACK = 3,   // an attack piece came: the next piece became the attack piece
  LOG_END = 4,      // the board's game ended for `end`
  LOG_HASH = 5,     // after a landing: the board's hash taken with the falling piece marked
  LOG_WEATHER = 6,  // the weather the board plays in changed to `weather` (the host's clock)
  // A replay's own entries, which no network board takes: the shared clock's second (in the
  // first board's log), the dump asked for, and a game ended by its player (`quitByKey`: by
  // "q", whose line the match printed, or by the menu's "Exit").
  LOG_CLOCK = 7,
  LOG_DUMP = 8,
  LOG_QUIT = 9,
  LOG_KIND_END = 10  // one past the last kind
};

struct LogEntry {
  LogKind kind = LOG_FALL;
  std::uint32_t step = 0;           // the board's step number
  std::uint32_t timeMs = 0;         // milliseconds into the game
  Command command = CMD_NONE;       // LOG_COMMAND: a board command (isBoardCommand)
  int piece = -1;                   // LOG_STRIKE: -1 to MAXOBJECTS - 1
  EndReason end = END_NONE;         // LOG_END: any reason but END_NONE
  std::uint64_t hash = 0;           // LOG_HASH
  Weather weather = WEATHER_SUNNY;  // LOG_WEATHER: any weather but lightning (a strike's own)
  bool quitByKey = false;           // LOG_QUIT
};

struct NetLog {
  int gameNumber = 1;
  int count = 0;  // 1 to NET_LOG_BATCH_MAX
  LogEntry entries[NET_LOG_BATCH_MAX];
};

struct NetClock {
  int gameNumber = 1;
  int timeLeft = 0;  // -1 (time up) to NET_GAME_TIME_MAX
  Weather weather = WEATHER_SUNNY;
};

enum ByeReason : std::uint8_t {
  BYE_LEFT = 0,          // the player quit or closed the window
  BYE_HASH_DIFFERS = 1,  // a mirror's hash differed from its owner's
  BYE_STALLED = 2,       // a board stopped falling
  BYE_LATE = 3,          // an attack or a strike was not applied in time
  BYE_REASON_END = 4
};

struct NetBye {
  ByeReason reason = BYE_LEFT;
};

// A decoded message: `kind` names the one record that holds it.
struct NetMessage {
  NetMessageKind kind = NET_HELLO;
  NetHello hello;
  NetStart start;
  NetLog log;
  NetClock clock;
  NetBye bye;
};

// The largest encoded message (a full log batch of hashes), within TRANSPORT_MAX_MESSAGE.
constexpr int NET_MESSAGE_MAX = 1 + 2 + 1 + NET_LOG_BATCH_MAX * (1 + 4 + 4 + 8);
static_assert(NET_MESSAGE_MAX <= TRANSPORT_MAX_MESSAGE, "a full log batch must fit a message");

// Why a match's settings are refused ("unknown tower height", ...), or null when they hold.
const char* netSettingsFault(const NetSettings& settings);
// One board-log entry's fields, as a log message and a replay file hold them: writing an entry
// the reader would refuse fails the write; reading gives why an entry is refused, or null.
void writeLogEntry(ByteWriter& writer, const LogEntry& entry);
const char* readLogEntry(ByteReader& reader, LogEntry& entry);

// True for the commands a board log carries: the slides, the turns and the drops. The camera,
// the character and the game-wide commands never change a board.
bool isBoardCommand(Command command);

// Writes `message` into `out`; returns the bytes written, or 0 when it does not fit in
// `outSize` or holds a field the decoder would refuse (a message the other side would drop is
// never sent).
int encodeNetMessage(const NetMessage& message, unsigned char* out, int outSize);

// Reads one message of exactly `size` bytes into `message`; false (and `message` unspecified)
// for anything short, long, out of range or of an unknown kind.
bool decodeNetMessage(const unsigned char* data, int size, NetMessage& message);

// The 32-bit value that goes with a join: the protocol in the top byte, 24 bits of the rules'
// fingerprint below it. The host refuses a join whose value differs from its own.
std::uint32_t netConnectValue(int protocol, std::uint64_t fingerprint);
