// Games played by the computer on every board with the rules' record attached, as a replay:
// the clock each second, each board's fall at its interval, the computers' looks, on a
// simulated millisecond clock. The replay benchmarks measure what such games leave.
#pragma once

#include <cstdint>

#include "game/computer.h"
#include "game/replay_file.h"

// A match of `seconds` (attacks and weather on) from `seed`, both boards played at `level`.
Replay recordedMatch(std::uint64_t seed, ComputerLevel level, int seconds);
// A one-player game of `seconds` on the program's generator (seeded by `seed` for the run),
// its draws recorded.
Replay recordedOnePlayerGame(unsigned seed, ComputerLevel level, int seconds);
// The time of a replay's last entry, in milliseconds.
std::uint32_t replayLengthMs(const Replay& replay);
