// Small BMP files made by the tests themselves.
#pragma once

#include <cstdint>
#include <string>

// File offsets of the header fields the tests read or change.
constexpr int BMP_F_SIZE = 2, BMP_F_OFF_BITS = 10, BMP_F_INFO_SIZE = 14, BMP_F_WIDTH = 18,
              BMP_F_HEIGHT = 22, BMP_F_BITS = 28, BMP_F_COMPRESSION = 30, BMP_F_CLR_USED = 46,
              BMP_F_PIXELS = 54;

inline void putBytes(std::string& f, int at, uint32_t v, int count) {
  char b[4];
  for (int i = 0; i < count; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xff);
  f.replace(static_cast<size_t>(at), static_cast<size_t>(count), b, static_cast<size_t>(count));
}
inline void putLong(std::string& f, int at, uint32_t v) { putBytes(f, at, v, 4); }
inline void putShort(std::string& f, int at, uint16_t v) { putBytes(f, at, v, 2); }

// Bytes of one stored 24-bit row: padded to a multiple of 4.
inline int bmpStride(int width) { return (width * 3 + 3) / 4 * 4; }

// An uncompressed 24-bit file whose pixel (x, y) is stored as pixel(x, y, &b, &g, &r);
// row padding is filled with `pad`.
template <class Pixel>
std::string bmp24(int width, int height, Pixel pixel, unsigned char pad = 0) {
  int rows = bmpStride(width) * height;
  std::string f(static_cast<size_t>(BMP_F_PIXELS + rows), '\0');
  f[0] = 'B';
  f[1] = 'M';
  putLong(f, BMP_F_SIZE, static_cast<uint32_t>(f.size()));
  putLong(f, 10, BMP_F_PIXELS);
  putLong(f, 14, 40);
  putLong(f, BMP_F_WIDTH, static_cast<uint32_t>(width));
  putLong(f, BMP_F_HEIGHT, static_cast<uint32_t>(height));
  putShort(f, 26, 1);
  putShort(f, BMP_F_BITS, 24);
  putLong(f, 34, static_cast<uint32_t>(rows));
  for (int y = 0; y < height; ++y) {
    char* row = &f[static_cast<size_t>(BMP_F_PIXELS + y * bmpStride(width))];
    for (int x = 0; x < width; ++x) {
      unsigned char b, g, r;
      pixel(x, y, &b, &g, &r);
      row[3 * x] = static_cast<char>(b);
      row[3 * x + 1] = static_cast<char>(g);
      row[3 * x + 2] = static_cast<char>(r);
    }
    for (int p = width * 3; p < bmpStride(width); ++p) row[p] = static_cast<char>(pad);
  }
  return f;
}

// `file` (as bmp24 makes it) with an info header of `infoSize` bytes (40 or more: the bytes
// past the first 40 are `fill`) and `gap` bytes of `fill` between the header and the rows;
// bfSize, bfOffBits and biSize say so.
inline std::string bmpWithLayout(const std::string& file, uint32_t infoSize, size_t gap,
                                 unsigned char fill) {
  std::string f = file;
  f.insert(static_cast<size_t>(BMP_F_PIXELS), infoSize - 40 + gap, static_cast<char>(fill));
  putLong(f, BMP_F_SIZE, static_cast<uint32_t>(f.size()));
  putLong(f, BMP_F_OFF_BITS, static_cast<uint32_t>(14 + infoSize + gap));
  putLong(f, BMP_F_INFO_SIZE, infoSize);
  return f;
}
