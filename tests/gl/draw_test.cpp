// drawInstance, drawObjData and drawGuideBox on the real main window: what they draw, read back
// as pixels and through feedback mode, and the GL state they leave.
#include "render/draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "models/instance.h"
#include "models/obj_arrays.h"
#include "models/obj_data.h"
#include "tests/gl/gl_support.h"

namespace {

// A small model held in vectors, with the heap-table layout of ObjData pointing into them.
struct HandModel {
  std::vector<std::array<float, 3>> verts, normals;
  std::vector<std::array<float, 2>> texs;
  std::vector<std::vector<int>> vertIndc, normalIndc, texIndc;  // vertIndc with the count first
  std::vector<float*> vertPt, normalPt, texPt;
  std::vector<int*> vertIndcPt, normalIndcPt, texIndcPt;
  ObjData data{};

  ~HandModel() { freeObjArrays(data); }
  // Adds a face over the given corners; normal and texture indices follow the vertex ones.
  void face(std::vector<int> corners) {
    std::vector<int> vi = {static_cast<int>(corners.size())};
    vi.insert(vi.end(), corners.begin(), corners.end());
    vertIndc.push_back(vi);
    normalIndc.push_back(corners);
    texIndc.push_back(corners);
  }
  ObjData& build(bool withNormals, bool withTex) {
    freeObjArrays(data);  // the tables change: the next draw builds the arrays afresh
    vertPt.clear();
    normalPt.clear();
    texPt.clear();
    vertIndcPt.clear();
    normalIndcPt.clear();
    texIndcPt.clear();
    for (auto& v : verts) vertPt.push_back(v.data());
    for (auto& n : normals) normalPt.push_back(n.data());
    for (auto& t : texs) texPt.push_back(t.data());
    for (auto& f : vertIndc) vertIndcPt.push_back(f.data());
    for (auto& f : normalIndc) normalIndcPt.push_back(f.data());
    for (auto& f : texIndc) texIndcPt.push_back(f.data());
    data = {};
    data.num_vert = static_cast<int>(verts.size());
    data.num_face = static_cast<int>(vertIndc.size());
    data.vert = vertPt.data();
    data.vert_indc = vertIndcPt.data();
    if (withNormals) {
      data.num_normal = static_cast<int>(normals.size());
      data.normal = normalPt.data();
      data.normal_indc = normalIndcPt.data();
    }
    if (withTex) {
      data.num_tex = static_cast<int>(texs.size());
      data.tex = texPt.data();
      data.tex_indc = texIndcPt.data();
    }
    return data;
  }
};

// A regular polygon of radius r round (cx, cy) at z = 0; normal and texture coordinate per
// corner distinct, so that a wrong index shows.
HandModel regularPolygon(int corners, float r, float cx = 0.0f, float cy = 0.0f) {
  HandModel m;
  std::vector<int> face;
  for (int i = 0; i < corners; ++i) {
    float a = static_cast<float>(2 * M_PI * i / corners + M_PI / corners);
    m.verts.push_back({cx + r * std::cos(a), cy + r * std::sin(a), 0.0f});
    m.normals.push_back({0.0f, 0.0f, 1.0f - 0.01f * i});
    m.texs.push_back({0.1f * i, 0.5f + 0.05f * i});
    face.push_back(i);
  }
  m.face(face);
  return m;
}

ObjMatData plainMaterial() {
  ObjMatData mat{};
  for (int i = 0; i < 4; ++i) {
    mat.ambient[i] = mat.diffuse[i] = mat.specular[i] = 0.2f;
    mat.emission[i] = 0.0f;
  }
  mat.emission[3] = 1.0f;
  mat.shininess = 10.0f;
  mat.has_map = -1;
  return mat;
}

constexpr int W = 800;  // the main window's size
int px(float ndc) { return static_cast<int>((ndc + 1.0f) * 0.5f * W); }

class DrawTest : public testing::Test {
 protected:
  void SetUp() override {
    resetMainWindow();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_COLOR_MATERIAL);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);  // a loaded BMP leaves its width here
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  void TearDown() override {
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    if (texture) glDeleteTextures(1, &texture);
    resetMainWindow();
  }
  // A 2 x 2 texture of one grey level.
  GLuint greyTexture(unsigned char level) {
    unsigned char texels[12];
    std::memset(texels, level, sizeof texels);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, texels);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
  }
  GLint polygonModes() {
    GLint modes[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], modes[1]);
    return modes[0];
  }
  GLuint texture = 0;
};

TEST_F(DrawTest, UntexturedModelIsFilledInItsKindColourThenOutlinedInWhite) {
  HandModel square = regularPolygon(4, 0.7f);  // corners on the diagonals: x, y to +-0.495
  ObjMatData mat = plainMaterial();
  ObjInstance inst;
  initInstance(inst, "cube", &square.build(true, true), &mat);
  // In the caller's line mode the first pass is outlines too, so nothing is filled; the mode
  // afterwards is fill all the same.
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  drawInstance(inst);
  EXPECT_EQ(polygonModes(), GL_FILL);
  EXPECT_EQ(readPixel(W / 2, W / 2)[2], 0);

  glClear(GL_COLOR_BUFFER_BIT);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  drawInstance(inst);
  EXPECT_EQ(polygonModes(), GL_FILL);
  auto centre = readPixel(W / 2, W / 2);
  EXPECT_EQ(centre[0], 0);
  EXPECT_EQ(centre[1], 0);
  EXPECT_NEAR(centre[2], 178, 1);
  // The outline: white pixels along the left edge, none inside.
  int edge = px(-0.495f);
  EXPECT_GT(countPixels(edge - 2, W / 2 - 50, edge + 3, W / 2 + 50, {255, 255, 255}, 2), 50);
  EXPECT_EQ(countPixels(edge + 10, W / 2 - 50, W / 2, W / 2 + 50, {255, 255, 255}, 2), 0);
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_FLOAT_EQ(colour[0], 1.0f);
  EXPECT_FLOAT_EQ(colour[2], 1.0f);
}

// With colour tracking off, the front faces carry the record's material exactly; the back faces
// keep theirs.
TEST_F(DrawTest, FrontFacesTakeTheRecordsMaterial) {
  HandModel square = regularPolygon(4, 0.7f);
  ObjMatData mat = plainMaterial();
  const float ambient[4] = {0.1f, 0.2f, 0.3f, 1}, diffuse[4] = {0.4f, 0.5f, 0.6f, 1},
              specular[4] = {0.7f, 0.8f, 0.9f, 1}, emission[4] = {0.05f, 0.06f, 0.07f, 1};
  std::copy(ambient, ambient + 4, mat.ambient);
  std::copy(diffuse, diffuse + 4, mat.diffuse);
  std::copy(specular, specular + 4, mat.specular);
  std::copy(emission, emission + 4, mat.emission);
  mat.shininess = 33.0f;
  GLfloat backBefore[4];
  glGetMaterialfv(GL_BACK, GL_DIFFUSE, backBefore);
  ObjInstance inst;
  initInstance(inst, "Queen", &square.build(true, true), &mat);
  drawInstance(inst);
  const struct {
    GLenum what;
    const float* want;
  } rows[] = {{GL_AMBIENT, ambient},
              {GL_DIFFUSE, diffuse},
              {GL_SPECULAR, specular},
              {GL_EMISSION, emission}};
  for (const auto& row : rows) {
    GLfloat got[4];
    glGetMaterialfv(GL_FRONT, row.what, got);
    EXPECT_EQ(std::vector<float>(got, got + 4), std::vector<float>(row.want, row.want + 4))
        << std::hex << row.what;
  }
  GLfloat shininess = 0, backAfter[4];
  glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
  glGetMaterialfv(GL_BACK, GL_DIFFUSE, backAfter);
  EXPECT_EQ(shininess, 33.0f);
  EXPECT_EQ(std::vector<float>(backAfter, backAfter + 4),
            std::vector<float>(backBefore, backBefore + 4));
}

TEST_F(DrawTest, UntexturedPathNeitherEnablesNorDisablesTexturing) {
  HandModel square = regularPolygon(4, 0.7f);
  ObjMatData mat = plainMaterial();
  ObjInstance inst;
  initInstance(inst, "King", &square.build(true, false), &mat);
  for (bool on : {true, false}) {
    if (on)
      glEnable(GL_TEXTURE_2D);
    else
      glDisable(GL_TEXTURE_2D);
    drawInstance(inst);
    EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D) == GL_TRUE, on);
  }
}

TEST_F(DrawTest, ColourFollowsTheShapeKind) {
  struct Row {
    const char* name;
    int kindOverride;  // -100: the kind initInstance gives the name
    std::array<float, 3> rgb;
  };
  const Row rows[] = {
      {"cube", -100, {0, 0, 0.7f}},      {"oblong", -100, {0.7f, 0, 0}},
      {"cross", -100, {0, 0.7f, 0}},     {"tshape", -100, {0.7f, 0, 0.7f}},
      {"lshape", -100, {0, 0.7f, 0.7f}}, {"Monk", -100, {0.7f, 0.7f, 0.7f}},
      {"odd", 5, {0.7f, 0.7f, 0.7f}},    {"odd", -1, {0.7f, 0.7f, 0.7f}},
      {"odd", 99, {0.7f, 0.7f, 0.7f}},
  };
  HandModel square = regularPolygon(4, 0.7f);
  ObjMatData mat = plainMaterial();
  mat.has_map = 0;
  mat.tex_id = greyTexture(255);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ObjInstance inst;
    initInstance(inst, row.name, &square.build(true, true), &mat);
    if (row.kindOverride != -100) inst.kind = row.kindOverride;
    glClear(GL_COLOR_BUFFER_BIT);
    drawInstance(inst);
    // A white texture modulated by the colour shows the colour itself, and the colour stays.
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    auto centre = readPixel(W / 2, W / 2);
    for (int c = 0; c < 3; ++c) {
      EXPECT_FLOAT_EQ(colour[c], row.rgb[c]);
      EXPECT_NEAR(centre[c], row.rgb[c] * 255, 1.5);
    }
  }
}

TEST_F(DrawTest, TileBlendsItsTextureEveryOtherModelModulates) {
  HandModel square = regularPolygon(4, 0.7f);
  ObjMatData mat = plainMaterial();
  mat.has_map = 0;
  mat.tex_id = greyTexture(64);  // a quarter grey
  ObjInstance tile, tileTwo;
  initInstance(tile, "tile", &square.build(true, true), &mat);
  initInstance(tileTwo, "tile_two", &square.build(true, true), &mat);
  const GLfloat blue[4] = {0, 0, 1, 1};
  glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, blue);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);  // the textured path leaves it alone

  drawInstance(tile);
  GLint mode = 0, bound = 0;
  GLfloat env[4];
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
  glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, env);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(mode, GL_BLEND);
  EXPECT_EQ(std::vector<float>(env, env + 4), (std::vector<float>{0, 0, 0, 1}));
  EXPECT_EQ(static_cast<GLuint>(bound), mat.tex_id);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_EQ(polygonModes(), GL_LINE);

  drawInstance(tileTwo);
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
  glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, env);
  EXPECT_EQ(mode, GL_MODULATE);
  EXPECT_EQ(std::vector<float>(env, env + 4), (std::vector<float>{0, 0, 0, 1}))
      << "modulating leaves the environment colour as the tile set it";
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

  // Filled, the two show the same texture inverted and not: 0.7 (1 - T) against 0.7 T.
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  float t = 64.0f / 255.0f;
  glClear(GL_COLOR_BUFFER_BIT);
  drawInstance(tile);
  EXPECT_NEAR(readPixel(W / 2, W / 2)[1], 0.7f * (1 - t) * 255, 2);
  glClear(GL_COLOR_BUFFER_BIT);
  drawInstance(tileTwo);
  EXPECT_NEAR(readPixel(W / 2, W / 2)[1], 0.7f * t * 255, 2);
}

TEST_F(DrawTest, InstanceTransformAppliesInsideItsOwnMatrixPush) {
  HandModel square = regularPolygon(4, 0.14f);  // a small square round the origin
  ObjMatData mat = plainMaterial();
  ObjInstance inst;
  initInstance(inst, "cube", &square.build(true, false), &mat);
  drawInstance(inst);
  EXPECT_GT(readPixel(W / 2, W / 2)[2], 150) << "a fresh instance draws at its own origin";

  glClear(GL_COLOR_BUFFER_BIT);
  offsetInstance(inst, 0.5f, 0.0f, 0.0f);
  glTranslatef(0.0f, 0.25f, 0.0f);
  auto before = currentMatrix(GL_MODELVIEW_MATRIX);
  drawInstance(inst);
  EXPECT_EQ(currentMatrix(GL_MODELVIEW_MATRIX), before);
  EXPECT_GT(readPixel(px(0.5f), px(0.25f))[2], 150);
  EXPECT_EQ(readPixel(W / 2, W / 2)[2], 0);
}

// Each path draws a hexagon as one polygon: filled, it covers the whole hexagon (not two
// triangles or a quad of its first four corners); outlined, no diagonal crosses its middle.
TEST_F(DrawTest, HexagonIsOnePolygonInEveryPath) {
  HandModel hexagon = regularPolygon(6, 0.5f);
  struct Path {
    const char* name;
    void (*draw)(const ObjData&);
    bool normals, tex;
  };
  const Path paths[] = {
      {"tex normals", drawObjTexNormals, true, true},
      {"normals", drawObjNormals, true, false},
      {"plain", drawObjPlain, false, false},
      {"chosen", drawObjData, true, true},
  };
  glColor3f(1, 1, 1);
  for (const Path& p : paths) {
    SCOPED_TRACE(p.name);
    ObjData& data = hexagon.build(p.normals, p.tex);
    glClear(GL_COLOR_BUFFER_BIT);
    p.draw(data);
    // Near each corner and in the middle.
    EXPECT_EQ(readPixel(W / 2, W / 2)[0], 255);
    for (const auto& v : hexagon.verts) {
      EXPECT_EQ(readPixel(px(v[0] * 0.9f), px(v[1] * 0.9f))[0], 255);
    }
    glClear(GL_COLOR_BUFFER_BIT);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    p.draw(data);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    EXPECT_EQ(countPixels(W / 2 - 100, W / 2 - 100, W / 2 + 100, W / 2 + 100, {255, 255, 255}), 0);
    EXPECT_GT(countPixels(0, 0, W, W, {255, 255, 255}), 6 * 150);
  }
}

// The path is chosen by the tables present, and each corner sends its own texture coordinate
// and normal: after drawing, the current ones are those of the last corner, or untouched.
TEST_F(DrawTest, PathFollowsTheTablesPresent) {
  HandModel tri = regularPolygon(3, 0.5f);
  const std::array<float, 2> lastTex = tri.texs[2];
  const std::array<float, 3> lastNormal = tri.normals[2];
  struct Case {
    bool normals, tex;
    bool texSent, normalSent;
  };
  // Texture coordinates without normals go the plain way.
  const Case cases[] = {{true, true, true, true},
                        {true, false, false, true},
                        {false, true, false, false},
                        {false, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "normals " << c.normals << " tex " << c.tex);
    glTexCoord2f(9, 9);
    glNormal3f(0, 1, 0);
    drawObjData(tri.build(c.normals, c.tex));
    GLfloat t[4], n[3];
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, t);
    glGetFloatv(GL_CURRENT_NORMAL, n);
    EXPECT_FLOAT_EQ(t[0], c.texSent ? lastTex[0] : 9.0f);
    EXPECT_FLOAT_EQ(t[1], c.texSent ? lastTex[1] : 9.0f);
    EXPECT_FLOAT_EQ(n[2], c.normalSent ? lastNormal[2] : 0.0f);
    EXPECT_FLOAT_EQ(n[1], c.normalSent ? 0.0f : 1.0f);
  }
}

TEST_F(DrawTest, FacesOfFewerThanThreeCornersAreSkipped) {
  HandModel m = regularPolygon(3, 0.5f);
  m.vertIndc.insert(m.vertIndc.begin(), {2, 0, 1});
  m.normalIndc.insert(m.normalIndc.begin(), {0, 1});
  m.texIndc.insert(m.texIndc.begin(), {0, 1});
  m.vertIndc.insert(m.vertIndc.begin(), {0});
  m.normalIndc.insert(m.normalIndc.begin(), std::vector<int>{});
  m.texIndc.insert(m.texIndc.begin(), std::vector<int>{});
  glColor3f(1, 1, 1);
  GLfloat buffer[256];
  glFeedbackBuffer(256, GL_2D, buffer);
  glRenderMode(GL_FEEDBACK);
  drawObjData(m.build(true, true));
  int n = glRenderMode(GL_RENDER);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  // Only the triangle: one polygon token, its corner count and three x, y pairs.
  ASSERT_EQ(n, 8);
  EXPECT_EQ(buffer[0], GL_POLYGON_TOKEN);
  EXPECT_EQ(buffer[1], 3.0f);
}

// Feedback of the guide box under a known transform: every face's corners in place with their
// texture coordinates and colours, and each face lit only by a light along its own normal.
TEST_F(DrawTest, GuideBoxSendsSixFacesOfFourCornersWithTheirOwnNormals) {
  const float verts[8][3] = {{1, 1, 1},  {-1, 1, 1},  {-1, -1, 1},  {1, -1, 1},
                             {1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}};
  const int faces[6][4] = {{4, 5, 1, 0}, {0, 1, 2, 3}, {3, 2, 6, 7},
                           {7, 6, 5, 4}, {1, 5, 6, 2}, {4, 0, 3, 7}};
  const float normals[6][3] = {{0, 1, 0}, {0, 0, 1}, {0, -1, 0}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}};
  const float cornerTex[4][2] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
  const float cornerColour[4][3] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 1}, {1, 1, 0}};
  // Scaled into the view so that no corner is clipped; window x = 400 + 100 x.
  glScalef(0.25f, 0.25f, 0.25f);

  std::vector<GLfloat> buffer(2000);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
  glRenderMode(GL_FEEDBACK);
  drawGuideBox();
  int n = glRenderMode(GL_RENDER);
  // Each vertex: x, y, z, r, g, b, a, s, t, r, q. Quads come back as two triangles each.
  struct Seen {
    float x, y, z, r, g, b, s, t;
  };
  std::vector<std::vector<Seen>> polys;
  for (int i = 0; i < n;) {
    ASSERT_EQ(buffer[i], GL_POLYGON_TOKEN);
    int count = static_cast<int>(buffer[i + 1]);
    i += 2;
    std::vector<Seen> poly;
    for (int k = 0; k < count; ++k, i += 11) {
      const GLfloat* v = &buffer[i];
      poly.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[7], v[8]});
    }
    polys.push_back(poly);
  }
  ASSERT_EQ(polys.size(), 12u);
  for (int f = 0; f < 6; ++f) {
    SCOPED_TRACE(testing::Message() << "face " << f);
    std::vector<Seen> corners = polys[2 * f];
    corners.insert(corners.end(), polys[2 * f + 1].begin(), polys[2 * f + 1].end());
    for (int c = 0; c < 4; ++c) {
      const float* v = verts[faces[f][c]];
      bool found = false;
      for (const Seen& s : corners) {
        if (std::fabs(s.x - (400 + 100 * v[0])) < 0.01f &&
            std::fabs(s.y - (400 + 100 * v[1])) < 0.01f &&
            std::fabs(s.s - cornerTex[c][0]) < 1e-6f && std::fabs(s.t - cornerTex[c][1]) < 1e-6f &&
            std::fabs(s.r - cornerColour[c][0]) < 1e-6f &&
            std::fabs(s.g - cornerColour[c][1]) < 1e-6f &&
            std::fabs(s.b - cornerColour[c][2]) < 1e-6f)
          found = true;
      }
      EXPECT_TRUE(found) << "corner " << c;
    }
  }

  // Lit by one directional light at a time, with no ambient: only the face whose normal points
  // at the light is bright.
  const GLfloat black[4] = {0, 0, 0, 1}, white[4] = {1, 1, 1, 1};
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
  glLightfv(GL_LIGHT0, GL_AMBIENT, black);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
  glLightfv(GL_LIGHT0, GL_SPECULAR, black);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, black);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black);
  for (int light = 0; light < 6; ++light) {
    const GLfloat dir[4] = {normals[light][0], normals[light][1], normals[light][2], 0};
    glLightfv(GL_LIGHT0, GL_POSITION, dir);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    drawGuideBox();
    glRenderMode(GL_RENDER);
    for (int p = 0; p < 12; ++p) {
      // Polygon p starts at 2 + p * (2 + 3 * 11); its first vertex's red is at offset 3.
      float red = buffer[p * (2 + 3 * 11) + 2 + 3];
      EXPECT_NEAR(red, p / 2 == light ? 1.0f : 0.0f, 1e-4) << "light " << light << " poly " << p;
    }
  }
  GLfloat m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  EXPECT_FLOAT_EQ(m[0], 0.25f) << "the box sets no transform";
  EXPECT_EQ(polygonModes(), GL_FILL);
}

// Triangles, quads, a hexagon and a face to skip over the same six corners, overlapping in the
// plane z = 0, each corner with its own slanted normal and texture coordinate: where faces
// overlap, the order they are drawn in shows in the lighting.
HandModel overlappingFaces() {
  HandModel m = regularPolygon(6, 0.6f);
  for (int i = 0; i < 6; ++i) {
    float a = static_cast<float>(M_PI * i / 3);
    m.normals[i] = {0.6f * std::cos(a), 0.6f * std::sin(a), 0.8f};
  }
  m.vertIndc.clear();
  m.normalIndc.clear();
  m.texIndc.clear();
  for (std::vector<int> f : std::vector<std::vector<int>>{
           {0, 1, 2}, {2, 3, 4}, {0, 1, 3, 4}, {0, 1, 2, 3, 4, 5}, {0, 1}, {0, 2, 4}, {1, 2, 4, 5}})
    m.face(f);
  return m;
}

// The client-array state an array draw touches.
struct ArrayState {
  std::vector<GLint> ints;
  std::vector<void*> pointers;
  bool operator==(const ArrayState& o) const { return ints == o.ints && pointers == o.pointers; }
};
ArrayState arrayState() {
  ArrayState s;
  for (GLenum array : {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_COLOR_ARRAY})
    s.ints.push_back(glIsEnabled(array));
  for (GLenum what : {GL_VERTEX_ARRAY_SIZE, GL_VERTEX_ARRAY_TYPE, GL_VERTEX_ARRAY_STRIDE,
                      GL_NORMAL_ARRAY_TYPE, GL_NORMAL_ARRAY_STRIDE, GL_TEXTURE_COORD_ARRAY_SIZE,
                      GL_TEXTURE_COORD_ARRAY_TYPE, GL_TEXTURE_COORD_ARRAY_STRIDE}) {
    GLint v = -1;
    glGetIntegerv(what, &v);
    s.ints.push_back(v);
  }
  for (GLenum what :
       {GL_VERTEX_ARRAY_POINTER, GL_NORMAL_ARRAY_POINTER, GL_TEXTURE_COORD_ARRAY_POINTER}) {
    void* p = reinterpret_cast<void*>(1);
    glGetPointerv(what, &p);
    s.pointers.push_back(p);
  }
  return s;
}

// Everything a draw leaves that a later draw can see: the pixels, the current colour, normal
// and texture coordinate, and the client arrays.
struct Outcome {
  std::vector<unsigned char> pixels;
  std::vector<float> current;
  ArrayState arrays;
};
Outcome outcome() {
  Outcome o;
  o.pixels.resize(static_cast<size_t>(W) * W * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, W, W, GL_RGB, GL_UNSIGNED_BYTE, o.pixels.data());
  GLfloat v[4];
  for (GLenum what : {GL_CURRENT_COLOR, GL_CURRENT_NORMAL, GL_CURRENT_TEXTURE_COORDS}) {
    glGetFloatv(what, v);
    o.current.insert(o.current.end(), v, v + (what == GL_CURRENT_NORMAL ? 3 : 4));
  }
  o.arrays = arrayState();
  return o;
}

// From its arrays a model gives the very pixels and state that face by face gives: lit, in
// fill and line mode, textured and not, through each path and through drawInstance. The
// arrays are off and their pointers cleared after every draw, as before it.
TEST_F(DrawTest, ArraysDrawExactlyWhatFaceByFaceDraws) {
  HandModel m = overlappingFaces();
  const ArrayState initial = arrayState();
  ObjMatData untextured = plainMaterial(), textured = plainMaterial();
  textured.has_map = 0;
  textured.tex_id = greyTexture(200);
  glBindTexture(GL_TEXTURE_2D, textured.tex_id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLfloat light[4] = {0.3f, -0.4f, 1.0f, 0.0f};
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glLightfv(GL_LIGHT0, GL_POSITION, light);
  glEnable(GL_COLOR_MATERIAL);
  struct Draw {
    const char* name;
    bool normals, tex;
    std::function<void(ObjData&)> draw;
  };
  ObjInstance inst;
  const Draw draws[] = {
      {"tex normals", true, true, [](ObjData& d) { drawObjTexNormals(d); }},
      {"normals", true, false, [](ObjData& d) { drawObjNormals(d); }},
      {"plain", false, false, [](ObjData& d) { drawObjPlain(d); }},
      {"untextured instance", true, true,
       [&](ObjData& d) {
         initInstance(inst, "lshape", &d, &untextured);
         turnInstanceZ(inst, 10.0f);
         drawInstance(inst);
       }},
      {"textured instance", true, true,
       [&](ObjData& d) {
         initInstance(inst, "Queen", &d, &textured);
         drawInstance(inst);
       }},
  };
  for (const Draw& d : draws) {
    for (GLenum mode : {GL_FILL, GL_LINE}) {
      SCOPED_TRACE(testing::Message() << d.name << (mode == GL_LINE ? ", lines" : ", filled"));
      Outcome seen[2];
      for (GeometrySubmission how : {SUBMIT_FACE_BY_FACE, SUBMIT_ARRAYS}) {
        setGeometrySubmission(how);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(0.9f, 0.6f, 0.3f);
        glNormal3f(0, 0, 1);
        glTexCoord2f(0.5f, 0.5f);
        glPolygonMode(GL_FRONT_AND_BACK, mode);
        d.draw(m.build(d.normals, d.tex));
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        seen[how] = outcome();
      }
      setGeometrySubmission(SUBMIT_ARRAYS);
      EXPECT_TRUE(seen[SUBMIT_ARRAYS].arrays == initial);
      EXPECT_TRUE(seen[SUBMIT_FACE_BY_FACE].arrays == initial);
      EXPECT_EQ(seen[SUBMIT_ARRAYS].current, seen[SUBMIT_FACE_BY_FACE].current);
      EXPECT_GT(std::count_if(seen[SUBMIT_ARRAYS].pixels.begin(), seen[SUBMIT_ARRAYS].pixels.end(),
                              [](unsigned char c) { return c != 0; }),
                1000);
      EXPECT_TRUE(seen[SUBMIT_ARRAYS].pixels == seen[SUBMIT_FACE_BY_FACE].pixels)
          << "the pictures differ";
    }
  }
  glDisable(GL_COLOR_MATERIAL);
}

// Feedback shows the primitives themselves: the same polygons, corners and attributes in the
// same order either way (a quad stays a quad in line mode, not two triangles with a diagonal).
TEST_F(DrawTest, ArraysSendTheSamePrimitivesInTheSameOrder) {
  HandModel m = overlappingFaces();
  ObjData& data = m.build(true, true);
  std::vector<GLfloat> buffer[2];
  for (GLenum mode : {GL_FILL, GL_LINE}) {
    SCOPED_TRACE(mode == GL_LINE ? "lines" : "filled");
    for (GeometrySubmission how : {SUBMIT_FACE_BY_FACE, SUBMIT_ARRAYS}) {
      setGeometrySubmission(how);
      buffer[how].assign(4000, -1.0f);
      glPolygonMode(GL_FRONT_AND_BACK, mode);
      glFeedbackBuffer(static_cast<GLsizei>(buffer[how].size()), GL_3D_COLOR_TEXTURE,
                       buffer[how].data());
      glRenderMode(GL_FEEDBACK);
      drawObjData(data);
      buffer[how].resize(glRenderMode(GL_RENDER));
      glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    }
    setGeometrySubmission(SUBMIT_ARRAYS);
    EXPECT_GT(buffer[SUBMIT_ARRAYS].size(), 100u);
    EXPECT_EQ(buffer[SUBMIT_ARRAYS], buffer[SUBMIT_FACE_BY_FACE]);
  }
}

// The instance's transform multiplied onto the current matrix, once, with no push: the result is
// the matrix before times the transform (column-major), the projection and the stack untouched.
TEST_F(DrawTest, ApplyInstanceTransformMultipliesTheCurrentMatrixByTheTransform) {
  ObjInstance inst;
  initInstance(inst, "King", nullptr, nullptr);
  turnInstanceY(inst, 30.0f);
  translateInstance(inst, 1.0f, -2.0f, 3.0f);
  scaleInstance(inst, 0.5f, 2.0f, 1.5f);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0.25f, 0.5f, -4.0f);
  glRotatef(40.0f, 1.0f, 0.0f, 1.0f);
  glScalef(0.1f, 0.2f, 0.3f);
  const std::array<float, 16> before = currentMatrix(GL_MODELVIEW_MATRIX);
  const std::array<float, 16> projection = currentMatrix(GL_PROJECTION_MATRIX);
  GLint depth = 0, depthAfter = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);

  applyInstanceTransform(inst);

  const std::array<float, 16> after = currentMatrix(GL_MODELVIEW_MATRIX);
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      float want = 0.0f;
      for (int k = 0; k < 4; ++k) want += before[k * 4 + row] * inst.transform.m[col * 4 + k];
      EXPECT_NEAR(after[col * 4 + row], want, 1e-5f) << "row " << row << ", column " << col;
    }
  }
  EXPECT_EQ(currentMatrix(GL_PROJECTION_MATRIX), projection);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
  EXPECT_EQ(depthAfter, depth);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  glLoadIdentity();
}

}  // namespace
