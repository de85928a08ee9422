// The FNV-1a hashes taken of a board: the board log's at each landing (which the rules'
// fingerprint and the network peers compare) and a game record's (which a replay file keeps).
// Each value goes in low byte first, as many bytes as its hash takes of it.
#pragma once

#include <cstdint>

#include "board/board.h"

constexpr std::uint64_t FNV_OFFSET = 0xCBF29CE484222325ull;

// The low `bytes` bytes of `value` into `hash`.
void mixBytes(std::uint64_t& hash, std::uint64_t value, int bytes);
// `value` as `bytes` bytes of its two's complement.
void mixInt(std::uint64_t& hash, long long value, int bytes);
// Every piece's kind, place, activity and turn, each as `bytes` bytes.
void mixPieces(std::uint64_t& hash, const Board& board, int bytes);
