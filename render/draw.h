// Drawing of model instances and the guide box.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "models/instance.h"
#include "models/obj_data.h"

// How a model's faces reach GL: from its vertex arrays (what the game does), or one glBegin and
// glEnd per face in immediate mode, the reference the benchmarks and tests compare against.
// Both draw the same primitives in the same order and leave the same state.
enum GeometrySubmission { SUBMIT_ARRAYS, SUBMIT_FACE_BY_FACE };
void setGeometrySubmission(GeometrySubmission how);

// Multiplies the current OpenGL matrix by the instance's transform (one glMultMatrixf).
void applyInstanceTransform(const ObjInstance& inst);
void drawInstance(const ObjInstance& inst);
// Makes current the texture state that drawing `inst` leaves behind, without drawing it: its
// texture bound, with the environment it is drawn with and texturing on, and the texture
// coordinate and normal of its last drawn corner; texturing off for a model drawn without a
// texture.
void takeTextureOf(const ObjInstance& inst);
void drawObjData(const ObjData& obj);
void drawObjTexNormals(const ObjData& obj);
void drawObjNormals(const ObjData& obj);
void drawObjPlain(const ObjData& obj);
void drawGuideBox();
// The pieces' palettes: the standard colours, or a colour-blind-safe set whose stones also bear
// a mark per shape (data.dir's StoneMarks1.bmp to StoneMarks5.bmp, loaded into the current
// context the first time the set is used).
enum PiecePalette { PIECES_STANDARD, PIECES_COLOUR_SAFE };
void usePiecePalette(PiecePalette palette);
// The colour a piece of `kind` is drawn in under the scene's lights, in the palette in use (any
// other kind: grey); and the colour it shows drawn unlit.
const float* pieceColour(int kind);
const float* plainPieceColour(int kind);
// A filled rectangle in the z = 0 plane of the current model-view matrix (glRectf).
void drawRect(float x0, float y0, float x1, float y1);
// A rectangle of whole pixels: a view's viewport (x and y from the window's lower left, as
// glViewport takes them) or a sub-window's place in its parent (from the parent's upper left).
struct PixelRect {
  int x, y, width, height;
};
// Pushes both matrices and sets them to the identity, the model-view one selected, so that what
// is drawn over a view stands in normalised window coordinates; the pop gives both back and
// leaves the model-view matrix selected.
void pushWindowMatrices();
void popWindowMatrices();

// What the screens draw, kept for the tests that hold a screen against its layout. Nothing is
// recorded while drawnItems is null, as it always is in the game.
enum DrawnKind { DRAWN_INSTANCE, DRAWN_GUIDE_BOX, DRAWN_RECT, DRAWN_TEXT };
struct DrawnItem {
  DrawnKind kind;
  std::string name;      // an instance's name, or a text exactly as passed
  bool smallFont;        // texts: the 10-point font rather than the 24-point one
  float x0, y0, x1, y1;  // a text's raster position in (x0, y0); a rectangle's corners
  float colour[4];       // the current colour; for a text the raster colour it shows in
  float modelView[16];   // the model-view matrix at the call; an instance's times its transform
};
extern std::vector<DrawnItem>* drawnItems;
// Appends one record when recording is on; a text's record is taken after its raster position
// is set. `length` is the number of characters of `name`, or npos for all up to the zero.
void recordDrawn(DrawnKind kind, const char* name, float x0, float y0, float x1 = 0.0f,
                 float y1 = 0.0f, bool smallFont = false, size_t length = std::string::npos);
