// The replay file: what is written is read back field for field, the header alone is read from
// the start of a file, and every kind of damage is refused with its reason.
#include "game/replay_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

// Builds two sample replays and sends them through the encoder and decoder in memory, through
// files and through a stream. The one-player sample has a known byte layout, so the damage test
// can spoil one place in its encoding and expect one exact reason; the match sample pushes fields
// to their limits instead. The encoder signals a refusal by an empty result, the decoder by false
// and a reason in `why`. The sample, the table of offsets and the size check in the damage test
// belong together: a change to one needs the others brought into line.
LogEntry entry(LogKind kind, std::uint32_t step, std::uint32_t timeMs) {
  LogEntry e;
  e.kind = kind;
  e.step = step;
  e.timeMs = timeMs;
  return e;
}

// A one-player game with a name of two letters, two draws and one log entry of each kind; the
// offsets below follow from it.
Replay onePlayerReplay() {
  Replay r;
  ReplayHeader& h = r.header;
  // No two of the eight bytes are alike, so a lost or repeated byte shows after the round trip.
  // The rules test at the end also expects this exact value.
  h.fingerprint = 0x0123456789ABCDEFull;
  h.startTime = 1799999999;
  h.mode = REPLAY_ONE_PLAYER;
  h.settings.towerHeight = TOWER_STANDARD_HEIGHT;
  h.settings.stones = STONES_NO_CROSS;
  h.settings.gameTime = 180;
  h.settings.difficulty = 4;
  // On and off are stored as 1 and -1; the damage test has 0 refused here.
  h.settings.weatherOn = -1;
  h.settings.attacks = -1;
  h.boards = 1;
  h.players[0].character = 7;
  // The name's length moves what follows it: the name starts at offset 43, so two letters put the
  // score at 45. A longer name would shift the later offsets.
  std::strcpy(h.players[0].name, "AB");
  h.players[0].score = 430;
  h.players[0].winsBefore = 0;
  h.players[0].totalBefore = 820;
  h.round = 3;
  h.targetScore = 350;
  // Each pair is a range and the value drawn from it. 4 out of 4 shows that the range itself is
  // still a valid value, while the damage test has 6 out of 5 refused.
  r.draws = {{5, 3}, {4, 4}};
  std::vector<LogEntry>& log = r.logs[0];
  // Steps and times in one log may stay equal but not fall. The damage tests rely on the values
  // here when they make one entry earlier than its neighbour.
  log.push_back(entry(LOG_FALL, 1, 50));
  log.push_back(entry(LOG_COMMAND, 2, 100));
  log.back().command = CMD_TURN_ANTICLOCKWISE;
  log.push_back(entry(LOG_STRIKE, 3, 200));
  // -1 stands for a strike that hit no piece, so the one byte stored for the piece has to come
  // back as a negative number.
  log.back().piece = -1;
  log.push_back(entry(LOG_ATTACK, 4, 250));
  log.push_back(entry(LOG_HASH, 5, 300));
  log.back().hash = 0xFEDCBA9876543210ull;
  // Shares step 5 and 300 ms with the hash entry before it, which proves that two entries at the
  // same moment are accepted.
  log.push_back(entry(LOG_END, 5, 300));
  log.back().end = END_TIME_UP;
  log.push_back(entry(LOG_CLOCK, 6, 1000));
  log.push_back(entry(LOG_DUMP, 7, 1000));
  log.push_back(entry(LOG_QUIT, 8, 1200));
  log.back().quitByKey = true;
  return r;
}

// A seeded game on two boards, so it carries no draws: the encoder refuses a seeded game that has
// them. Most values sit at an end of their range, to catch a field stored too narrow or a limit
// that is off by one.
Replay matchReplay() {
  Replay r;
  ReplayHeader& h = r.header;
  h.fingerprint = 42;
  // The earliest date accepted; the damage test writes -1 here and is refused.
  h.startTime = 0;
  h.mode = REPLAY_NETWORK;
  h.settings.gameTime = NET_GAME_TIME_MAX;
  h.seed = 0xFFFFFFFFFFFFFFFFull;
  h.gameNumber = 65535;
  h.boards = 2;
  // Sixteen characters, so the array needs a seventeenth byte for the terminator. Space and ~ are
  // the two ends of printable ASCII, and both must pass the check that a name is text.
  std::strcpy(h.players[0].name, "Sixteen chars ~!");
  h.players[1].character = 3;
  h.players[1].score = REPLAY_SCORE_MAX;
  h.players[1].winsBefore = 255;
  h.players[1].totalBefore = REPLAY_SCORE_MAX;
  h.round = REPLAY_ROUND_MAX;
  h.targetScore = REPLAY_SCORE_MAX;
  r.logs[0].push_back(entry(LOG_STRIKE, 0, 0));
  // The last valid piece index; MAXOBJECTS itself is refused as out of range.
  r.logs[0].back().piece = MAXOBJECTS - 1;
  // The largest 32-bit step and time, which would come back changed if either were stored in fewer
  // than four bytes. Time order is kept per board, so the entry at 0 on the other board does not
  // matter.
  r.logs[1].push_back(entry(LOG_COMMAND, 0xFFFFFFFFu, 0xFFFFFFFFu));
  r.logs[1].back().command = CMD_DROP_TO_LANDING;
  return r;
}

// Compares the fields an entry's kind does not use as well. An attack entry takes 9 bytes, with no
// room for a command, piece or hash, so the decoder must leave those as a new LogEntry has them.
bool sameEntry(const LogEntry& a, const LogEntry& b) {
  return a.kind == b.kind && a.step == b.step && a.timeMs == b.timeMs && a.command == b.command &&
         a.piece == b.piece && a.end == b.end && a.hash == b.hash && a.quitByKey == b.quitByKey;
}

// EXPECT lets one run report several differing fields. The ASSERT on the board count returns from
// this helper alone, not from the test that called it, and keeps the loop below from comparing
// players that one side lacks.
void expectSameHeader(const ReplayHeader& a, const ReplayHeader& b) {
  EXPECT_EQ(a.version, b.version);
  EXPECT_EQ(a.fingerprint, b.fingerprint);
  EXPECT_EQ(a.startTime, b.startTime);
  EXPECT_EQ(a.mode, b.mode);
  EXPECT_EQ(a.settings.towerHeight, b.settings.towerHeight);
  EXPECT_EQ(a.settings.stones, b.settings.stones);
  EXPECT_EQ(a.settings.gameTime, b.settings.gameTime);
  EXPECT_EQ(a.settings.difficulty, b.settings.difficulty);
  EXPECT_EQ(a.settings.weatherOn, b.settings.weatherOn);
  EXPECT_EQ(a.settings.attacks, b.settings.attacks);
  EXPECT_EQ(a.seed, b.seed);
  EXPECT_EQ(a.gameNumber, b.gameNumber);
  EXPECT_EQ(a.round, b.round);
  EXPECT_EQ(a.targetScore, b.targetScore);
  ASSERT_EQ(a.boards, b.boards);
  for (int i = 0; i < a.boards; ++i) {
    EXPECT_EQ(a.players[i].character, b.players[i].character);
    // Compares the text up to the terminator; EXPECT_EQ on character arrays would compare
    // addresses.
    EXPECT_STREQ(a.players[i].name, b.players[i].name);
    EXPECT_EQ(a.players[i].score, b.players[i].score);
    EXPECT_EQ(a.players[i].winsBefore, b.players[i].winsBefore);
    EXPECT_EQ(a.players[i].totalBefore, b.players[i].totalBefore);
  }
}

void expectSameReplay(const Replay& a, const Replay& b) {
  expectSameHeader(a.header, b.header);
  // Equal sizes must be certain before the loop indexes both vectors.
  ASSERT_EQ(a.draws.size(), b.draws.size());
  for (size_t i = 0; i < a.draws.size(); ++i) {
    EXPECT_EQ(a.draws[i].range, b.draws[i].range);
    EXPECT_EQ(a.draws[i].value, b.draws[i].value);
  }
  // Goes through MAX_BOARDS rather than the header's board count, so an entry that turns up on a
  // board the game does not have is noticed too.
  for (int board = 0; board < MAX_BOARDS; ++board) {
    ASSERT_EQ(a.logs[board].size(), b.logs[board].size());
    for (size_t i = 0; i < a.logs[board].size(); ++i)
      EXPECT_TRUE(sameEntry(a.logs[board][i], b.logs[board][i])) << board << " " << i;
  }
}

TEST(ReplayFileTest, AReplayIsReadBackFieldForFieldFromBytesAndFromAFile) {
  for (const Replay& written : {onePlayerReplay(), matchReplay()}) {
    SCOPED_TRACE(replayModeName(written.header.mode));
    const std::vector<unsigned char> bytes = encodeReplay(written);
    // An empty result means the encoder refused the sample, and nothing after this would make
    // sense.
    ASSERT_FALSE(bytes.empty());
    Replay read;
    std::string why;
    ASSERT_TRUE(decodeReplay(bytes.data(), bytes.size(), read, why)) << why;
    expectSameReplay(read, written);
    // Encoding the result again also catches a stored field that the comparison helpers leave out.
    EXPECT_EQ(encodeReplay(read), bytes);

    // The header alone, from the start of the file, whatever follows it.
    ReplayHeader header;
    ASSERT_TRUE(decodeReplayHeader(bytes.data(), bytes.size(), header, why)) << why;
    expectSameHeader(header, written.header);

    TempDir dir;
    ASSERT_TRUE(writeReplayFile(dir.path + "/game.replay", written));
    Replay fromFile;
    ASSERT_TRUE(readReplayFile(dir.path + "/game.replay", fromFile, why)) << why;
    expectSameReplay(fromFile, written);
    ASSERT_TRUE(readReplayHeaderFile(dir.path + "/game.replay", header, why)) << why;
    expectSameHeader(header, written.header);
  }
}

// Tries each prefix from 0 bytes to one short of the whole, so a cut falls inside every field and
// between entries, where what remains still looks well formed.
TEST(ReplayFileTest, EveryCutOfAReplayIsRefused) {
  const std::vector<unsigned char> bytes = encodeReplay(onePlayerReplay());
  for (size_t size = 0; size < bytes.size(); ++size) {
    // A new replay and reason for each cut, so that text left from an earlier refusal cannot
    // satisfy the check for a reason.
    Replay read;
    std::string why;
    EXPECT_FALSE(decodeReplay(bytes.data(), size, read, why)) << size;
    EXPECT_FALSE(why.empty()) << size;
  }
}

// Offsets in the bytes of onePlayerReplay().
constexpr size_t AT_VERSION = 4, AT_TIME = 14, AT_MODE = 22, AT_TOWER = 23, AT_STONES = 24,
                 AT_GAME_TIME = 25, AT_DIFFICULTY = 27, AT_WEATHER_ON = 28, AT_GAME_NUMBER = 38,
                 AT_BOARDS = 40, AT_CHARACTER = 41, AT_NAME_LENGTH = 42, AT_NAME = 43,
                 AT_SCORE = 45, AT_ROUND = 49, AT_TARGET = 50, AT_TOTAL_BEFORE = 55,
                 AT_DRAW_COUNT = 59, AT_DRAWS = 63, AT_LOG_COUNT = 67, AT_FALL = 71,
                 AT_COMMAND = AT_FALL + 9, AT_STRIKE = AT_COMMAND + 10, AT_ATTACK = AT_STRIKE + 10,
                 AT_HASH = AT_ATTACK + 9, AT_END = AT_HASH + 17, AT_CLOCK = AT_END + 10,
                 AT_DUMP = AT_CLOCK + 9, AT_QUIT = AT_DUMP + 9;

// Writes the low byte first: value 3 with width 2 becomes the bytes 3, 0. The caller must keep at
// + width within the vector, as nothing here checks it. In a log entry the offsets +1, +5 and +9
// are the step, the time and whatever the kind adds, after one byte for the kind.
void put(std::vector<unsigned char>& bytes, size_t at, std::uint64_t value, int width) {
  for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

TEST(ReplayFileTest, ADamagedReplayIsRefusedWithItsReason) {
  using Bytes = std::vector<unsigned char>;
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
    const char* reason;
  };
  // A case spoils one thing and leaves what comes before it valid, so the decoder gets as far as
  // the check meant. For example, writing 1 to the attack's step puts it behind the strike's step
  // 3, and an entry count of 5 ends the log after the hash at offset 126, leaving 38 bytes over.
  const Case cases[] = {
      {"an empty file", [](Bytes& b) { b.clear(); }, "not a replay file"},
      {"another kind of file", [](Bytes& b) { b[0] = 'P'; }, "not a replay file"},
      {"a newer format", [](Bytes& b) { put(b, AT_VERSION, 3, 2); },
       "a replay of format version 3, and this program reads version 2"},
      {"an older format", [](Bytes& b) { put(b, AT_VERSION, 1, 2); },
       "a replay of format version 1, and this program reads version 2"},
      {"a byte too many", [](Bytes& b) { b.push_back(0); }, "bytes follow the end of the replay"},
      {"a date before 1970", [](Bytes& b) { put(b, AT_TIME, ~0ull, 8); },
       "the date is out of range"},
      {"an unknown mode", [](Bytes& b) { b[AT_MODE] = REPLAY_MODE_END; }, "unknown mode"},
      {"a match of one board", [](Bytes& b) { b[AT_MODE] = REPLAY_MATCH; },
       "wrong number of boards for its mode"},
      {"no boards", [](Bytes& b) { b[AT_BOARDS] = 0; }, "wrong number of boards for its mode"},
      {"an unknown tower", [](Bytes& b) { b[AT_TOWER] = 11; }, "unknown tower height"},
      {"an unknown stone set", [](Bytes& b) { b[AT_STONES] = 2; }, "unknown stone set"},
      {"no game time", [](Bytes& b) { put(b, AT_GAME_TIME, 0, 2); }, "game time out of range"},
      {"a game of over an hour", [](Bytes& b) { put(b, AT_GAME_TIME, NET_GAME_TIME_MAX + 1, 2); },
       "game time out of range"},
      {"an unknown difficulty", [](Bytes& b) { b[AT_DIFFICULTY] = 6; }, "unknown difficulty"},
      {"weather neither on nor off", [](Bytes& b) { b[AT_WEATHER_ON] = 0; },
       "a setting is not on or off"},
      {"game number 0", [](Bytes& b) { put(b, AT_GAME_NUMBER, 0, 2); }, "game number out of range"},
      {"an unknown character", [](Bytes& b) { b[AT_CHARACTER] = 8; }, "unknown character"},
      {"a name too long", [](Bytes& b) { b[AT_NAME_LENGTH] = NET_NAME_MAX + 1; },
       "a player's name is too long"},
      {"a control byte in a name", [](Bytes& b) { b[AT_NAME] = '\n'; },
       "a player's name is not text"},
      {"a score out of range", [](Bytes& b) { put(b, AT_SCORE, REPLAY_SCORE_MAX + 1, 4); },
       "a score is out of range"},
      {"a round past the last", [](Bytes& b) { b[AT_ROUND] = REPLAY_ROUND_MAX + 1; },
       "the round is out of range"},
      {"a target out of range", [](Bytes& b) { put(b, AT_TARGET, REPLAY_SCORE_MAX + 1, 4); },
       "a score is out of range"},
      {"a total out of range", [](Bytes& b) { put(b, AT_TOTAL_BEFORE, 0xFFFFFFFFu, 4); },
       "a score is out of range"},
      {"more draws than bytes", [](Bytes& b) { put(b, AT_DRAW_COUNT, 1000, 4); },
       "the draw count is more than the file holds"},
      {"a huge draw count", [](Bytes& b) { put(b, AT_DRAW_COUNT, 0xFFFFFFFFu, 4); },
       "the draw count is more than the file holds"},
      {"a draw above its range", [](Bytes& b) { b[AT_DRAWS + 1] = 6; }, "a draw is out of range"},
      {"a draw of no range", [](Bytes& b) { b[AT_DRAWS] = 0; }, "a draw is out of range"},
      {"a huge entry count", [](Bytes& b) { put(b, AT_LOG_COUNT, 0xFFFFFFFFu, 4); },
       "a log's entry count is more than the file holds"},
      {"an entry too few", [](Bytes& b) { put(b, AT_LOG_COUNT, 5, 4); },
       "bytes follow the end of the replay"},
      {"an unknown entry", [](Bytes& b) { b[AT_FALL] = LOG_KIND_END; }, "unknown log entry"},
      {"a camera command", [](Bytes& b) { b[AT_COMMAND + 9] = CMD_CAMERA_RESET; },
       "a log entry holds no board command"},
      {"a command past the last", [](Bytes& b) { b[AT_COMMAND + 9] = CMD_COUNT; },
       "a log entry holds no board command"},
      {"a strike on piece 90", [](Bytes& b) { b[AT_STRIKE + 9] = MAXOBJECTS; },
       "a strike's piece is out of range"},
      {"an end for no reason", [](Bytes& b) { b[AT_END + 9] = END_NONE; }, "unknown end reason"},
      {"an end past the last reason", [](Bytes& b) { b[AT_END + 9] = END_TIME_UP + 1; },
       "unknown end reason"},
      {"a quit neither by key nor by menu", [](Bytes& b) { b[AT_QUIT + 9] = 2; },
       "a quit is neither by key nor by menu"},
      {"a step that goes back", [](Bytes& b) { put(b, AT_ATTACK + 1, 1, 4); },
       "a board's log goes back in time"},
      {"a time that goes back", [](Bytes& b) { put(b, AT_HASH + 5, 0, 4); },
       "a board's log goes back in time"},
  };
  const Bytes good = encodeReplay(onePlayerReplay());
  // The quit entry starts at 154 and takes 10 bytes, 164 in total. If the format or the sample
  // changes, the test stops here instead of damaging the wrong bytes.
  ASSERT_EQ(good.size(), AT_QUIT + 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an intact copy, so damage does not add up.
    Bytes bytes = good;
    c.damage(bytes);
    Replay read;
    std::string why;
    EXPECT_FALSE(decodeReplay(bytes.data(), bytes.size(), read, why));
    // The exact text matters: a refusal by some other check would also return false.
    EXPECT_EQ(why, c.reason);
  }
}

// The encoder has to apply the reader's rules itself, so these cases spoil the replay in memory,
// before there are bytes to damage.
TEST(ReplayFileTest, AReplayTheReaderWouldRefuseIsNeverWritten) {
  struct Case {
    const char* what;
    std::function<void(Replay&)> spoil;
  };
  // Most cases change the one-player sample. Draws are valid there, so the first case swaps in the
  // seeded match to make them an error. The log that goes back gets an entry at step 0 after the
  // quit at step 8, and index 1 in the last case is the sample's command entry.
  const Case cases[] = {
      {"draws in a seeded game",
       [](Replay& r) {
         r = matchReplay();
         r.draws.push_back({4, 1});
       }},
      {"a log on a board the game does not have", [](Replay& r) { r.logs[1].push_back({}); }},
      {"a log that goes back", [](Replay& r) { r.logs[0].push_back(entry(LOG_FALL, 0, 0)); }},
      {"a control byte in a name", [](Replay& r) { r.header.players[0].name[0] = '\t'; }},
      {"a draw above its range", [](Replay& r) { r.draws[0].value = 6; }},
      {"a negative score", [](Replay& r) { r.header.players[0].score = -10; }},
      {"a round past the last", [](Replay& r) { r.header.round = REPLAY_ROUND_MAX + 1; }},
      {"a negative total", [](Replay& r) { r.header.players[0].totalBefore = -1; }},
      {"a command that moves no piece", [](Replay& r) { r.logs[0][1].command = CMD_DUMP; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Replay replay = onePlayerReplay();
    c.spoil(replay);
    EXPECT_TRUE(encodeReplay(replay).empty());
    TempDir dir;
    // The refusal must reach the caller of the file function as well, not just show as an empty
    // encoding.
    EXPECT_FALSE(writeReplayFile(dir.path + "/game.replay", replay));
  }
}

TEST(ReplayFileTest, AReplayOfOtherRulesIsRefusedNamingBoth) {
  ReplayHeader header = onePlayerReplay().header;
  std::string why;
  EXPECT_TRUE(replayPlayable(header, 0x0123456789ABCDEFull, why));
  // A short value shows the padding: the message below gives both fingerprints as 16 lowercase hex
  // digits.
  EXPECT_FALSE(replayPlayable(header, 0x1111ull, why));
  EXPECT_EQ(why, "played under rules 0123456789abcdef, and this program's are 0000000000001111");
}

TEST(ReplayFileTest, TheStreamReaderTakesNoMoreThanAnyReplayHolds) {
  // A file of zeros one byte longer than the largest replay: refused for its size, unread.
  FILE* in = std::tmpfile();
  ASSERT_NE(in, nullptr);
  std::vector<unsigned char> zeros(REPLAY_FILE_MAX + 1);
  // A short write could leave a file within the limit, which would then be refused for another
  // reason.
  ASSERT_EQ(std::fwrite(zeros.data(), 1, zeros.size(), in), zeros.size());
  // Writing leaves the position at the end of the file, where the reader would find nothing; C
  // also requires a reposition or flush between writing and reading one stream.
  std::rewind(in);
  Replay read;
  std::string why;
  EXPECT_FALSE(readReplay(in, read, why));
  // Zeros are not a replay either, so this reason shows that the size is judged before the
  // content.
  EXPECT_EQ(why, "the file is larger than any replay");
  // The stream still belongs to the caller after readReplay; closing it also deletes the temporary
  // file.
  std::fclose(in);
  EXPECT_FALSE(readReplayFile("/nonexistent/game.replay", read, why));
  // The reason is the path followed by the system's error text, and it replaces the one left from
  // the stream above.
  EXPECT_EQ(why, "/nonexistent/game.replay: No such file or directory");
}

}  // namespace
