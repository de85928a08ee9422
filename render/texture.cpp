// Textures (module "main"): a loaded bitmap becomes an OpenGL texture object of the current
// rendering context. The bitmap stays in bitmapBuffer until the next load or exit.
#include "render/texture.h"

#include <GL/gl.h>

#include "models/dib.h"
#include "platform/fatal.h"

unsigned char* bitmapBuffer = nullptr;

// BMP rows are padded to 4 bytes.
constexpr GLint BMP_ROW_ALIGNMENT = 4;

unsigned int loadTexture(const char* path) {
  freeIfNotNull(bitmapBuffer);
  bitmapBuffer = nullptr;
  unsigned char* bmp = DIB_Load(path);
  bitmapBuffer = bmp;
  STOP_UNLESS(bmp, "main");
  unsigned char* image = bmp + dibPixelOffset(bmp);
  STOP_UNLESS(image, "main");
  int width = dibLong(bmp, DIB_WIDTH);
  int height = dibLong(bmp, DIB_HEIGHT);

  // The row length stays in force after the call.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, width);
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  // Rows go bottom first, as stored. The file's row padding is stepped over by uploading
  // with the file's alignment; the caller's alignment is restored afterwards.
  GLint alignment = 1;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, BMP_ROW_ALIGNMENT);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, image);
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);

  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  const GLfloat envColour[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, envColour);
  glDisable(GL_TEXTURE_2D);
  return name;
}
