// The fatal stop routine.
#include "platform/fatal.h"

#include <cstdio>
#include <cstdlib>

void fatalStop(const char* check, const char* module, int line) {
  std::printf("Assertion failed: %s, file %s, line %d\n", check, module, line);
  // Flushed here so the message is out before exit runs any registered handlers.
  std::fflush(stdout);
  std::exit(EXIT_FAILURE);
}
