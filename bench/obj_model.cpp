/*
 * Writes a wavy height field as OBJ text, with positions, texture coordinates and normals each in
 * the same row-by-row order, so that one number indexes all three at a face corner.
 */
#include "bench/obj_model.h"

#include <cmath>
#include <cstdio>

int writeGridModel(const std::string& path, int side, ModelNumbers numbers) {
  const bool isLong = numbers == NUMBERS_LONG;
  const char* vertex = isLong ? "v %.17g %.17g %.17g\n" : "v %.6f %.6f %.6f\n";
  const char* texCoord = isLong ? "vt %.9g %.9g\n" : "vt %.6f %.6f\n";
  const char* normal = isLong ? "vn %.9g %.9g %.9g\n" : "vn %.6f %.6f %.6f\n";
  FILE* out = std::fopen(path.c_str(), "w");
  // Zero tells the caller that no model was written.
  if (!out) return 0;
  std::fprintf(out, "# grid %d x %d\nmtllib grid.mtl\no grid\n", side, side);
  for (int z = 0; z < side; ++z)
    for (int x = 0; x < side; ++x)
      std::fprintf(out, vertex, x * 0.01 - 5.0, 0.25 * std::sin(x * 0.05) * std::cos(z * 0.07),
                   z * -0.01 + 5.0);
  for (int z = 0; z < side; ++z)
    for (int x = 0; x < side; ++x)
      std::fprintf(out, texCoord, static_cast<double>(x) / (side - 1),
                   static_cast<double>(z) / (side - 1));
  for (int z = 0; z < side; ++z)
    for (int x = 0; x < side; ++x) {
      // The factors are the height's slopes per grid step: 0.25 * 0.05 = 0.0125 and 0.25 * 0.07 =
      // 0.0175.
      double nx = -0.0125 * std::cos(x * 0.05) * std::cos(z * 0.07),
             nz = 0.0175 * std::sin(x * 0.05) * std::sin(z * 0.07);
      double len = std::sqrt(nx * nx + 1.0 + nz * nz);
      std::fprintf(out, normal, nx / len, 1.0 / len, nz / len);
    }
  std::fprintf(out, "usemtl grid\ns 1\n");
  for (int z = 0; z + 1 < side; ++z)
    for (int x = 0; x + 1 < side; ++x) {
      // OBJ indices start at 1, hence the + 1. With side 3, x = 1 and z = 1 give corners 5, 6, 8
      // and 9.
      int a = z * side + x + 1, b = a + 1, c = a + side, d = c + 1;
      std::fprintf(out, "f %d/%d/%d %d/%d/%d %d/%d/%d\n", a, a, a, c, c, c, b, b, b);
      std::fprintf(out, "f %d/%d/%d %d/%d/%d %d/%d/%d\n", b, b, b, c, c, c, d, d, d);
    }
  std::fclose(out);
  return side * side;
}
