// Read-backs for the front-end screens: a whole frame, and whether a text stands in it in
// yellow exactly where a lone drawing of that text puts it.
#pragma once

#include <GL/freeglut.h>

#include <array>
#include <vector>

#include "render/draw_text.h"
#include "tests/gl/gl_support.h"

constexpr int FRAME_SIZE = 800;

struct Frame {
  std::vector<unsigned char> rgb;
  std::array<int, 3> at(int x, int y) const {
    size_t i = (static_cast<size_t>(y) * FRAME_SIZE + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

inline Frame grabFrame() {
  Frame f;
  f.rgb.resize(static_cast<size_t>(FRAME_SIZE) * FRAME_SIZE * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, FRAME_SIZE, FRAME_SIZE, GL_RGB, GL_UNSIGNED_BYTE, f.rgb.data());
  return f;
}

inline bool isYellow(std::array<int, 3> p) { return p[0] > 240 && p[1] > 240 && p[2] < 16; }
inline bool isBlack(std::array<int, 3> p) { return p[0] < 16 && p[1] < 16 && p[2] < 16; }

// Pixels that are neither black nor yellow.
inline int otherPixels(const Frame& f) {
  int n = 0;
  for (int y = 0; y < FRAME_SIZE; ++y)
    for (int x = 0; x < FRAME_SIZE; ++x)
      if (!isYellow(f.at(x, y)) && !isBlack(f.at(x, y))) ++n;
  return n;
}

inline int yellowPixels(const Frame& f) {
  int n = 0;
  for (int y = 0; y < FRAME_SIZE; ++y)
    for (int x = 0; x < FRAME_SIZE; ++x)
      if (isYellow(f.at(x, y))) ++n;
  return n;
}

// Distinct colours other than black and yellow in [x0, x1) x [y0, y1): a lit, textured model
// shows many, a flat one a few.
inline int modelColours(const Frame& f, int x0, int y0, int x1, int y1) {
  std::vector<int> seen;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      auto p = f.at(x, y);
      if (isYellow(p) || isBlack(p)) continue;
      int key = (p[0] << 16) | (p[1] << 8) | p[2];
      bool known = false;
      for (int k : seen) known = known || k == key;
      if (!known) seen.push_back(key);
      if (seen.size() > 200) return static_cast<int>(seen.size());
    }
  return static_cast<int>(seen.size());
}

// Draws `text` alone at (x, y) in plain yellow and reports whether every pixel it sets is
// yellow in `screen` too. A text that draws nothing is never "shown".
inline bool showsText(const Frame& screen, float x, float y, const char* text, bool small = false) {
  glPushAttrib(GL_ENABLE_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_FOG);
  glDisable(GL_DEPTH_TEST);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColor3f(1, 1, 0);
  if (small) {
    drawSmallText(x, y, text);
  } else {
    drawText(x, y, text);
  }
  glPopAttrib();
  Frame alone = grabFrame();
  int lit = 0;
  for (int py = 0; py < FRAME_SIZE; ++py)
    for (int px = 0; px < FRAME_SIZE; ++px)
      if (isYellow(alone.at(px, py))) {
        ++lit;
        if (!isYellow(screen.at(px, py))) return false;
      }
  return lit > 0;
}
