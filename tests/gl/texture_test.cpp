// loadTexture on the real main window's context: the texture made and the state left behind.
#include "render/texture.h"

#include <gtest/gtest.h>

#include <vector>

#include "models/dib.h"
#include "tests/gl/gl_support.h"
#include "tests/support/bmp_file.h"
#include "tests/support/stop_line.h"
#include "tests/support/temp_dir.h"

namespace {

// Stored blue-green-red values; the texture must hold them as red-green-blue.
void storedPixel(int x, int y, unsigned char* b, unsigned char* g, unsigned char* r) {
  *b = static_cast<unsigned char>(10 + x);
  *g = static_cast<unsigned char>(100 + y);
  *r = static_cast<unsigned char>(200 + x + y);
}

class TextureTest : public testing::Test {
 protected:
  TempDir dir;
  void SetUp() override {
    resetMainWindow();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // as the catalogue sets it before loading
  }
  // Level 0 of the bound texture as tightly packed RGB rows, bottom row first.
  std::vector<unsigned char> boundImage(int width, int height) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }
};

// Also after the later, longer info headers and with a gap before the rows.
TEST_F(TextureTest, UploadsEveryPixelAsRedGreenBlueWhateverTheRowPaddingAndHeader) {
  // width, height, info header size, gap before the rows
  const int layouts[][4] = {{64, 64, 40, 0}, {256, 256, 40, 0}, {5, 3, 40, 0}, {2, 7, 40, 0},
                            {5, 3, 124, 0},  {2, 7, 108, 0},    {3, 2, 40, 9}};
  for (const auto& s : layouts) {
    int w = s[0], h = s[1];
    uint32_t infoSize = static_cast<uint32_t>(s[2]);
    size_t gap = static_cast<size_t>(s[3]);
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h) + ", " + std::to_string(infoSize) +
                 "-byte header, gap " + std::to_string(gap));
    std::string path =
        dir.write("t.bmp", bmpWithLayout(bmp24(w, h, storedPixel, 0x55), infoSize, gap, 0x5A));
    GLuint name = loadTexture(path.c_str());
    ASSERT_NE(name, 0u);
    EXPECT_TRUE(glIsTexture(name));
    glBindTexture(GL_TEXTURE_2D, name);
    GLint tw = 0, th = 0, format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &tw);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &th);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    EXPECT_EQ(tw, w);
    EXPECT_EQ(th, h);
    EXPECT_EQ(format, GL_RGB);
    std::vector<unsigned char> image = boundImage(w, h);
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        unsigned char b, g, r;
        storedPixel(x, y, &b, &g, &r);
        const unsigned char* p = &image[(static_cast<size_t>(y) * w + x) * 3];
        wrong += p[0] != r || p[1] != g || p[2] != b;
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}

TEST_F(TextureTest, LeavesTheSettingsOfTheTextureAndTheEnvironment) {
  std::string path = dir.write("t.bmp", bmp24(6, 2, storedPixel));
  glEnable(GL_TEXTURE_2D);
  GLuint name = loadTexture(path.c_str());
  GLint rowLength = 0, alignment = 0, mode = 0, bound = 0;
  glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
  GLfloat colour[4] = {-1, -1, -1, -1};
  glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
  EXPECT_EQ(rowLength, 6);
  EXPECT_EQ(alignment, 1);
  EXPECT_EQ(static_cast<GLuint>(bound), name);
  EXPECT_EQ(mode, GL_MODULATE);
  EXPECT_EQ(std::vector<float>(colour, colour + 4), (std::vector<float>{0, 0, 1, 1}));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  const std::pair<GLenum, GLint> params[] = {{GL_TEXTURE_WRAP_S, GL_REPEAT},
                                             {GL_TEXTURE_WRAP_T, GL_REPEAT},
                                             {GL_TEXTURE_MAG_FILTER, GL_NEAREST},
                                             {GL_TEXTURE_MIN_FILTER, GL_NEAREST}};
  for (const auto& [param, value] : params) {
    GLint v = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, param, &v);
    EXPECT_EQ(v, value) << "parameter " << param;
  }
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

TEST_F(TextureTest, EachLoadMakesANewNameAndReleasesTheBufferBefore) {
  std::string path = dir.write("big.bmp", bmp24(256, 256, storedPixel));
  GLuint first = loadTexture(path.c_str());
  unsigned char* firstBuffer = bitmapBuffer;
  ASSERT_NE(firstBuffer, nullptr);
  size_t afterFirst = heapInUse();
  GLuint second = loadTexture(path.c_str());
  EXPECT_NE(second, first);
  EXPECT_TRUE(glIsTexture(first));
  EXPECT_TRUE(glIsTexture(second));
  ASSERT_NE(bitmapBuffer, nullptr);
  // The second texture's own storage goes with its name; what stays is the second bitmap in
  // place of the first. Keeping both would grow the heap by a 196,648-byte bitmap.
  glDeleteTextures(1, &second);
  EXPECT_LT(heapInUse(), afterFirst + 256 * 256 * 3 / 2);
  EXPECT_EQ(dibLong(bitmapBuffer, DIB_WIDTH), 256);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

}  // namespace
