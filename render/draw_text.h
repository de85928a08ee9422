// Bitmap text in the current colour at a raster position.
#pragma once

// Large font: GLUT's 24-point Times Roman; the small font is the 10-point one.
void drawText(float x, float y, const char* text);
void drawSmallText(float x, float y, const char* text);
