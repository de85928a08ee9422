// Bitmap text in the current colour at a raster position.
#pragma once

// Large font: GLUT's 24-point Times Roman; the small font is the 10-point one.
void drawText(float x, float y, const char* text);
void drawSmallText(float x, float y, const char* text);

// The viewport size in pixels the screens' text tables are laid out for (the main window's
// at start-up).
constexpr int TEXT_LAYOUT_WIDTH = 800;
constexpr int TEXT_LAYOUT_HEIGHT = 800;

// Where a value drawn in the large font stands against its label, as a normalised x in the
// current viewport. Bitmap glyphs keep their pixel size while normalised places stretch with
// the viewport, so only at the layout width is the table's `valueX` kept as it is, and there
// only while the value clears the label. At any other width, or for a value too wide for its
// place, the label's measured pixel widths place the value: centred in the label's gap (a run
// of blanks with text on both sides) when it has one, else at `valueX` moved right to one blank
// past the label's end when it would reach into the label.
float placeAgainst(float labelX, const char* label, float valueX, const char* value);

// Where a text that underlines another (drawn at `aboveY`) stands, as a normalised y in the
// current viewport: the table's `y` at the layout height, else the same pixel distance below
// `aboveY` as there, so that the lines keep clear of each other in a lower window.
float placeBelow(float aboveY, float y);

// Where a mark drawn in the large font stands to be centred under character `index` of `text`
// drawn at `textX` in the large font, as a normalised x in the current viewport; characters
// below 32 draw nothing and take no room.
float placeUnder(float textX, const char* text, int index, const char* mark);

// A text of a panel at its raster position.
struct PanelText {
  float x, y;
  const char* text;
};
// Whether every text, drawn in the large font, keeps its glyphs inside the current viewport
// and clear of the texts on other lines beside or under it.
bool largeTextsFit(const PanelText* texts, int count);
// Draws the texts in the large font, or all of them in the small font.
void drawPanelTexts(const PanelText* texts, int count, bool large);
