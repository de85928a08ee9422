// Fast scanning of OBJ text held in memory: the number conversions of the readers' scan
// formats ("%f" and the decimal integers of face references) without the cost of sscanf.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// The rest of a stream in memory: mapped when the stream is a regular file, else read.
struct StreamText {
  const char* data = nullptr;
  size_t size = 0;
  void* mapping = nullptr;
  size_t mappingSize = 0;
  std::string copy;
};
// Fills `text` with everything from the stream's current position to its end.
void takeStreamText(FILE* stream, StreamText& text);
void releaseStreamText(StreamText& text);

// Converts up to `max` floats from [p, end) the way repeated "%f" conversions do: each skips
// leading white space and takes an optional sign, decimals with an optional point and
// exponent, or inf / nan / hexadecimal forms. Stops at the first that does not convert and
// returns how many did; the rest of `out` is left untouched.
int scanFloats(const char* p, const char* end, float* out, int max);

// Converts a field of a face line as a decimal integer (optional sign, then digits, stopping
// at the first other character; no digits gives 0). Values beyond the int range saturate.
long long scanIndex(const char* p, const char* end);

// One face line in one walk. Returns its corner count: the fields after the keyword when the
// line is split at blanks and tabs, the line end and a carriage return separating too, so a
// blank or CR before the line end adds no corner. `numbers` receives, in order, the decimal
// value of every field after the keyword when the line is split at "/ \t" (and the line end).
int scanFaceLine(const char* p, const char* end, std::vector<long long>& numbers);
