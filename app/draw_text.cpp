// Bitmap text: each glyph advances the raster position; characters below 32 draw nothing.
#include "app/draw_text.h"

#include <GL/freeglut.h>

#include "models/draw.h"

static void drawWithFont(void* font, float x, float y, const char* text) {
  glPushMatrix();
  // If this point falls outside the view, OpenGL marks the raster position invalid and the whole
  // string is missing, not just cut off.
  glRasterPos2f(x, y);
  recordDrawn(DRAWN_TEXT, text, x, y, 0.0f, 0.0f, font == GLUT_BITMAP_TIMES_ROMAN_10);
  for (const char* c = text; *c; ++c) {
    // A line break is skipped without moving down, so the text stays on one line.
    if (static_cast<unsigned char>(*c) >= 32) glutBitmapCharacter(font, *c);
  }
  glPopMatrix();
}

void drawText(float x, float y, const char* text) {
  drawWithFont(GLUT_BITMAP_TIMES_ROMAN_24, x, y, text);
}

void drawSmallText(float x, float y, const char* text) {
  drawWithFont(GLUT_BITMAP_TIMES_ROMAN_10, x, y, text);
}
