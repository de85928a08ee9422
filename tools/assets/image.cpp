// Pictures, noise and the BMP writer of the asset generator.
#include "tools/assets/image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

// Keeps pictures as float colours in memory, fills them from colour functions and noise, and saves
// them as BMP. makeImage sets the size and a base colour, paintRegion overwrites rectangles by
// asking a callback for each pixel, and writeBmp turns the result into bytes. Row 0 is the bottom
// row throughout, so nothing is flipped on the way. Colours may leave 0..1 until toByte clamps
// them.
Rgb mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb scaled(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }

Image makeImage(int width, int height, Rgb fill) {
  Image img;
  img.width = width;
  img.height = height;
  img.pixels.assign(static_cast<size_t>(width) * height, fill);
  return img;
}

Region cellRegion(int cols, int rows, int col, int row, int spanCols, int spanRows) {
  return {static_cast<float>(col) / cols, static_cast<float>(row) / rows,
          static_cast<float>(col + spanCols) / cols, static_cast<float>(row + spanRows) / rows};
}

void paintRegion(Image& img, Region region, const std::function<Rgb(float s, float t)>& paint) {
  // Neighbouring cells compute the same rounded edge, so they meet without gap or overlap: three
  // columns on 256 pixels break at 85 and 171. Nothing clamps the edges, so the region must lie
  // within 0..1.
  int x0 = static_cast<int>(std::lround(region.u0 * img.width));
  int x1 = static_cast<int>(std::lround(region.u1 * img.width));
  int y0 = static_cast<int>(std::lround(region.v0 * img.height));
  int y1 = static_cast<int>(std::lround(region.v1 * img.height));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // Samples pixel centres: four pixels across give s = 0.125, 0.375, 0.625 and 0.875.
      float s = (x - x0 + 0.5f) / (x1 - x0);
      float t = (y - y0 + 0.5f) / (y1 - y0);
      img.pixels[static_cast<size_t>(y) * img.width + x] = paint(s, t);
    }
  }
}

namespace {

float hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xffffff) / 16777215.0f;
}

float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

void putLong(std::FILE* f, uint32_t v) {
  for (int i = 0; i < 4; ++i) std::fputc((v >> (8 * i)) & 0xff, f);
}
void putShort(std::FILE* f, uint16_t v) {
  std::fputc(v & 0xff, f);
  std::fputc(v >> 8, f);
}

unsigned char toByte(float c) {
  return static_cast<unsigned char>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

float valueNoise(float x, float y, int seed) {
  // floor rather than a bare cast keeps the fraction in 0..1 below zero: x = -0.3 gives cell -1
  // and fraction 0.7.
  int xi = static_cast<int>(std::floor(x));
  int yi = static_cast<int>(std::floor(y));
  float fx = smooth(x - xi), fy = smooth(y - yi);
  float a = hash(xi, yi, seed), b = hash(xi + 1, yi, seed);
  float c = hash(xi, yi + 1, seed), d = hash(xi + 1, yi + 1, seed);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float fractalNoise(float x, float y, int octaves, int seed) {
  float sum = 0.0f, amp = 0.5f, norm = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * valueNoise(x, y, seed + i * 17);
    norm += amp;
    x *= 2.0f;
    y *= 2.0f;
    amp *= 0.5f;
  }
  // Dividing by the summed weights keeps the result in 0..1; three octaves weigh 0.5, 0.25 and
  // 0.125, together 0.875. With no octaves this would be 0 / 0.
  return sum / norm;
}

bool writeBmp(const std::string& path, const Image& img) {
  // BMP pads rows to four bytes; a width divisible by 4 makes width * 3 divisible too, so no
  // padding is written.
  if (img.width % 4 != 0) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  uint32_t rowBytes = static_cast<uint32_t>(img.width) * 3;
  uint32_t pixelBytes = rowBytes * img.height;
  uint32_t headerBytes = 14 + 40;
  putShort(f, 0x4d42);  // "BM"
  putLong(f, headerBytes + pixelBytes);
  putShort(f, 0);
  putShort(f, 0);
  putLong(f, headerBytes);
  putLong(f, 40);
  putLong(f, static_cast<uint32_t>(img.width));
  putLong(f, static_cast<uint32_t>(img.height));  // positive: bottom row first
  putShort(f, 1);
  putShort(f, 24);
  putLong(f, 0);  // uncompressed
  putLong(f, pixelBytes);
  putLong(f, 2835);
  putLong(f, 2835);
  putLong(f, 0);
  putLong(f, 0);
  for (const Rgb& p : img.pixels) {
    std::fputc(toByte(p.b), f);
    std::fputc(toByte(p.g), f);
    std::fputc(toByte(p.r), f);
  }
  return std::fclose(f) == 0;
}
