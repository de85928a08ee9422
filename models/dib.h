// The BMP loader: the file after its 14-byte header, in one heap buffer, pixels as RGB.
#pragma once

#include <cstdio>

// Offsets of the info-header fields in a loaded buffer.
constexpr int DIB_INFO_SIZE = 40;  // the smallest info header that loads
constexpr int DIB_SIZE = 0;        // biSize: 40, or 108 / 124 for the later headers
constexpr int DIB_WIDTH = 4;
constexpr int DIB_HEIGHT = 8;
constexpr int DIB_BIT_COUNT = 14;
constexpr int DIB_COMPRESSION = 16;
constexpr int DIB_CLR_USED = 32;

// Returns a buffer of bfSize - 14 bytes (info header, palette, rows) owned by the caller,
// or stops the program. Only uncompressed 24-bit images of positive size with an info
// header of 40 bytes or more whose rows all lie inside the file load; anything else stops
// with a console line naming the file and why. The rows are taken from bfOffBits when it
// lies inside the file at or after the end of the info header, else from that end; in the
// buffer they always start at dibPixelOffset. Rows keep their padding to 4 bytes; red and
// blue are exchanged in every pixel.
unsigned char* DIB_Load(const char* path);

// A 32-bit or 16-bit info-header field of a loaded buffer, in host order.
int dibLong(const unsigned char* bmp, int offset);
int dibShort(const unsigned char* bmp, int offset);
// Byte offset of the pixel rows: the info header (biSize bytes) and, at 8 bits per pixel or
// less, a palette of biClrUsed entries (2 to the power biBitCount when biClrUsed is 0) of
// 4 bytes each.
long long dibPixelOffset(const unsigned char* bmp);

// Byte-order helpers of the loader.
int isBigEndianHost();
// order 1: the file stores the high byte first; any other value: low byte first.
// A byte past the end of the stream reads as 0.
unsigned short readShort(int order, FILE* stream);
unsigned int readLong(int order, FILE* stream);
void swapShorts(unsigned short* words, int n);
void swapLongs(unsigned int* words, int n);
// Releases a heap block unless the reference is null.
void freeIfNotNull(void* block);
