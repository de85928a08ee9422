// The BMP loader: the file after its 14-byte header, in one heap buffer, pixels as RGB.
#pragma once

#include <cstdio>

// Returns a buffer of bfSize - 14 bytes (info header, palette, rows) owned by the caller,
// or stops the program.
unsigned char* DIB_Load(const char* path);

// Byte-order helpers of the loader.
int isBigEndianHost();
// order 1: the file stores the high byte first; any other value: low byte first.
unsigned short readShort(int order, FILE* stream);
unsigned int readLong(int order, FILE* stream);
void swapShorts(unsigned short* words, int n);
void swapLongs(unsigned int* words, int n);
// Releases a heap block unless the reference is null.
void freeIfNotNull(void* block);
