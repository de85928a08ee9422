/*
 * Swaps the descriptor under stdout for a temporary file and back; both functions share one saved
 * state, so calls must pair up and never nest.
 */
#include "tests/support/capture.h"

#include <unistd.h>

#include <cstdio>

static FILE* captureFile = nullptr;
static int savedStdout = -1;

void beginCapture() {
  std::fflush(stdout);
  captureFile = std::tmpfile();
  savedStdout = dup(fileno(stdout));
  dup2(fileno(captureFile), fileno(stdout));
}

std::string endCapture() {
  // Text still buffered must reach the temporary file before stdout is switched back.
  std::fflush(stdout);
  dup2(savedStdout, fileno(stdout));
  close(savedStdout);
  std::string text;
  std::rewind(captureFile);
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, captureFile)) > 0) text.append(buf, n);
  std::fclose(captureFile);
  captureFile = nullptr;
  return text;
}
