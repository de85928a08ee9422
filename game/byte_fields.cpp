// The little-endian fields.
#include "game/byte_fields.h"

void putBytes(ByteWriter& w, std::uint64_t value, int width) {
  for (int i = 0; i < width; ++i) w.bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void putUnsigned(ByteWriter& w, long long value, int width) {
  // Width 8 skips the shift, as shifting 64 bits by 64 is undefined. At width 1, 255 >> 8 is 0 and
  // passes; 256 >> 8 is 1 and fails.
  if (value < 0 || (width < 8 && static_cast<unsigned long long>(value) >> (8 * width) != 0))
    w.failed = true;
  putBytes(w, static_cast<std::uint64_t>(value), width);
}

// Signed fields travel as their two's-complement bits.
void putSigned(ByteWriter& w, long long value, int width) {
  // Width 1 gives 128, so -128 to 127 fit.
  const long long limit = width < 8 ? 1LL << (8 * width - 1) : 0;
  if (width < 8 && (value < -limit || value >= limit)) w.failed = true;
  putBytes(w, static_cast<std::uint64_t>(value), width);
}

std::uint64_t takeBytes(ByteReader& r, int width) {
  // A failed take consumes nothing, and every later take fails too.
  if (r.failed || r.size - r.at < static_cast<std::size_t>(width)) {
    r.failed = true;
    return 0;
  }
  std::uint64_t value = 0;
  for (int i = 0; i < width; ++i) value |= static_cast<std::uint64_t>(r.data[r.at++]) << (8 * i);
  return value;
}

long long takeSigned(ByteReader& r, int width) {
  const std::uint64_t value = takeBytes(r, width);
  // Lifts the field's sign bit to bit 63, so that the shift back copies it down: 0xFF at width 1
  // shifts by 56 and gives -1.
  const int shift = 64 - 8 * width;
  return static_cast<long long>(value << shift) >> shift;
}

std::size_t bytesLeft(const ByteReader& r) { return r.size - r.at; }
