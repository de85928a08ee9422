// Fuzzes the network messages' decoder: any bytes are refused or read, and whatever is read
// writes back to the very same bytes (nothing is taken that the sender could not have meant).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/net_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The transport never hands on more than this; the decoder must hold even so.
  const int length = size > 1u << 20 ? 1 << 20 : static_cast<int>(size);
  static NetMessage message;
  if (!decodeNetMessage(data, length, message)) return 0;
  unsigned char again[TRANSPORT_MAX_MESSAGE];
  const int written = encodeNetMessage(message, again, sizeof again);
  if (written != length || std::memcmp(again, data, static_cast<size_t>(length)) != 0) std::abort();
  return 0;
}
