// Bitmap text: each glyph advances the raster position; characters below 32 draw nothing.
#include "render/draw_text.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <string>
#include <vector>

#include "render/draw.h"

namespace {

// A gap is at least two blanks: single blanks only part words.
constexpr size_t GAP_MIN_BLANKS = 2;

void drawWithFont(void* font, float x, float y, const char* text) {
  glPushMatrix();
  glRasterPos2f(x, y);
  recordDrawn(DRAWN_TEXT, text, x, y, 0.0f, 0.0f, font == GLUT_BITMAP_TIMES_ROMAN_10);
  for (const char* c = text; *c; ++c) {
    if (static_cast<unsigned char>(*c) >= 32) glutBitmapCharacter(font, *c);
  }
  glPopMatrix();
}

// The large font's printable ASCII glyphs reach this far above and below their baseline, in
// pixels (capitals, digits and ascenders; descenders and brackets).
constexpr float LARGE_ASCENT = 17.0f;
constexpr float LARGE_DESCENT = 5.0f;

float largeWidth(const std::string& text) {
  return static_cast<float>(glutBitmapLength(GLUT_BITMAP_TIMES_ROMAN_24,
                                             reinterpret_cast<const unsigned char*>(text.c_str())));
}

// The current viewport's size in pixels; the normalised places below are taken in it.
struct ViewportSize {
  int width, height;
};
ViewportSize currentViewport() {
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  return {viewport[2], viewport[3]};
}

// The advance of one glyph of the large font; characters below 32 draw nothing.
float largeGlyphWidth(char c) {
  if (static_cast<unsigned char>(c) < 32) return 0.0f;
  return static_cast<float>(glutBitmapWidth(GLUT_BITMAP_TIMES_ROMAN_24, c));
}

}  // namespace

void drawText(float x, float y, const char* text) {
  drawWithFont(GLUT_BITMAP_TIMES_ROMAN_24, x, y, text);
}

void drawSmallText(float x, float y, const char* text) {
  drawWithFont(GLUT_BITMAP_TIMES_ROMAN_10, x, y, text);
}

float placeAgainst(float labelX, const char* label, float valueX, const char* value) {
  int width = currentViewport().width;
  if (width <= 0) return valueX;
  float pixelsPerUnit = width / 2.0f;
  float labelLeft = (labelX + 1.0f) * pixelsPerUnit;
  float tableLeft = (valueX + 1.0f) * pixelsPerUnit;
  std::string text = label;
  float valueWidth = largeWidth(value);
  size_t gapStart = text.find(std::string(GAP_MIN_BLANKS, ' '));
  size_t gapEnd = gapStart == std::string::npos ? gapStart : text.find_first_not_of(' ', gapStart);
  bool gap = gapStart != std::string::npos && gapStart > 0 && gapEnd != std::string::npos;
  // At the layout width the table's place stands, unless the value is too wide for it (a total
  // of four digits in a gap made for three) and would run into the label. The table's own
  // places let three digits reach a blank past the gap: the glyphs' side bearings keep their
  // ink apart from the next word's.
  if (width == TEXT_LAYOUT_WIDTH) {
    float gapEndX = gap ? labelLeft + largeWidth(text.substr(0, gapEnd)) : 0.0f;
    bool clear = gap ? tableLeft + valueWidth <= gapEndX + largeWidth(" ")
                     : tableLeft >= labelLeft + largeWidth(text);
    if (clear) return valueX;
  }
  float left;
  if (gap) {
    float gapWidth = largeWidth(text.substr(gapStart, gapEnd - gapStart));
    left = labelLeft + largeWidth(text.substr(0, gapStart)) + (gapWidth - valueWidth) / 2.0f;
  } else {
    left = std::max(tableLeft, labelLeft + largeWidth(text + " "));
  }
  return left / pixelsPerUnit - 1.0f;
}

float placeBelow(float aboveY, float y) {
  int height = currentViewport().height;
  if (height == TEXT_LAYOUT_HEIGHT || height <= 0) return y;
  return aboveY - (aboveY - y) * TEXT_LAYOUT_HEIGHT / height;
}

float placeUnder(float textX, const char* text, int index, const char* mark) {
  int width = currentViewport().width;
  if (width <= 0) return textX;
  float pixelsPerUnit = width / 2.0f;
  float before = 0.0f;
  int i = 0;
  for (; i < index && text[i]; ++i) before += largeGlyphWidth(text[i]);
  // A text that ends before `index` puts the mark just past its end.
  float glyph = i == index ? largeGlyphWidth(text[index]) : 0.0f;
  float left = (textX + 1.0f) * pixelsPerUnit + before + (glyph - largeWidth(mark)) / 2.0f;
  return left / pixelsPerUnit - 1.0f;
}

bool largeTextsFit(const PanelText* texts, int count) {
  const ViewportSize viewport = currentViewport();
  const float width = static_cast<float>(viewport.width);
  const float height = static_cast<float>(viewport.height);
  struct Box {
    float left, right, bottom, top;
  };
  std::vector<Box> boxes;
  for (int i = 0; i < count; ++i) {
    if (!*texts[i].text) continue;
    float left = (texts[i].x + 1.0f) * width / 2.0f;
    float baseline = (texts[i].y + 1.0f) * height / 2.0f;
    Box box{left, left + largeWidth(texts[i].text), baseline - LARGE_DESCENT,
            baseline + LARGE_ASCENT};
    if (box.left < 0.0f || box.right > width || box.bottom < 0.0f || box.top > height) return false;
    for (const Box& other : boxes) {
      bool beside = box.left < other.right && other.left < box.right;
      bool under = box.bottom < other.top && other.bottom < box.top;
      if (beside && under) return false;
    }
    boxes.push_back(box);
  }
  return true;
}

void drawPanelTexts(const PanelText* texts, int count, bool large) {
  for (int i = 0; i < count; ++i) {
    if (large)
      drawText(texts[i].x, texts[i].y, texts[i].text);
    else
      drawSmallText(texts[i].x, texts[i].y, texts[i].text);
  }
}
