// The benchmark models: a grid of side x side vertices, each with a texture coordinate and a
// normal, and two triangles v/vt/vn per grid square.
#pragma once

#include <string>

// How the numbers are written: six decimals (as many exporters write them), or long, as
// programs that print every digit of a double or a float write them (seventeen significant
// digits for positions, nine for texture coordinates and normals, small ones in exponent form).
enum ModelNumbers { NUMBERS_SHORT, NUMBERS_LONG };

// Writes the model to `path`; returns its vertex count.
int writeGridModel(const std::string& path, int side, ModelNumbers numbers = NUMBERS_SHORT);
