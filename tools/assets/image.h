// Procedurally painted RGB pictures for the generated textures, written as 24-bit BMP files.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct Rgb {
  float r, g, b;
};

Rgb mix(Rgb a, Rgb b, float t);
Rgb scaled(Rgb c, float k);

// A picture whose row 0 is the bottom row, as OpenGL and BMP store it.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;
};

Image makeImage(int width, int height, Rgb fill);

// A rectangle of a picture in texture coordinates (0..1, v upwards).
struct Region {
  float u0, v0, u1, v1;
};

// The region of the cell (col, row) of a picture cut into cols x rows equal cells, spanning
// spanCols x spanRows cells.
Region cellRegion(int cols, int rows, int col, int row, int spanCols = 1, int spanRows = 1);

// Paints every pixel of `region` with paint(s, t), s and t running 0..1 across it.
void paintRegion(Image& img, Region region, const std::function<Rgb(float s, float t)>& paint);

// Smooth value noise in 0..1, and the sum of octaves of it; `seed` picks an independent field.
float valueNoise(float x, float y, int seed);
float fractalNoise(float x, float y, int octaves, int seed);

// Writes a 24-bit uncompressed BMP (width must be a multiple of 4). Returns false on failure.
bool writeBmp(const std::string& path, const Image& img);
