// Number conversions for the OBJ and MTL text walked in memory.
#include "models/obj_scan.h"

#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>

std::string readWholeStream(FILE* stream) {
  std::string text;
  long start = std::ftell(stream);
  if (start >= 0 && std::fseek(stream, 0, SEEK_END) == 0) {
    long size = std::ftell(stream);
    std::fseek(stream, start, SEEK_SET);
    if (size > start) text.reserve(static_cast<size_t>(size - start));
  }
  char chunk[1 << 16];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, stream)) > 0) text.append(chunk, got);
  return text;
}

static bool isScanSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// strtof on a bounded copy: the forms from_chars does not take (hexadecimal, out of range).
static const char* slowFloat(const char* p, const char* end, float* value) {
  char copy[128];
  size_t len = static_cast<size_t>(end - p);
  if (len >= sizeof copy) len = sizeof copy - 1;
  std::memcpy(copy, p, len);
  copy[len] = '\0';
  char* stop = nullptr;
  float v = std::strtof(copy, &stop);
  if (stop == copy) return nullptr;
  *value = v;
  return p + (stop - copy);
}

static const char* scanOneFloat(const char* p, const char* end, float* value) {
  while (p < end && isScanSpace(*p)) ++p;
  if (p == end) return nullptr;
  const char* start = p;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
    if (p == end || *p == '+' || *p == '-') return nullptr;
  }
  if (end - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return slowFloat(start, end, value);
  float v = 0.0f;
  std::from_chars_result r = std::from_chars(p, end, v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) return slowFloat(start, end, value);
  if (r.ec != std::errc()) return nullptr;
  *value = negative ? -v : v;
  return r.ptr;
}

int scanFloats(const char* p, const char* end, float* out, int max) {
  int done = 0;
  while (done < max) {
    float v;
    const char* next = scanOneFloat(p, end, &v);
    if (!next) break;
    out[done++] = v;
    p = next;
  }
  return done;
}

long long scanIndex(const char* p, const char* end) {
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  long long v = 0;
  while (p < end && *p >= '0' && *p <= '9') {
    if (v <= INT_MAX) v = v * 10 + (*p - '0');
    ++p;
  }
  return negative ? -v : v;
}
