// Drawing a screen's table of texts.
#include "app/screen_text.h"

#include <GL/freeglut.h>

#include "render/draw_text.h"

// Draws a table of texts row by row, each from its `value` function or its fixed text, in the
// large or small font. The position and text last drawn are carried along, so that a row can stand
// against the one before. drawPlainScreen clears the frame first and then uses the same routine.
void drawScreenTexts(const ScreenText* rows, int count) {
  glPushAttrib(GL_ENABLE_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_FOG);
  glDisable(GL_DEPTH_TEST);
  // The push saves only the enable flags, so yellow remains the current colour after the return.
  glColor3f(1.0f, 1.0f, 0.0f);
  float previousX = 0.0f;
  const char* previousText = "";
  for (int i = 0; i < count; ++i) {
    const ScreenText& row = rows[i];
    const char* text = row.value ? row.value() : row.text;
    float x = row.againstPrevious ? placeAgainst(previousX, previousText, row.x, text) : row.x;
    if (row.font == TEXT_SMALL) {
      drawSmallText(x, row.y, text);
    } else {
      drawText(x, row.y, text);
    }
    previousX = x;
    previousText = text;
  }
  glPopAttrib();
}

void drawPlainScreen(const ScreenText* rows, int count) {
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColor3f(1.0f, 1.0f, 0.0f);
  glPushMatrix();
  drawScreenTexts(rows, count);
  glPopMatrix();
}
