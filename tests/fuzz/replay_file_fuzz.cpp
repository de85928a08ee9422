// Fuzzes the replay reader: any bytes are refused with a reason or read, whatever is read
// writes back to the very same bytes, and the header read alone agrees with the whole read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Replay replay;
  std::string why;
  ReplayHeader header;
  const bool headerRead = decodeReplayHeader(data, size, header, why);
  if (!headerRead && why.empty()) std::abort();
  if (!decodeReplay(data, size, replay, why)) {
    if (why.empty()) std::abort();
    return 0;
  }
  if (!headerRead || header.startTime != replay.header.startTime ||
      header.boards != replay.header.boards)
    std::abort();
  const std::vector<unsigned char> again = encodeReplay(replay);
  if (again.size() != size || std::memcmp(again.data(), data, size) != 0) std::abort();
  return 0;
}
