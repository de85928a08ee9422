// Number conversions for the OBJ and MTL text walked in memory.
#include "models/obj_scan.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

void takeStreamText(FILE* stream, StreamText& text) {
  long start = std::ftell(stream);
  struct stat info;
  int fd = fileno(stream);
  if (start >= 0 && fd >= 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      info.st_size > start) {
    void* map = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ,
                     MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (map != MAP_FAILED) {
      text.mapping = map;
      text.mappingSize = static_cast<size_t>(info.st_size);
      text.data = static_cast<const char*>(map) + start;
      text.size = text.mappingSize - static_cast<size_t>(start);
      return;
    }
  }
  char chunk[1 << 16];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, stream)) > 0) text.copy.append(chunk, got);
  text.data = text.copy.data();
  text.size = text.copy.size();
}

StreamText::~StreamText() {
  if (mapping) munmap(mapping, mappingSize);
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

// Up to seven decimal digits without an exponent: the digits as an integer below 2^24 and
// a power of ten of at most 10^7 are both exact floats, so one division rounds correctly.
static const char* fastFloat(const char* p, const char* end, float* value) {
  uint32_t m = 0;
  int digits = 0, fraction = 0;
  const char* q = p;
  while (q < end && *q >= '0' && *q <= '9')
    m = m * 10 + static_cast<uint32_t>(*q++ - '0'), ++digits;
  if (q < end && *q == '.') {
    ++q;
    while (q < end && *q >= '0' && *q <= '9')
      m = m * 10 + static_cast<uint32_t>(*q++ - '0'), ++digits, ++fraction;
  }
  if (digits == 0 || digits > 7 || (q < end && (*q == 'e' || *q == 'E'))) return nullptr;
  static const float powers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
  *value = static_cast<float>(m) / powers[fraction];
  return q;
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
  if (end - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))
    return slowFloat(start, end, value);
  float v = 0.0f;
  const char* next = fastFloat(p, end, &v);
  if (!next) {
    std::from_chars_result r = std::from_chars(p, end, v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) return slowFloat(start, end, value);
    if (r.ec != std::errc()) return nullptr;
    next = r.ptr;
  }
  *value = negative ? -v : v;
  return next;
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

// Character classes of a face line: part of a field, a slash (inside a field, between
// numbers), or a separator of fields (blank, tab, carriage return, line end).
enum : unsigned char { FACE_TOKEN, FACE_SLASH, FACE_BLANK };

struct FaceClasses {
  unsigned char of[256];
  constexpr FaceClasses() : of() {
    of[static_cast<unsigned char>('/')] = FACE_SLASH;
    of[static_cast<unsigned char>(' ')] = FACE_BLANK;
    of[static_cast<unsigned char>('\t')] = FACE_BLANK;
    of[static_cast<unsigned char>('\r')] = FACE_BLANK;
    of[static_cast<unsigned char>('\n')] = FACE_BLANK;
  }
};
constexpr FaceClasses faceClasses;

static inline unsigned char faceClass(char c) {
  return faceClasses.of[static_cast<unsigned char>(c)];
}

// One walk of a face line: the fields after the keyword split at blanks, tabs and line ends,
// and the decimal value of each field after the keyword split at "/" as well.
int scanFaceLine(const char* p, const char* end, std::vector<long long>& numbers, size_t& taken) {
  // Every number takes a character and a separator: this many always fit.
  size_t bound = static_cast<size_t>(end - p) / 2 + 2;
  if (numbers.size() < bound) numbers.resize(bound);
  long long* out = numbers.data();
  size_t count = 0;
  int fields = 0;
  bool keyword = true;
  while (p < end) {
    unsigned char cls = faceClass(*p);
    if (cls == FACE_BLANK) {
      ++p;
      continue;
    }
    ++fields;  // a field starts here and runs to the next blank
    for (;;) {
      if (cls == FACE_SLASH) {
        ++p;
      } else if (keyword) {
        keyword = false;
        while (p < end && faceClass(*p) == FACE_TOKEN) ++p;
      } else {
        bool negative = false;
        if (*p == '-' || *p == '+') negative = *p++ == '-';
        long long v = 0;
        for (; p < end; ++p) {
          unsigned digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
          if (digit > 9) break;
          if (v <= INT_MAX) v = v * 10 + digit;
        }
        while (p < end && faceClass(*p) == FACE_TOKEN) ++p;
        out[count++] = negative ? -v : v;
      }
      if (p == end) break;
      cls = faceClass(*p);
      if (cls == FACE_BLANK) break;
    }
  }
  taken = count;
  return fields > 0 ? fields - 1 : 0;
}
