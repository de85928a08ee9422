// The record of a game's steps: numbered, timed entries per board.
#include "game/play_record.h"

#include "board/grid.h"
#include "game/board_hash.h"
#include "game/replay_file.h"

namespace {

// A record's hashes take eight bytes of each figure.
void mixInt(std::uint64_t& h, long long value) { ::mixInt(h, value, 8); }

}  // namespace

void startPlayRecord(PlayRecord& record, Play& play, int (*clockMs)()) {
  record = PlayRecord{};
  record.clockMs = clockMs;
  record.startMs = clockMs ? clockMs() : 0;
  play.record = &record;
}

void stopPlayRecord(Play& play) { play.record = nullptr; }

void notePlayEntry(PlayRecord& record, int who, LogEntry entry) {
  std::vector<LogEntry>& log = record.logs[who];
  if (log.size() >= REPLAY_LOG_MAX) {
    record.overflowed = true;
    return;
  }
  entry.step = record.steps++;
  const int ms = record.clockMs ? record.clockMs() - record.startMs : 0;
  // Times never go back within a log, whatever the clock does.
  std::uint32_t time = ms > 0 ? static_cast<std::uint32_t>(ms) : 0;
  if (!log.empty() && time < log.back().timeMs) time = log.back().timeMs;
  entry.timeMs = time;
  log.push_back(entry);
}

void notePlayStep(Play& play, int who, LogKind kind) {
  if (!play.record) return;
  LogEntry entry;
  entry.kind = kind;
  notePlayEntry(*play.record, who, entry);
}

std::uint64_t playBoardHash(const Board& board) {
  std::uint64_t h = FNV_OFFSET;
  for (int i = 0; i < gridCellCount(board.grid); ++i) mixInt(h, board.grid.cells[i]);
  mixPieces(h, board, 8);
  mixInt(h, board.currentPiece);
  mixInt(h, board.topLevel);
  mixInt(h, board.topPiece);
  mixInt(h, board.score);
  return h;
}
