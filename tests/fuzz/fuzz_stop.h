// The stop routine of the fuzz targets: it prints the stop line as the program's does and
// then, instead of ending the process, unwinds to the harness with a FuzzStop. The readers
// hold their files and buffers so that the unwinding releases them, and LeakSanitizer checks
// that it does.
#pragma once

struct FuzzStop {};

// Runs one reading; a stop of the reader is an expected outcome of a bad input.
template <class Reading>
void runToStop(Reading reading) {
  try {
    reading();
  } catch (const FuzzStop&) {
  }
}

// Writes `data` to `name` in the working directory.
void writeInput(const char* name, const unsigned char* data, unsigned long size);
