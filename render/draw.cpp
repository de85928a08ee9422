// Drawing of model instances, each model's faces from its vertex arrays (face by face in
// immediate mode as the benchmarks' reference), and the guide box of the boundaries.
#include "render/draw.h"

#include <GL/gl.h>

#include <cstring>
#include <string>

#include "models/obj_arrays.h"
#include "models/obj_data.h"
#include "platform/paths.h"
#include "render/texture.h"

namespace {

// Current colour by shape kind; every kind outside 0 to 4 takes the last row.
constexpr float KIND_COLOURS[][3] = {
    {0.0f, 0.0f, 0.7f},  // cube
    {0.7f, 0.0f, 0.0f},  // oblong
    {0.0f, 0.7f, 0.0f},  // cross
    {0.7f, 0.0f, 0.7f},  // T shape
    {0.0f, 0.7f, 0.7f},  // L shape
    {0.7f, 0.7f, 0.7f},  // any other model
};
constexpr int KIND_COLOUR_ROWS = sizeof(KIND_COLOURS) / sizeof(KIND_COLOURS[0]);

// Five of Okabe and Ito's colours for the common colour-vision deficiencies, chosen for the
// largest least distance between any two under simulated protanopia, deuteranopia and
// tritanopia; each stands where its nearest standard hue stands. The scene's yellowish lights
// brighten a lit stone's red about 3.7 times, its green 7.5 and its blue 2.6 (as measured on the
// stones' tops; a pure standard colour only saturates): the lit stones are given each channel
// divided by its gain, so that they show the palette's own hues rather than clip towards yellow
// and white, and what is drawn unlit (the next piece) takes the palette's own values.
constexpr float OKABE_ITO[KIND_COLOUR_ROWS][3] = {
    {0 / 255.0f, 114 / 255.0f, 178 / 255.0f},    // cube: blue
    {213 / 255.0f, 94 / 255.0f, 0 / 255.0f},     // oblong: vermillion
    {240 / 255.0f, 228 / 255.0f, 66 / 255.0f},   // cross: yellow
    {204 / 255.0f, 121 / 255.0f, 167 / 255.0f},  // T shape: reddish purple
    {86 / 255.0f, 180 / 255.0f, 233 / 255.0f},   // L shape: sky blue
    {0.7f, 0.7f, 0.7f},                          // any other model
};
constexpr float LIGHT_GAIN[3] = {3.7f, 7.5f, 2.6f};

struct ColourTable {
  float rows[KIND_COLOUR_ROWS][3];
};
constexpr ColourTable litColourSafe() {
  ColourTable table{};
  for (int row = 0; row < KIND_COLOUR_ROWS; ++row)
    for (int c = 0; c < 3; ++c)
      table.rows[row][c] =
          row == KIND_COLOUR_ROWS - 1 ? OKABE_ITO[row][c] : OKABE_ITO[row][c] / LIGHT_GAIN[c];
  return table;
}
constexpr ColourTable COLOUR_SAFE_LIT = litColourSafe();

PiecePalette palette = PIECES_STANDARD;
// The marked stones, by kind; 0 until loaded.
constexpr int MARKED_KINDS = KIND_COLOUR_ROWS - 1;
unsigned int markedStones[MARKED_KINDS] = {};

void loadMarkedStones() {
  if (markedStones[0] != 0) return;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int kind = 0; kind < MARKED_KINDS; ++kind) {
    std::string path;
    mapCatalogPath(("data.dir\\StoneMarks" + std::to_string(kind + 1) + ".bmp").c_str(), path);
    markedStones[kind] = loadTexture(path.c_str());
  }
}

constexpr float GUIDE_VERTS[8][3] = {
    {1, 1, 1},  {-1, 1, 1},  {-1, -1, 1},  {1, -1, 1},
    {1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1},
};
constexpr int GUIDE_FACES[6][4] = {
    {4, 5, 1, 0}, {0, 1, 2, 3}, {3, 2, 6, 7}, {7, 6, 5, 4}, {1, 5, 6, 2}, {4, 0, 3, 7},
};
constexpr float GUIDE_NORMALS[6][3] = {
    {0, 1, 0}, {0, 0, 1}, {0, -1, 0}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0},
};
constexpr float GUIDE_CORNER_TEX[4][2] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
constexpr float GUIDE_CORNER_COLOURS[4][3] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 1}, {1, 1, 0}};

constexpr float TILE_ENV_COLOUR[4] = {0.0f, 0.0f, 0.0f, 1.0f};

// The primitive of a face of n corners, or 0 for a face too small to draw.
GLenum primitiveFor(int n) {
  if (n == 3) return GL_TRIANGLES;
  if (n == 4) return GL_QUADS;
  return GL_POLYGON;
}

enum Attributes { WITH_TEX_NORMALS, WITH_NORMALS, PLAIN };

GeometrySubmission submission = SUBMIT_ARRAYS;

// One glBegin/glEnd per face. A face of fewer than three corners is skipped.
void drawFacesOneByOne(const ObjData& obj, Attributes what) {
  for (int i = 0; i < obj.num_face; ++i) {
    const int* vi = obj.vert_indc[i];
    int n = vi[0];
    if (n < 3) continue;
    glBegin(primitiveFor(n));
    for (int k = 0; k < n; ++k) {
      if (what == WITH_TEX_NORMALS) glTexCoord2fv(obj.tex[obj.tex_indc[i][k]]);
      if (what != PLAIN) glNormal3fv(obj.normal[obj.normal_indc[i][k]]);
      glVertex3fv(obj.vert[vi[k + 1]]);
    }
    glEnd();
  }
}

// The sizes GL starts its vertex and texture-coordinate array pointers with.
constexpr int INITIAL_VERTEX_SIZE = 4;
constexpr int INITIAL_TEX_SIZE = 4;

// The same faces in the same order as one by one, one array draw per run. The arrays are on
// only during the draw and their pointers cleared afterwards, and the current normal and
// texture coordinate are left at the last corner's, as sending the corners one by one leaves
// them (GL leaves them undefined after an array draw).
void drawFacesFromArrays(const ObjData& obj, Attributes what) {
  const ObjArrays& a = objArraysOf(obj);
  if (a.runs.empty()) return;
  const bool normals = what != PLAIN, tex = what == WITH_TEX_NORMALS;
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, a.vert.data());
  if (normals) {
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, 0, a.normal.data());
  }
  if (tex) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, a.tex.data());
  }
  for (const ObjRun& run : a.runs) glDrawArrays(primitiveFor(run.corners), run.first, run.count);
  glDisableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(INITIAL_VERTEX_SIZE, GL_FLOAT, 0, nullptr);
  if (normals) {
    glDisableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, 0, nullptr);
  }
  if (tex) {
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(INITIAL_TEX_SIZE, GL_FLOAT, 0, nullptr);
  }
  const size_t last = a.vert.size() / 3 - 1;
  if (tex) glTexCoord2fv(&a.tex[2 * last]);
  if (normals) glNormal3fv(&a.normal[3 * last]);
}

void drawFaces(const ObjData& obj, Attributes what) {
  if (submission == SUBMIT_ARRAYS) {
    drawFacesFromArrays(obj, what);
  } else {
    drawFacesOneByOne(obj, what);
  }
}

// The board's checkerboard: "tile" shows its texture inverted, every other model tinted.
void setTextureEnvironment(const ObjInstance& inst) {
  if (std::strcmp(inst.name, "tile") == 0) {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, TILE_ENV_COLOUR);
  } else {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  }
}

void drawTransformed(const ObjInstance& inst) {
  glPushMatrix();
  applyInstanceTransform(inst);
  drawObjData(*inst.geometry);
  glPopMatrix();
}

}  // namespace

void setGeometrySubmission(GeometrySubmission how) { submission = how; }

std::vector<DrawnItem>* drawnItems = nullptr;

void recordDrawn(DrawnKind kind, const char* name, float x0, float y0, float x1, float y1,
                 bool smallFont, size_t length) {
  if (!drawnItems) return;
  DrawnItem item{};
  item.kind = kind;
  item.name = length == std::string::npos ? std::string(name) : std::string(name, length);
  item.smallFont = smallFont;
  item.x0 = x0;
  item.y0 = y0;
  item.x1 = x1;
  item.y1 = y1;
  glGetFloatv(kind == DRAWN_TEXT ? GL_CURRENT_RASTER_COLOR : GL_CURRENT_COLOR, item.colour);
  glGetFloatv(GL_MODELVIEW_MATRIX, item.modelView);
  drawnItems->push_back(item);
}

void applyInstanceTransform(const ObjInstance& inst) { glMultMatrixf(inst.transform.m); }

void drawObjTexNormals(const ObjData& obj) { drawFaces(obj, WITH_TEX_NORMALS); }
void drawObjNormals(const ObjData& obj) { drawFaces(obj, WITH_NORMALS); }
void drawObjPlain(const ObjData& obj) { drawFaces(obj, PLAIN); }

void drawObjData(const ObjData& obj) {
  if (obj.normal && obj.tex) {
    drawObjTexNormals(obj);
  } else if (obj.normal) {
    drawObjNormals(obj);
  } else {
    drawObjPlain(obj);
  }
}

void drawInstance(const ObjInstance& inst) {
  if (drawnItems) {
    // Recorded with the matrix the geometry is drawn through.
    glPushMatrix();
    applyInstanceTransform(inst);
    recordDrawn(DRAWN_INSTANCE, inst.name, 0.0f, 0.0f);
    glPopMatrix();
  }
  const ObjMatData& mat = *inst.material;
  glMaterialfv(GL_FRONT, GL_AMBIENT, mat.ambient);
  glMaterialfv(GL_FRONT, GL_DIFFUSE, mat.diffuse);
  glMaterialfv(GL_FRONT, GL_SPECULAR, mat.specular);
  glMaterialfv(GL_FRONT, GL_EMISSION, mat.emission);
  glMaterialf(GL_FRONT, GL_SHININESS, mat.shininess);

  glColor3fv(pieceColour(inst.kind));

  if (mat.has_map < 0) {
    // Solid in whatever polygon mode is in force, then white outlines; always ends filled.
    drawTransformed(inst);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glColor3f(1.0f, 1.0f, 1.0f);
    drawTransformed(inst);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    return;
  }

  glEnable(GL_TEXTURE_2D);
  setTextureEnvironment(inst);
  bool marked = palette == PIECES_COLOUR_SAFE && inst.kind >= 0 && inst.kind < MARKED_KINDS;
  glBindTexture(GL_TEXTURE_2D, marked ? markedStones[inst.kind] : mat.tex_id);
  drawTransformed(inst);
  glDisable(GL_TEXTURE_2D);
}

void usePiecePalette(PiecePalette chosen) {
  palette = chosen;
  if (palette == PIECES_COLOUR_SAFE) loadMarkedStones();
}

namespace {
int colourRow(int kind) {
  return (kind >= 0 && kind < KIND_COLOUR_ROWS - 1) ? kind : KIND_COLOUR_ROWS - 1;
}
}  // namespace

const float* pieceColour(int kind) {
  int row = colourRow(kind);
  return palette == PIECES_COLOUR_SAFE ? COLOUR_SAFE_LIT.rows[row] : KIND_COLOURS[row];
}

const float* plainPieceColour(int kind) {
  int row = colourRow(kind);
  return palette == PIECES_COLOUR_SAFE ? OKABE_ITO[row] : KIND_COLOURS[row];
}

void takeTextureOf(const ObjInstance& inst) {
  if (inst.material->has_map < 0) {
    glDisable(GL_TEXTURE_2D);
    return;
  }
  glEnable(GL_TEXTURE_2D);
  setTextureEnvironment(inst);
  glBindTexture(GL_TEXTURE_2D, inst.material->tex_id);
  // The faces are drawn in order and a face of fewer than three corners is skipped, so the
  // last drawn corner is the last corner of the last face of three or more.
  const ObjData& obj = *inst.geometry;
  for (int i = obj.num_face - 1; i >= 0; --i) {
    const int n = obj.vert_indc[i][0];
    if (n < 3) continue;
    if (obj.normal && obj.tex) glTexCoord2fv(obj.tex[obj.tex_indc[i][n - 1]]);
    if (obj.normal) glNormal3fv(obj.normal[obj.normal_indc[i][n - 1]]);
    return;
  }
}

void drawGuideBox() {
  recordDrawn(DRAWN_GUIDE_BOX, "", 0.0f, 0.0f);
  glBegin(GL_QUADS);
  for (int f = 0; f < 6; ++f) {
    glNormal3fv(GUIDE_NORMALS[f]);
    for (int c = 0; c < 4; ++c) {
      glTexCoord2fv(GUIDE_CORNER_TEX[c]);
      glColor3fv(GUIDE_CORNER_COLOURS[c]);
      glVertex3fv(GUIDE_VERTS[GUIDE_FACES[f][c]]);
    }
  }
  glEnd();
}

void drawRect(float x0, float y0, float x1, float y1) {
  recordDrawn(DRAWN_RECT, "", x0, y0, x1, y1);
  glRectf(x0, y0, x1, y1);
}

void pushWindowMatrices() {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
}

void popWindowMatrices() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}
