// The paused game's label: drawn in window coordinates over the 3D view, on a box of its own so
// that it reads on every weather's colours.
#include "app/paused_label.h"

#include <GL/freeglut.h>

#include <algorithm>

#include "render/draw.h"
#include "render/draw_text.h"

namespace {

// The lighting bit keeps the materials: with colour material on, the label's colours would
// otherwise become the next frame's.
constexpr GLbitfield SAVED_STATE = GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT |
                                   GL_POLYGON_BIT | GL_TRANSFORM_BIT | GL_VIEWPORT_BIT;

// The text's baseline, in pixels above the window's bottom edge: on the floor in front of the
// board, which the label then leaves in view, in a one-player game and in a match alike.
constexpr int BASELINE_ABOVE_BOTTOM = 48;
// The box around the text, in pixels: beside the text, below its baseline, above it.
constexpr int BOX_SIDE = 12;
constexpr int BOX_BELOW = 10;
constexpr int BOX_ABOVE = 28;

}  // namespace

void drawPausedLabel(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  glPushAttrib(SAVED_STATE);
  glViewport(0, 0, width, height);
  glDisable(GL_LIGHTING);
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_FOG);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  pushWindowMatrices();

  // Pixels to normalised window units, each way.
  const float perX = 2.0f / static_cast<float>(width), perY = 2.0f / static_cast<float>(height);
  const int textPixels = glutBitmapLength(GLUT_BITMAP_TIMES_ROMAN_24,
                                          reinterpret_cast<const unsigned char*>(PAUSED_TEXT));
  const float left = -0.5f * static_cast<float>(textPixels) * perX;
  const float baseline = -1.0f + BASELINE_ABOVE_BOTTOM * perY;
  glColor3f(0.0f, 0.0f, 0.0f);
  drawRect(left - BOX_SIDE * perX, baseline - BOX_BELOW * perY, -left + BOX_SIDE * perX,
           baseline + BOX_ABOVE * perY);
  glColor3f(1.0f, 1.0f, 0.0f);
  drawText(left, baseline, PAUSED_TEXT);

  popWindowMatrices();
  glPopAttrib();
}
