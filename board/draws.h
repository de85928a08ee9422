// A stream of random draws. An unseeded stream draws from the program's generator, as a
// one-player game always has; a seeded one keeps its own state, so two streams seeded alike
// give the same draws in the same order whatever else draws in between.
#pragma once

#include <cstdint>

struct DrawStream {
  bool seeded = false;
  std::uint64_t state = 0;
};

DrawStream seededStream(std::uint64_t seed);
// A draw from 1 to n.
int drawRange(DrawStream& stream, int n);
