// Little-endian fields written and read one at a time, each with its own width: the network
// messages' and the replay files' bytes. A writer that is handed a value its field cannot hold
// fails as a whole; a reader that runs past its bytes fails and gives 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct ByteWriter {
  std::vector<unsigned char> bytes;
  bool failed = false;
};

// The value's low `width` bytes as they stand (a hash, a seed, a 32-bit count).
void putBytes(ByteWriter& writer, std::uint64_t value, int width);
// A value from 0 up to what `width` bytes hold; anything else fails the write.
void putUnsigned(ByteWriter& writer, long long value, int width);
// A value within the two's-complement range of `width` bytes (up to 4 checked).
void putSigned(ByteWriter& writer, long long value, int width);

struct ByteReader {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  std::size_t at = 0;
  bool failed = false;
};

std::uint64_t takeBytes(ByteReader& reader, int width);
long long takeSigned(ByteReader& reader, int width);
std::size_t bytesLeft(const ByteReader& reader);
