// BMP files as OpenGL textures in the current rendering context.
#pragma once

// The buffer of the most recent loadTexture; freed before the next load and at exit.
extern unsigned char* bitmapBuffer;

// Loads the BMP file at `path` into bitmapBuffer and uploads it as a new texture object
// (repeat wrap, nearest filters, GL_MODULATE); returns its name. Stops the program when the
// file cannot be loaded. Leaves GL_UNPACK_ROW_LENGTH at the image's width.
unsigned int loadTexture(const char* path);
