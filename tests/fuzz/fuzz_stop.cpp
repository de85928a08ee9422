/*
 * Prints and flushes a failed check before throwing, and replaces the harness's input file.
 */
#include "tests/fuzz/fuzz_stop.h"

#include <cstdio>
#include <cstdlib>

#include "platform/fatal.h"

void fatalStop(const char* check, const char* module, int line) {
  std::printf("Assertion failed: %s, file %s, line %d\n", check, module, line);
  std::fflush(stdout);
  throw FuzzStop{};
}

void writeInput(const char* name, const unsigned char* data, unsigned long size) {
  FILE* f = std::fopen(name, "wb");
  if (!f) std::abort();
  // A size of zero skips the write and leaves an empty file.
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}
