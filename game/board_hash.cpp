// FNV-1a over the values of a board.
#include "game/board_hash.h"

namespace {

constexpr std::uint64_t FNV_PRIME = 0x100000001B3ull;

}  // namespace

void mixBytes(std::uint64_t& hash, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    // Shifting picks the bytes by value, so the machine's own byte order never changes the hash.
    hash ^= (value >> (8 * i)) & 0xFFu;
    hash *= FNV_PRIME;
  }
}

void mixInt(std::uint64_t& hash, long long value, int bytes) {
  // The cast keeps the two's-complement bits: -1 over 4 bytes mixes in 0xFF four times.
  mixBytes(hash, static_cast<std::uint64_t>(value), bytes);
}

void mixPieces(std::uint64_t& hash, const Board& board, int bytes) {
  // The hash depends on the order of the pieces too.
  for (const ObjInstance& piece : board.pieces) {
    mixInt(hash, piece.kind, bytes);
    mixInt(hash, piece.gridX, bytes);
    mixInt(hash, piece.level, bytes);
    mixInt(hash, piece.gridZ, bytes);
    mixInt(hash, piece.active, bytes);
    mixInt(hash, piece.orientation, bytes);
  }
}
