// A replay as bytes: everything needed to play a finished game again exactly (its settings, the
// seed of a seeded deal, a one-player game's recorded draws, each board's log) and a header
// that a listing reads alone. Every field is written one at a time, little-endian, with its own
// width. The reader trusts nothing: every length, count, range and enum value is checked, a
// count is held against the bytes left before anything is allocated, and a file that is not
// whole is refused with the reason.
//
// Layout: "SRPL", u16 format version, u64 rules fingerprint, i64 start time (seconds since
// 1970, UTC), u8 mode, the settings (u8 tower height, u8 stones, u16 game time, u8 difficulty,
// i8 weather on, i8 attacks), u64 seed, u16 game number, u8 boards, per board (u8 character,
// u8 name length, the name, u32 score), the run the game was played in (u8 round, u32 target
// score, per board u8 games won and u32 total before it); that is the header. Then u32 draw count
// and per draw (u8 range, u8 value); then per board u32 entry count and per entry (u8 kind, u32
// step, u32 time in ms, and by kind: u8 command, i8 piece, u8 end reason or u64 hash). Nothing
// follows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "board/draws.h"
#include "game/net_messages.h"
#include "game/play.h"

// Raised whenever the layout changes; a file of another version is refused by name.
constexpr int REPLAY_FORMAT = 2;

constexpr int REPLAY_SCORE_MAX = 1000000;
constexpr std::uint32_t REPLAY_LOG_MAX = 1u << 18;  // entries of one board's log
// Seconds since 1970 up to the last second of the year 9999.
constexpr std::int64_t REPLAY_TIME_MAX = 253402300799;
// The longest header (two boards with the longest names) and the largest whole file.
constexpr std::size_t REPLAY_HEADER_MAX = 4 + 2 + 8 + 8 + 1 + 7 + 8 + 2 + 1 +
                                          MAX_BOARDS * (1 + 1 + NET_NAME_MAX + 4) + 1 + 4 +
                                          MAX_BOARDS * (1 + 4);
// A round of a run, and the target score of a one-player round.
constexpr int REPLAY_ROUND_MAX = 100;
constexpr std::size_t REPLAY_FILE_MAX =
    REPLAY_HEADER_MAX + 4 + DRAW_RECORD_MAX * 2 + MAX_BOARDS * (4 + REPLAY_LOG_MAX * 17);

enum ReplayMode : std::uint8_t {
  REPLAY_ONE_PLAYER = 0,
  REPLAY_MATCH = 1,    // two players at one keyboard
  REPLAY_VS_CPU = 2,   // one player against the computer
  REPLAY_NETWORK = 3,  // a match over the network
  REPLAY_MODE_END = 4  // one past the last mode
};

// One board's player as the listing shows them.
struct ReplayPlayer {
  int character = 0;                 // 0 to CHARACTER_COUNT - 1
  char name[NET_NAME_MAX + 1] = {};  // printable ASCII, terminated
  int score = 0;                     // the board's score at the end, 0 to REPLAY_SCORE_MAX
  // The run before this game: games won (0 to 255) and the scores added up (0 to
  // REPLAY_SCORE_MAX), as the end screen counts them.
  int winsBefore = 0;
  int totalBefore = 0;
};

struct ReplayHeader {
  int version = REPLAY_FORMAT;
  std::uint64_t fingerprint = 0;  // the rules fingerprint of the program that played it
  std::int64_t startTime = 0;     // 0 to REPLAY_TIME_MAX
  ReplayMode mode = REPLAY_ONE_PLAYER;
  NetSettings settings;    // a one-player game keeps attacks at -1
  std::uint64_t seed = 0;  // the seed of a seeded deal (every mode but the one-player game)
  int gameNumber = 1;      // 1 to 65535: the game of a match
  int boards = 1;          // 1 for the one-player game, 2 for every other mode
  ReplayPlayer players[MAX_BOARDS];
  int round = 0;        // 0 to REPLAY_ROUND_MAX: the round of a run
  int targetScore = 0;  // 0 to REPLAY_SCORE_MAX: the one-player round's target
};

struct Replay {
  ReplayHeader header;
  // The one-player game's draws from the program's generator, in order; empty in every other
  // mode (their draws follow from the seed). Each value is 1 to its range.
  std::vector<RecordedDraw> draws;
  // Each board's log in order: steps and times never go back.
  std::vector<LogEntry> logs[MAX_BOARDS];
};

// The replay's bytes, or nothing when it holds a field the reader would refuse (a file that
// could not be read back is never written).
std::vector<unsigned char> encodeReplay(const Replay& replay);

// Reads a whole replay of exactly `size` bytes; false with the reason in `why` for anything
// short, long, out of range, of an unknown mode or kind, or of another format version. The
// fingerprint is read, not judged: see replayPlayable.
bool decodeReplay(const unsigned char* data, std::size_t size, Replay& replay, std::string& why);
// Reads the header alone from the first `size` bytes of a replay (more may follow).
bool decodeReplayHeader(const unsigned char* data, std::size_t size, ReplayHeader& header,
                        std::string& why);

// False with the reason, naming both fingerprints, when the replay was played under other
// rules than `fingerprint`, this program's.
bool replayPlayable(const ReplayHeader& header, std::uint64_t fingerprint, std::string& why);

// The stream readers: at most REPLAY_FILE_MAX (or REPLAY_HEADER_MAX) bytes are taken from `in`.
bool readReplay(FILE* in, Replay& replay, std::string& why);
bool readReplayHeader(FILE* in, ReplayHeader& header, std::string& why);
// The file readers, thin wrappers that open `path`; an unopenable file is refused by name.
bool readReplayFile(const std::string& path, Replay& replay, std::string& why);
bool readReplayHeaderFile(const std::string& path, ReplayHeader& header, std::string& why);

// Writes the replay to `path` whole or not at all (a new file beside it, synced, renamed);
// false when it could not be written or holds a field the reader would refuse.
bool writeReplayFile(const std::string& path, const Replay& replay);

// "one player", "match", "against the computer", "network match".
const char* replayModeName(ReplayMode mode);
