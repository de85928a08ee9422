// Fuzzes the BMP loader: a buffer it returns is read wherever the upload would read it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "models/dib.h"
#include "tests/fuzz/fuzz_stop.h"

namespace {
void parse() {
  unsigned char* bmp = DIB_Load("input.bmp");
  // The upload reads height rows of width pixels, each row padded to 4 bytes.
  long long width = dibLong(bmp, DIB_WIDTH), height = dibLong(bmp, DIB_HEIGHT);
  long long stride = (width * 3 + 3) / 4 * 4;
  const volatile unsigned char* pixels = bmp + dibPixelOffset(bmp);
  unsigned sum = 0;
  for (long long y = 0; y < height; ++y)
    sum += pixels[y * stride] + pixels[y * stride + width * 3 - 1];
  (void)sum;
  freeIfNotNull(bmp);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  writeInput("input.bmp", data, size);
  runToStop(parse);
  return 0;
}
