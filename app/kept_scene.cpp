// The kept picture of the scene: a texture with the colour, the depth left where the scene drew
// it, and the key of the scene it shows. Only GL 1.1 calls: glCopyTexSubImage2D into a texture
// of power-of-two sides, given back by a rectangle textured texel for pixel (on the software
// rasteriser this costs about as much as glReadPixels and glDrawPixels, and keeps the copy out
// of the program's memory).
#include "app/kept_scene.h"

#include <GL/freeglut.h>
#include <GL/glx.h>

#include <cmath>
#include <cstring>

namespace {

bool scenesKept = true;
long shownCount = 0;
long veiledCount = 0;

// The picture kept: valid while the window's back buffer may be given back from it.
struct KeptPicture {
  bool valid = false;
  std::vector<unsigned char> key;
  int width = 0, height = 0;
};
KeptPicture kept;

// The texture that holds the colour, in the context it was made in; a texture of another
// context is not ours to use (the main window keeps its one context for the program's life).
struct PictureTexture {
  GLXContext context = nullptr;
  GLuint id = 0;
  int width = 0, height = 0;  // its power-of-two sides
};
PictureTexture texture;

// Whether the current context gives the picture back exactly: the first picture kept in it is
// read back (colour and depth), and again when it is first given back. Until that check has
// passed, nothing but that first frame uses it; a driver that fails it draws every frame whole.
enum Exactness { EXACT_UNTRIED, EXACT_CHECKING, EXACT_YES, EXACT_NO };
Exactness exactness = EXACT_UNTRIED;
std::vector<unsigned char> checkColour;
std::vector<GLuint> checkDepth;

int powerOfTwoAtLeast(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

// A context other than the last one kept in starts afresh: no texture, its exactness untried.
void followContext() {
  GLXContext context = glXGetCurrentContext();
  if (texture.context == context) return;
  texture = {};
  texture.context = context;
  exactness = EXACT_UNTRIED;
}

// A texture at least as large as the window in the current context, or false when the driver
// has none that large.
bool textureFor(int width, int height) {
  if (texture.id != 0 && width <= texture.width && height <= texture.height) return true;
  int w = powerOfTwoAtLeast(width), h = powerOfTwoAtLeast(height);
  glPushAttrib(GL_TEXTURE_BIT);
  glTexImage2D(GL_PROXY_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  GLint fits = 0;
  glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &fits);
  if (fits != 0) {
    if (texture.id == 0) glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    texture.width = w;
    texture.height = h;
  }
  glPopAttrib();
  return fits != 0;
}

// A rectangle of the back buffer, packed tight, whatever the pixel-store state in force.
void readBackBuffer(int x, int y, int width, int height, GLenum format, GLenum type, void* to) {
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPushAttrib(GL_PIXEL_MODE_BIT);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_PACK_SKIP_ROWS, 0);
  glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
  glReadBuffer(GL_BACK);
  glReadPixels(x, y, width, height, format, type, to);
  glPopAttrib();
  glPopClientAttrib();
}

// The back buffer's colour and depth over the window, for the check of exactness.
void readBack(int width, int height, std::vector<unsigned char>& colour,
              std::vector<GLuint>& depth) {
  colour.resize(static_cast<size_t>(width) * height * 4);
  depth.resize(static_cast<size_t>(width) * height);
  readBackBuffer(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, colour.data());
  readBackBuffer(0, 0, width, height, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, depth.data());
}

// Whether the back buffer is exactly the window's size. The software rasteriser learns of a new
// window size only at a frame after a swap: the first frame drawn after a resize may be drawn
// into the buffer of the old size, which is then made anew (its depth lost) after that frame.
// Pixels outside the buffer are not read: a read into two differently filled places leaves
// them as they were, so that they differ, where a pixel of the buffer is read the same twice.
bool backBufferIsWindowSized(int width, int height) {
  GLubyte zeros[2 * 2 * 4], ones[2 * 2 * 4];
  std::memset(zeros, 0x00, sizeof zeros);
  std::memset(ones, 0xff, sizeof ones);
  for (GLubyte* to : {zeros, ones})
    readBackBuffer(width - 1, height - 1, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, to);
  // The window's top right pixel is in the buffer; the three beside and above it are not.
  for (int pixel = 0; pixel < 4; ++pixel) {
    bool read = std::memcmp(zeros + 4 * pixel, ones + 4 * pixel, 4) == 0;
    if (read != (pixel == 0)) return false;
  }
  return true;
}

// The kept colour over the whole window, texel for pixel: nothing but the texture decides a
// pixel (or, with `alpha` below 1, the texture blended over what the window holds by that alpha),
// and neither the depth buffer nor any GL state is changed. `scissored` keeps the scissor box in
// force, so that only the pixels inside it are given back.
void drawKeptColour(int width, int height, float alpha, bool scissored) {
  glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_VIEWPORT_BIT | GL_POLYGON_BIT |
               GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_TRANSFORM_BIT | GL_DEPTH_BUFFER_BIT);
  // Colour material off before the colour is set: it would carry the colour into the material,
  // which outlives the current colour given back.
  for (GLenum cap : {GL_COLOR_MATERIAL, GL_DEPTH_TEST, GL_LIGHTING, GL_FOG, GL_BLEND, GL_ALPHA_TEST,
                     GL_CULL_FACE, GL_STENCIL_TEST, GL_COLOR_LOGIC_OP, GL_POLYGON_STIPPLE,
                     GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_1D})
    glDisable(cap);
  if (!scissored) glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_FALSE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture.id);
  if (alpha < 1.0f) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(1.0f, 1.0f, 1.0f, alpha);
  } else {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  }
  glViewport(0, 0, width, height);
  for (GLenum stack : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
    glMatrixMode(stack);
    glPushMatrix();
    glLoadIdentity();
  }
  // Each pixel's centre samples its own texel: (x + 0.5) / width of the way along.
  const float s = static_cast<float>(width) / texture.width;
  const float t = static_cast<float>(height) / texture.height;
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 0.0f);
  glVertex2f(-1.0f, -1.0f);
  glTexCoord2f(s, 0.0f);
  glVertex2f(1.0f, -1.0f);
  glTexCoord2f(s, t);
  glVertex2f(1.0f, 1.0f);
  glTexCoord2f(0.0f, t);
  glVertex2f(-1.0f, 1.0f);
  glEnd();
  for (GLenum stack : {GL_MODELVIEW, GL_PROJECTION, GL_TEXTURE}) {
    glMatrixMode(stack);
    glPopMatrix();
  }
  glPopAttrib();
}

// Whether the window's colour buffer has no alpha of its own: a veil is laid in a way that gives
// its colours exactly, not the alpha a buffer with alpha would keep. Asked once per context.
bool colourHasNoAlpha() {
  static GLXContext askedIn = nullptr;
  static bool noAlpha = false;
  GLXContext context = glXGetCurrentContext();
  if (context != askedIn) {
    GLint bits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &bits);
    noAlpha = bits == 0;
    askedIn = context;
  }
  return noAlpha;
}

// The veil's alpha as the rasteriser blends with it: the nearest step of 255, halves to even.
int alphaSteps(float alpha) {
  long steps = std::lrint(static_cast<double>(alpha * 255.0f));
  return steps < 0 ? 0 : steps > 255 ? 255 : static_cast<int>(steps);
}

}  // namespace

SceneKey windowSceneKey(int width, int height) {
  struct WindowPart {
    int window;
    GLXContext context;
    int width, height;
    GLint viewport[4];
    GLfloat projection[16], modelView[16];
  } part;
  std::memset(&part, 0, sizeof part);  // padding included: the key is compared byte for byte
  part.window = glutGetWindow();
  part.context = glXGetCurrentContext();
  part.width = width;
  part.height = height;
  glGetIntegerv(GL_VIEWPORT, part.viewport);
  glGetFloatv(GL_PROJECTION_MATRIX, part.projection);
  glGetFloatv(GL_MODELVIEW_MATRIX, part.modelView);
  SceneKey key;
  key.width = width;
  key.height = height;
  addToSceneKey(key, &part, sizeof part);
  return key;
}

void addToSceneKey(SceneKey& key, const void* record, size_t size) {
  const unsigned char* bytes = static_cast<const unsigned char*>(record);
  key.bytes.insert(key.bytes.end(), bytes, bytes + size);
}

bool showKeptScene(const SceneKey& key) {
  if (!scenesKept || !kept.valid || key.bytes != kept.key) return false;
  drawKeptColour(kept.width, kept.height, 1.0f, false);
  if (exactness == EXACT_CHECKING) {
    std::vector<unsigned char> colour;
    std::vector<GLuint> depth;
    readBack(kept.width, kept.height, colour, depth);
    exactness = colour == checkColour && depth == checkDepth ? EXACT_YES : EXACT_NO;
    checkColour = {};
    checkDepth = {};
  }
  if (exactness != EXACT_YES) {
    kept.valid = false;
    return false;
  }
  ++shownCount;
  return true;
}

bool showKeptSceneUnderVeil(const SceneKey& key, const float veil[4]) {
  if (!scenesKept || !kept.valid || key.bytes != kept.key || exactness != EXACT_YES) return false;
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (viewport[0] != 0 || viewport[1] != 0 || viewport[2] != kept.width ||
      viewport[3] != kept.height || !colourHasNoAlpha())
    return false;
  // A blend of the veil's colour c by alpha a over the kept colour k gives k (1 - a) + c a in
  // steps of 255, and so does k blended by 1 - a over c, the same two products added.
  const int steps = alphaSteps(veil[3]);
  glPushAttrib(GL_COLOR_BUFFER_BIT | GL_SCISSOR_BIT);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(veil[0], veil[1], veil[2], 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glPopAttrib();
  drawKeptColour(kept.width, kept.height, static_cast<float>(255 - steps) / 255.0f, false);
  ++shownCount;
  ++veiledCount;
  return true;
}

void showKeptColourInScissorBox() {
  if (kept.valid) drawKeptColour(kept.width, kept.height, 1.0f, true);
}

long keptScenesShown() { return shownCount; }
long keptScenesVeiled() { return veiledCount; }

void keepScene(const SceneKey& key) {
  kept.valid = false;
  if (!scenesKept || key.width <= 0 || key.height <= 0) return;
  followContext();
  if (exactness == EXACT_NO || !backBufferIsWindowSized(key.width, key.height)) return;
  if (!textureFor(key.width, key.height)) return;
  glPushAttrib(GL_TEXTURE_BIT | GL_PIXEL_MODE_BIT);
  glReadBuffer(GL_BACK);
  glBindTexture(GL_TEXTURE_2D, texture.id);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, key.width, key.height);
  glPopAttrib();
  // The check compares with the picture it will be given back from.
  if (exactness == EXACT_UNTRIED || exactness == EXACT_CHECKING) {
    readBack(key.width, key.height, checkColour, checkDepth);
    exactness = EXACT_CHECKING;
  }
  kept.valid = true;
  kept.key = key.bytes;
  kept.width = key.width;
  kept.height = key.height;
}

void dropKeptScene() { kept.valid = false; }

void setScenesKept(bool on) {
  scenesKept = on;
  if (!on) kept.valid = false;
}
