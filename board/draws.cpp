// Seeded streams step a 64-bit counter through a mixing function (splitmix64): small enough to
// copy with a board, and the same draws on every machine.
#include "board/draws.h"

#include "board/falling.h"

namespace {

constexpr std::uint64_t STEP = 0x9E3779B97F4A7C15ull;

std::uint64_t nextValue(std::uint64_t& state) {
  std::uint64_t z = (state += STEP);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int replayDraw(DrawRecord& record, int n) {
  // A refused draw leaves next where it is, so a later request of the matching range still takes
  // this entry.
  if (record.next >= record.draws.size() || record.draws[record.next].range != n) {
    record.broken = true;
    return 1;
  }
  return record.draws[record.next++].value;
}

void recordDraw(DrawRecord& record, int n, int value) {
  // Values run from 1 to n, so a range of at most 255 lets both fit in a byte.
  if (n > DRAW_RANGE_MAX || record.draws.size() >= DRAW_RECORD_MAX) {
    record.broken = true;
    return;
  }
  record.draws.push_back({static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(value)});
}

}  // namespace

DrawStream seededStream(std::uint64_t seed) {
  DrawStream stream;
  stream.seeded = true;
  stream.state = seed;
  return stream;
}

// The stream keeps only a pointer, so the record must outlive it and its copies.
DrawStream recordedStream(DrawRecord& record) {
  DrawStream stream;
  stream.record = &record;
  return stream;
}

int drawRange(DrawStream& stream, int n) {
  // The remainder lies between 0 and n - 1: with n = 4, a remainder of 3 gives 4. n must be above
  // 0. A seeded stream returns here and never touches a record.
  if (stream.seeded)
    return static_cast<int>(nextValue(stream.state) % static_cast<std::uint64_t>(n)) + 1;
  if (!stream.record) return randomRange(n);
  if (stream.record->mode == DRAWS_REPLAYING) return replayDraw(*stream.record, n);
  const int value = randomRange(n);
  recordDraw(*stream.record, n, value);
  return value;
}
