// Fuzzes the MTL reader.
#include <cstddef>
#include <cstdint>

#include "models/mtl_reader.h"
#include "tests/fuzz/fuzz_stop.h"

namespace {
void parse() {
  ObjMatData mat{};
  mtl_read("input.mtl", &mat);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // parse opens this same name, so the write comes first and each input replaces the last.
  writeInput("input.mtl", data, size);
  runToStop(parse);
  return 0;
}
