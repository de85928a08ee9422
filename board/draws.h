// A stream of random draws. An unseeded stream draws from the program's generator, as a
// one-player game always has; a seeded one keeps its own state, so two streams seeded alike
// give the same draws in the same order whatever else draws in between.
//
// An unseeded stream may carry a draw record: recording, each draw's outcome is kept as it is
// drawn (the generator is called exactly as without one); replaying, the outcomes are taken
// from the record in order and the generator is never called. The streams of one game share
// one record, so it holds their draws in the order the game made them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The widest draw a record keeps, and the most draws it holds: a game draws a few hundred.
constexpr int DRAW_RANGE_MAX = 255;
constexpr std::size_t DRAW_RECORD_MAX = 1u << 20;

// One draw: from 1 to `range`, it gave `value`.
struct RecordedDraw {
  std::uint8_t range = 0;
  std::uint8_t value = 0;
};

enum DrawRecordMode : std::uint8_t {
  DRAWS_RECORDING,
  DRAWS_REPLAYING,
};

struct DrawRecord {
  DrawRecordMode mode = DRAWS_RECORDING;
  std::vector<RecordedDraw> draws;
  std::size_t next = 0;  // replaying: the next draw to give
  // Recording: a draw did not fit (too wide, or the record full), so the record cannot replay
  // the game. Replaying: a draw was asked for that the record does not hold (past its end or of
  // another range): the replay has left the game it records; that draw gave 1.
  bool broken = false;
};

struct DrawStream {
  bool seeded = false;
  std::uint64_t state = 0;
  // Not owned; null (the stored value) draws from the generator alone. A copy of the stream (a
  // board copied with it) shares the record, so only the game's own boards should carry one.
  DrawRecord* record = nullptr;
};

DrawStream seededStream(std::uint64_t seed);
// A draw from 1 to n.
int drawRange(DrawStream& stream, int n);
// An unseeded stream on `record` (recording or replaying, as the record says).
DrawStream recordedStream(DrawRecord& record);
