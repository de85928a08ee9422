// splitmix64: one add and three mixing steps a draw, good enough for dealing and weather.
#include "game/seeded_stream.h"

void seedStream(RandomStream& stream, uint64_t seed) { stream.state = seed; }

int streamRange(RandomStream& stream, int n) {
  uint64_t z = (stream.state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<int>(z % static_cast<uint64_t>(n)) + 1;
}
