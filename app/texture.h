// BMP files as OpenGL textures in the current rendering context.
#pragma once

// The buffer of the most recent loadTexture; freed before the next load and at exit.
extern unsigned char* bitmapBuffer;

unsigned int loadTexture(const char* path);
