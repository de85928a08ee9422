// Attaching a draw record to the one-player game's unseeded streams.
#include "game/game_draws.h"

void startRecordingDraws(DrawRecord& record) { record = DrawRecord{}; }

void startReplayingDraws(DrawRecord& record, const std::vector<RecordedDraw>& draws) {
  record = DrawRecord{};
  record.mode = DRAWS_REPLAYING;
  record.draws = draws;
}

void attachDrawRecord(DrawRecord& record, Board& board, Play& play) {
  // Only the unseeded streams carry a record: a seeded one's draws follow from its seed.
  if (!board.draws.seeded) board.draws.record = &record;
  if (!play.weatherDraws.seeded) play.weatherDraws.record = &record;
}

void releaseDrawRecord(Board& board, Play& play) {
  board.draws.record = nullptr;
  play.weatherDraws.record = nullptr;
}
