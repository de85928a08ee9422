// The replay's bytes: a growing writer and a bounded reader of little-endian fields, and one
// routine per part of the file each way.
#include "game/replay_file.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstring>

#include "game/board_setup.h"
#include "game/byte_fields.h"
#include "models/catalogue.h"
#include "platform/safe_save.h"

namespace {

// Turns a replay into bytes and back, and moves those bytes to and from files. Both directions
// take the parts in the same order, header, draws, then one log per board, so a change to a writer
// needs the same change in its reader. Writers carry on after a bad value and just set the failed
// flag, which encodeReplay turns into an empty result. Readers stop at the first fault with the
// reason in `why`. The header leads because its mode and board count decide what may follow.
const unsigned char MAGIC[4] = {'S', 'R', 'P', 'L'};
// The fewest bytes an entry or a draw takes: a count above what the bytes left could hold is
// refused before anything is allocated for it.
constexpr std::size_t ENTRY_BYTES_MIN = 1 + 4 + 4;
// One byte for the range and one for the value, as writeDraws puts them; with 10 bytes left, a
// count of 6 draws is refused.
constexpr std::size_t DRAW_BYTES = 2;

bool inRange(long long value, long long low, long long high) {
  return value >= low && value <= high;
}

// Bytes above 0x7F are refused whether plain char is signed or not: they compare either below 0x20
// or above 0x7E. The name must be terminated.
bool printable(const char* name) {
  for (const char* c = name; *c; ++c)
    if (*c < 0x20 || *c > 0x7E) return false;
  return true;
}

// A refusal: the reason, and false.
bool refuse(std::string& why, const char* reason) {
  why = reason;
  return false;
}

// --- header ----------------------------------------------------------------------------------

void writeHeader(ByteWriter& w, const ReplayHeader& h) {
  for (unsigned char c : MAGIC) putUnsigned(w, c, 1);
  putUnsigned(w, h.version, 2);
  putBytes(w, h.fingerprint, 8);
  if (!inRange(h.startTime, 0, REPLAY_TIME_MAX)) w.failed = true;
  putSigned(w, h.startTime, 8);
  if (h.mode >= REPLAY_MODE_END) w.failed = true;
  putUnsigned(w, h.mode, 1);
  const NetSettings& s = h.settings;
  if (netSettingsFault(s)) w.failed = true;
  putUnsigned(w, s.towerHeight, 1);
  putUnsigned(w, s.stones, 1);
  putUnsigned(w, s.gameTime, 2);
  putUnsigned(w, s.difficulty, 1);
  putSigned(w, s.weatherOn, 1);
  putSigned(w, s.attacks, 1);
  putBytes(w, h.seed, 8);
  if (h.gameNumber < 1) w.failed = true;
  putUnsigned(w, h.gameNumber, 2);
  // A wrong board count is just flagged and the writing goes on, so the loops over the players
  // also stop at MAX_BOARDS to stay inside the array.
  if (h.boards != (h.mode == REPLAY_ONE_PLAYER ? 1 : 2)) w.failed = true;
  putUnsigned(w, h.boards, 1);
  for (int b = 0; b < h.boards && b < MAX_BOARDS; ++b) {
    const ReplayPlayer& p = h.players[b];
    // A name with no terminator in its first NET_NAME_MAX + 1 bytes gets a length of NET_NAME_MAX
    // + 1. The length test below stands before printable for that reason: the condition is then
    // already true, and printable never runs past such a name.
    const std::size_t length = strnlen(p.name, NET_NAME_MAX + 1);
    if (!inRange(p.character, 0, CHARACTER_COUNT - 1) || length > NET_NAME_MAX ||
        !printable(p.name) || !inRange(p.score, 0, REPLAY_SCORE_MAX))
      w.failed = true;
    putUnsigned(w, p.character, 1);
    putUnsigned(w, static_cast<long long>(length), 1);
    for (std::size_t i = 0; i < length && i <= NET_NAME_MAX; ++i)
      putUnsigned(w, static_cast<unsigned char>(p.name[i]), 1);
    putUnsigned(w, p.score, 4);
  }
  if (!inRange(h.round, 0, REPLAY_ROUND_MAX) || !inRange(h.targetScore, 0, REPLAY_SCORE_MAX))
    w.failed = true;
  putUnsigned(w, h.round, 1);
  putUnsigned(w, h.targetScore, 4);
  // The players are walked a second time because the standings before the game come after the
  // round and the target score in the file, where readRun looks for them.
  for (int b = 0; b < h.boards && b < MAX_BOARDS; ++b) {
    const ReplayPlayer& p = h.players[b];
    if (!inRange(p.winsBefore, 0, 255) || !inRange(p.totalBefore, 0, REPLAY_SCORE_MAX))
      w.failed = true;
    putUnsigned(w, p.winsBefore, 1);
    putUnsigned(w, p.totalBefore, 4);
  }
}

bool readRun(ByteReader& r, ReplayHeader& h, std::string& why) {
  h.round = static_cast<int>(takeBytes(r, 1));
  // Scores stay in 64 unsigned bits until checked. Cast to int first, 4294967295 would typically
  // become -1 and slip under the upper limit.
  const std::uint64_t target = takeBytes(r, 4);
  if (r.failed) return refuse(why, "the file ends inside its header");
  if (h.round > REPLAY_ROUND_MAX) return refuse(why, "the round is out of range");
  if (target > REPLAY_SCORE_MAX) return refuse(why, "a score is out of range");
  h.targetScore = static_cast<int>(target);
  for (int b = 0; b < h.boards; ++b) {
    ReplayPlayer& p = h.players[b];
    p.winsBefore = static_cast<int>(takeBytes(r, 1));
    const std::uint64_t total = takeBytes(r, 4);
    if (r.failed) return refuse(why, "the file ends inside its header");
    if (total > REPLAY_SCORE_MAX) return refuse(why, "a score is out of range");
    p.totalBefore = static_cast<int>(total);
  }
  return true;
}

bool readPlayer(ByteReader& r, ReplayPlayer& p, std::string& why) {
  p.character = static_cast<int>(takeBytes(r, 1));
  const std::size_t length = takeBytes(r, 1);
  if (r.failed) return refuse(why, "the file ends inside its header");
  if (!inRange(p.character, 0, CHARACTER_COUNT - 1)) return refuse(why, "unknown character");
  // This has to come before the loop, which writes `length` characters into the fixed name array
  // and then the terminator after them.
  if (length > NET_NAME_MAX) return refuse(why, "a player's name is too long");
  for (std::size_t i = 0; i < length; ++i) {
    const std::uint64_t c = takeBytes(r, 1);
    // The name is shown on a screen: printable ASCII only.
    if (!r.failed && (c < 0x20 || c > 0x7E)) return refuse(why, "a player's name is not text");
    p.name[i] = static_cast<char>(c);
  }
  p.name[length] = '\0';
  const std::uint64_t score = takeBytes(r, 4);
  // A file cut off inside the name is reported here: the loop skips its text check once the reader
  // has failed, so the reason is the missing bytes and not a bad character.
  if (r.failed) return refuse(why, "the file ends inside its header");
  if (score > REPLAY_SCORE_MAX) return refuse(why, "a score is out of range");
  p.score = static_cast<int>(score);
  return true;
}

bool readHeader(ByteReader& r, ReplayHeader& h, std::string& why) {
  h = ReplayHeader{};
  for (unsigned char c : MAGIC)
    if (takeBytes(r, 1) != c) return refuse(why, "not a replay file");
  h.version = static_cast<int>(takeBytes(r, 2));
  if (r.failed) return refuse(why, "not a replay file");
  // Nothing past the version is read unless it matches, since the layout below holds for this
  // format number alone.
  if (h.version != REPLAY_FORMAT) {
    why = "a replay of format version " + std::to_string(h.version) +
          ", and this program reads version " + std::to_string(REPLAY_FORMAT);
    return false;
  }
  h.fingerprint = takeBytes(r, 8);
  h.startTime = takeSigned(r, 8);
  const std::uint64_t mode = takeBytes(r, 1);
  NetSettings& s = h.settings;
  s.towerHeight = static_cast<int>(takeBytes(r, 1));
  const std::uint64_t stones = takeBytes(r, 1);
  s.gameTime = static_cast<int>(takeBytes(r, 2));
  s.difficulty = static_cast<int>(takeBytes(r, 1));
  s.weatherOn = static_cast<int>(takeSigned(r, 1));
  s.attacks = static_cast<int>(takeSigned(r, 1));
  h.seed = takeBytes(r, 8);
  h.gameNumber = static_cast<int>(takeBytes(r, 2));
  h.boards = static_cast<int>(takeBytes(r, 1));
  // The fixed fields are read in one go and the failed flag is tested once after them; no value
  // among them is judged before this, so a short file gets this reason and not a range error.
  if (r.failed) return refuse(why, "the file ends inside its header");
  if (!inRange(h.startTime, 0, REPLAY_TIME_MAX)) return refuse(why, "the date is out of range");
  if (mode >= REPLAY_MODE_END) return refuse(why, "unknown mode");
  h.mode = static_cast<ReplayMode>(mode);
  s.stones = static_cast<StoneSet>(stones);  // the enumeration holds any byte; the check names it
  if (const char* fault = netSettingsFault(s)) return refuse(why, fault);
  if (h.gameNumber < 1) return refuse(why, "game number out of range");
  // After this check the count is 1 or 2, and the loops here, in readRun and in decodeReplay index
  // the players and logs by it without a bound of their own.
  if (h.boards != (h.mode == REPLAY_ONE_PLAYER ? 1 : 2))
    return refuse(why, "wrong number of boards for its mode");
  for (int b = 0; b < h.boards; ++b)
    if (!readPlayer(r, h.players[b], why)) return false;
  return readRun(r, h, why);
}

// --- draws and logs --------------------------------------------------------------------------

void writeDraws(ByteWriter& w, const Replay& replay) {
  const std::vector<RecordedDraw>& draws = replay.draws;
  // Only the one-player game is replayed from recorded draws; the other modes start from the
  // header's seed, so draws in their replays are an error both here and in readDraws.
  if (draws.size() > DRAW_RECORD_MAX || (replay.header.mode != REPLAY_ONE_PLAYER && !draws.empty()))
    w.failed = true;
  putUnsigned(w, static_cast<long long>(draws.size()), 4);
  for (const RecordedDraw& d : draws) {
    if (d.range < 1 || d.value < 1 || d.value > d.range) w.failed = true;
    putUnsigned(w, d.range, 1);
    putUnsigned(w, d.value, 1);
  }
}

bool readDraws(ByteReader& r, Replay& replay, std::string& why) {
  const std::uint64_t count = takeBytes(r, 4);
  if (r.failed) return refuse(why, "the file ends before its draws");
  // The count comes from four bytes, so the product cannot overflow 64 bits. Both limits are
  // tested before the resize, which keeps a false count from causing a large allocation.
  if (count > DRAW_RECORD_MAX || count * DRAW_BYTES > bytesLeft(r))
    return refuse(why, "the draw count is more than the file holds");
  if (replay.header.mode != REPLAY_ONE_PLAYER && count != 0)
    return refuse(why, "draws recorded for a seeded game");
  replay.draws.resize(count);
  for (RecordedDraw& d : replay.draws) {
    d.range = static_cast<std::uint8_t>(takeBytes(r, 1));
    d.value = static_cast<std::uint8_t>(takeBytes(r, 1));
    // Draws count from 1: the deal takes the value less one as an index into its shape table, so a
    // draw from five shapes must lie in 1 to 5.
    if (d.range < 1 || d.value < 1 || d.value > d.range)
      return refuse(why, "a draw is out of range");
  }
  return true;
}

// Steps and times never go back within a log: a replay plays its entries in order.
bool inOrder(const std::vector<LogEntry>& log) {
  // Starting at the second entry lets empty and one-entry logs pass. Equal neighbours pass too:
  // notePlayEntry repeats the last time when the clock falls behind it.
  for (std::size_t i = 1; i < log.size(); ++i)
    if (log[i].step < log[i - 1].step || log[i].timeMs < log[i - 1].timeMs) return false;
  return true;
}

void writeLog(ByteWriter& w, const std::vector<LogEntry>& log) {
  if (log.size() > REPLAY_LOG_MAX || !inOrder(log)) w.failed = true;
  putUnsigned(w, static_cast<long long>(log.size()), 4);
  for (const LogEntry& e : log) writeLogEntry(w, e);
}

bool readLog(ByteReader& r, std::vector<LogEntry>& log, std::string& why) {
  const std::uint64_t count = takeBytes(r, 4);
  if (r.failed) return refuse(why, "the file ends before a board's log");
  if (count > REPLAY_LOG_MAX || count * ENTRY_BYTES_MIN > bytesLeft(r))
    return refuse(why, "a log's entry count is more than the file holds");
  log.assign(count, LogEntry{});
  for (LogEntry& e : log) {
    if (const char* reason = readLogEntry(r, e)) return refuse(why, reason);
  }
  // Checked once the whole log is read, because each entry is compared with the one before it.
  if (!inOrder(log)) return refuse(why, "a board's log goes back in time");
  return true;
}

// Reads up to `limit` bytes of `in`; `whole` is false when more were left.
std::vector<unsigned char> readUpTo(FILE* in, std::size_t limit, bool& whole) {
  std::vector<unsigned char> bytes;
  unsigned char chunk[4096];
  whole = true;
  // A short read ends the loop with `whole` still true, both at the end of the file and on a read
  // error, so callers have to ask ferror to tell the two apart.
  while (bytes.size() < limit) {
    const std::size_t want = std::min(sizeof chunk, limit - bytes.size());
    const std::size_t got = std::fread(chunk, 1, want, in);
    bytes.insert(bytes.end(), chunk, chunk + got);
    if (got < want) return bytes;
  }
  // The limit was reached exactly, so one more byte is tried: a file of just `limit` bytes is
  // still whole, and one byte more makes it too large.
  whole = std::fgetc(in) == EOF;
  return bytes;
}

// Writes the encoded bytes for the safe save.
void writeBytes(FILE* out, const void* context) {
  // The context must point to the byte vector that writeReplayFile passes to the save; the cast
  // cannot check it.
  const std::vector<unsigned char>& bytes =
      *static_cast<const std::vector<unsigned char>*>(context);
  std::fwrite(bytes.data(), 1, bytes.size(), out);
}

}  // namespace

std::vector<unsigned char> encodeReplay(const Replay& replay) {
  ByteWriter w;
  writeHeader(w, replay.header);
  writeDraws(w, replay);
  for (int b = 0; b < replay.header.boards && b < MAX_BOARDS; ++b) writeLog(w, replay.logs[b]);
  // A log on a board the header doesn't count would be lost without a word, so it fails the
  // encoding. The test for b >= 0 keeps a negative board count from indexing before the array.
  for (int b = replay.header.boards; b < MAX_BOARDS; ++b)
    if (b >= 0 && !replay.logs[b].empty()) w.failed = true;
  if (w.failed) return {};
  return w.bytes;
}

// Clears `replay` first, then fills it part by part, so after a refusal it may hold the parts read
// up to the fault and should not be played.
bool decodeReplay(const unsigned char* data, std::size_t size, Replay& replay, std::string& why) {
  replay = Replay{};
  ByteReader r{data, size};
  if (!readHeader(r, replay.header, why) || !readDraws(r, replay, why)) return false;
  for (int b = 0; b < replay.header.boards; ++b)
    if (!readLog(r, replay.logs[b], why)) return false;
  // The logs must end exactly where the data does; a single byte left over refuses the replay.
  if (bytesLeft(r) != 0) return refuse(why, "bytes follow the end of the replay");
  return true;
}

// Bytes after the header are ignored, so the data may be just the beginning of a replay file.
bool decodeReplayHeader(const unsigned char* data, std::size_t size, ReplayHeader& header,
                        std::string& why) {
  ByteReader r{data, size};
  return readHeader(r, header, why);
}

// Rules count as the same only when the fingerprints are equal; otherwise `why` shows both as 16
// hex digits, padded with zeros.
bool replayPlayable(const ReplayHeader& header, std::uint64_t fingerprint, std::string& why) {
  if (header.fingerprint == fingerprint) return true;
  char line[128];
  std::snprintf(line, sizeof line,
                "played under rules %016" PRIx64 ", and this program's are %016" PRIx64,
                header.fingerprint, fingerprint);
  why = line;
  return false;
}

bool readReplay(FILE* in, Replay& replay, std::string& why) {
  bool whole = true;
  const std::vector<unsigned char> bytes = readUpTo(in, REPLAY_FILE_MAX, whole);
  if (std::ferror(in)) return refuse(why, "the file could not be read");
  if (!whole) return refuse(why, "the file is larger than any replay");
  return decodeReplay(bytes.data(), bytes.size(), replay, why);
}

bool readReplayHeader(FILE* in, ReplayHeader& header, std::string& why) {
  bool whole = true;
  // `whole` is not looked at: a replay normally goes on past its header, and only the first
  // REPLAY_HEADER_MAX bytes are needed here.
  const std::vector<unsigned char> bytes = readUpTo(in, REPLAY_HEADER_MAX, whole);
  if (std::ferror(in)) return refuse(why, "the file could not be read");
  return decodeReplayHeader(bytes.data(), bytes.size(), header, why);
}

bool readReplayFile(const std::string& path, Replay& replay, std::string& why) {
  FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) {
    why = path + ": " + std::strerror(errno);
    return false;
  }
  const bool read = readReplay(in, replay, why);
  std::fclose(in);
  return read;
}

bool readReplayHeaderFile(const std::string& path, ReplayHeader& header, std::string& why) {
  FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) {
    why = path + ": " + std::strerror(errno);
    return false;
  }
  const bool read = readReplayHeader(in, header, why);
  std::fclose(in);
  return read;
}

bool writeReplayFile(const std::string& path, const Replay& replay) {
  const std::vector<unsigned char> bytes = encodeReplay(replay);
  // An empty result means the replay failed its checks, since a valid one has at least a header.
  // Returning here means the save is never started for it.
  if (bytes.empty()) return false;
  return saveFileSafely(path, writeBytes, &bytes);
}

const char* replayModeName(ReplayMode mode) {
  // Indexed by the mode's value, so the names must keep the order of ReplayMode; a value from
  // REPLAY_MODE_END up gives an empty name.
  static const char* const names[REPLAY_MODE_END] = {"one player", "match", "against the computer",
                                                     "network match"};
  return mode < REPLAY_MODE_END ? names[mode] : "";
}
