// Helpers for the death tests of the file readers: the console line and the stop line as a
// regular expression, and the bytes the heap holds in use.
#pragma once

#include <malloc.h>

#include <cstddef>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count (its allocator bypasses the C library's statistics).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#define STONERISE_HEAP_FROM_SANITIZER 1
#endif

// `text` with every character a POSIX extended expression treats specially escaped.
inline std::string quoteRegex(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) out += '\\';
    out += c;
  }
  return out;
}

// The whole output of a stopped child: its console line (may be empty), then the stop line
// naming `check` and `module` at any line number.
inline std::string stopOutput(const std::string& consoleLine, const std::string& check,
                              const std::string& module) {
  return "^" + quoteRegex(consoleLine) + "Assertion failed: " + quoteRegex(check) + ", file " +
         module + ", line [0-9]+\n$";
}

// Bytes of heap in use now, for checks that a step releases what it replaces.
inline size_t heapInUse() {
#if defined(STONERISE_HEAP_FROM_SANITIZER)
  return __sanitizer_get_current_allocated_bytes();
#else
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}
