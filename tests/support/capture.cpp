/*
 * Swaps a stream's descriptor for that of a temporary file, then puts it back and returns what the
 * file gathered. Each stream has its own record, so stdout and stderr can be captured at the same
 * time.
 */
#include "tests/support/capture.h"

#include <unistd.h>

#include <cstdio>

namespace {

struct Capture {
  FILE* file = nullptr;
  int saved = -1;
};
Capture outCapture, errCapture;

void begin(Capture& capture, FILE* stream) {
  std::fflush(stream);
  capture.file = std::tmpfile();
  capture.saved = dup(fileno(stream));
  dup2(fileno(capture.file), fileno(stream));
}

std::string end(Capture& capture, FILE* stream) {
  // Text still in the stream's buffer must reach the temporary file before the descriptor goes
  // back.
  std::fflush(stream);
  dup2(capture.saved, fileno(stream));
  close(capture.saved);
  std::string text;
  std::rewind(capture.file);
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, capture.file)) > 0) text.append(buf, n);
  std::fclose(capture.file);
  capture.file = nullptr;
  return text;
}

}  // namespace

void beginCapture() { begin(outCapture, stdout); }
std::string endCapture() { return end(outCapture, stdout); }
void beginStderrCapture() { begin(errCapture, stderr); }
std::string endStderrCapture() { return end(errCapture, stderr); }
