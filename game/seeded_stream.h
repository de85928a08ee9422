// A small seeded generator of its own for games that must replay exactly (the computer's
// headless games): the same seed gives the same draws, whatever else used rand().
#pragma once

#include <cstdint>

struct RandomStream {
  uint64_t state = 0;
};

// Starts the stream at `seed`; every seed, 0 included, gives a usable stream.
void seedStream(RandomStream& stream, uint64_t seed);
// The next draw from 1 to n (n >= 1), like the game's own randomRange.
int streamRange(RandomStream& stream, int n);
