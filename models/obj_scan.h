// Fast scanning of OBJ text held in memory: the number conversions of the readers' scan
// formats ("%f" and the decimal integers of face references) without the cost of sscanf.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// Reads all of `stream` from its current position into memory.
std::string readWholeStream(FILE* stream);

// Converts up to `max` floats from [p, end) the way repeated "%f" conversions do: each skips
// leading white space and takes an optional sign, decimals with an optional point and
// exponent, or inf / nan / hexadecimal forms. Stops at the first that does not convert and
// returns how many did; the rest of `out` is left untouched.
int scanFloats(const char* p, const char* end, float* out, int max);

// Converts a field of a face line as a decimal integer (optional sign, then digits, stopping
// at the first other character; no digits gives 0). Values beyond the int range saturate.
long long scanIndex(const char* p, const char* end);
