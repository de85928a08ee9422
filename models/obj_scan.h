// Fast scanning of OBJ text held in memory: the number conversions of the readers' scan
// formats ("%f" and the decimal integers of face references) without the cost of sscanf.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// The rest of a stream in memory: mapped when the stream is a regular file, else read.
// Released when it goes.
struct StreamText {
  const char* data = nullptr;
  size_t size = 0;
  void* mapping = nullptr;
  size_t mappingSize = 0;
  std::string copy;
  StreamText() = default;
  StreamText(const StreamText&) = delete;
  StreamText& operator=(const StreamText&) = delete;
  ~StreamText();
};
// Fills an empty `text` with everything from the stream's current position to its end.
void takeStreamText(FILE* stream, StreamText& text);

// Converts up to `max` floats from [p, end) the way repeated "%f" conversions do: each skips
// leading white space and takes an optional sign, decimals with an optional point and
// exponent, or inf / nan / hexadecimal forms. Stops at the first that does not convert and
// returns how many did; the rest of `out` is left untouched.
int scanFloats(const char* p, const char* end, float* out, int max);

// One face line in one walk. Returns its corner count: the fields after the keyword when the
// line is split at blanks and tabs, the line end and a carriage return separating too, so a
// blank or CR before the line end adds no corner. `numbers` receives, in order, the decimal
// value of every field after the keyword when the line is split at "/ \t" (and the line end),
// converted as a decimal integer: an optional sign, then digits up to the first other
// character (none gives 0), saturating beyond the int range;
// `taken` says how many. `numbers` is scratch kept from line to line.
int scanFaceLine(const char* p, const char* end, std::vector<long long>& numbers, size_t& taken);
