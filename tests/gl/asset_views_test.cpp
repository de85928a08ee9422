// Every generated model drawn the way the game shows it, with the real catalogue, lighting and
// drawing: each character on the title screen (the white knight), the character screen and in a
// character panel of its own, and the tile and the five pieces in a game-like view. Each picture
// is checked and written to asset_views/ in the build folder as a PPM for a person to look at.
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "models/obj_reader.h"
#include "render/catalogue_gl.h"
#include "render/draw.h"
#include "tests/gl/gl_support.h"

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;  // bottom row first
  std::array<int, 3> at(int x, int y) const {
    const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
  }
};

Picture grab(int width, int height) {
  Picture p;
  p.width = width;
  p.height = height;
  p.rgb.resize(static_cast<size_t>(width) * height * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, p.rgb.data());
  return p;
}

void save(const Picture& p, const std::string& name) {
  std::filesystem::create_directories("asset_views");
  std::FILE* f = std::fopen(("asset_views/" + name + ".ppm").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fprintf(f, "P6 %d %d 255\n", p.width, p.height);
  for (int y = p.height - 1; y >= 0; --y)
    std::fwrite(&p.rgb[static_cast<size_t>(y) * p.width * 3], 1, p.width * 3, f);
  std::fclose(f);
}

// What a picture shows of a figure: the pixels that are not background, where they lie and how
// many colours they take.
struct Seen {
  int pixels = 0;
  int left = 1 << 30, right = -1, bottom = 1 << 30, top = -1;
  size_t colours = 0;
};

template <typename IsBackground>
Seen look(const Picture& p, IsBackground isBackground) {
  Seen s;
  std::set<int> colours;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      auto c = p.at(x, y);
      if (isBackground(c)) continue;
      ++s.pixels;
      s.left = std::min(s.left, x);
      s.right = std::max(s.right, x);
      s.bottom = std::min(s.bottom, y);
      s.top = std::max(s.top, y);
      colours.insert(c[0] << 16 | c[1] << 8 | c[2]);
    }
  }
  s.colours = colours.size();
  return s;
}

bool near(std::array<int, 3> c, std::array<int, 3> want, int tolerance = 3) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(c[i] - want[i]) > tolerance) return false;
  return true;
}

constexpr int MAIN = 800;
constexpr int PANEL = 200;
int mainPx(float ndc) { return static_cast<int>((ndc + 1.0f) * 0.5f * MAIN); }

// The character screen's transform per character.
struct Lift {
  float lift, scale;
};
constexpr Lift CHARACTER_SCREEN[CHARACTER_COUNT] = {{0.1f, 0.1f}, {0, 0.05f},   {0.15f, 0.05f},
                                                    {0, 0.05f},   {0.1f, 0.1f}, {0, 0.05f},
                                                    {0.1f, 0.1f}, {0.1f, 0.1f}};
// The character panel's turn, lift and scale per character.
struct PanelPlace {
  float turn, lift, scale;
};
constexpr PanelPlace PANEL_PLACES[CHARACTER_COUNT] = {
    {-90, 0.5f, 0.15f}, {180, 0.4f, 0.1f}, {180, 1.0f, 0.1f}, {0, 0.2f, 0.1f},
    {180, 0.1f, 0.16f}, {180, 0.2f, 0.1f}, {-90, 0.1f, 0.2f}, {90, 0.1f, 0.2f}};
const char* const NAMES[CHARACTER_COUNT] = {"monk",        "ranger",      "sprite", "wizard",
                                            "whiteknight", "blackknight", "queen",  "king"};

class AssetViewsTest : public testing::Test {
 protected:
  void SetUp() override {
    resetMainWindow();
    loadStartUpModels();
  }
  void TearDown() override {
    for (GLenum cap : {GL_LIGHTING, GL_LIGHT0, GL_LIGHT1, GL_COLOR_MATERIAL, GL_TEXTURE_2D,
                       GL_DEPTH_TEST, GL_FOG})
      glDisable(cap);
    resetMainWindow();
  }
  // A black frame in the main window, as the screens clear it.
  void clearFrame() {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
};

auto isBlack = [](std::array<int, 3> c) { return c[0] + c[1] + c[2] == 0; };

TEST_F(AssetViewsTest, TitleScreenShowsTheWholeWhiteKnight) {
  glEnable(GL_TEXTURE_2D);
  clearFrame();
  glPushMatrix();
  glTranslatef(0.0f, 0.2f, -1.0f);
  glScalef(0.125f, 0.125f, 0.125f);
  drawInstance(characterInstances[4]);
  glPopMatrix();
  Picture p = grab(MAIN, MAIN);
  save(p, "title_whiteknight");
  Seen s = look(p, isBlack);
  EXPECT_GT(s.pixels, 25000);
  EXPECT_GT(s.colours, 300u) << "textured and lit";
  // Between the title (0.9) and "Press S to start" (-0.8), clear of the edges.
  EXPECT_GT(s.bottom, mainPx(-0.75f));
  EXPECT_LT(s.top, mainPx(0.86f));
  EXPECT_GT(s.left, 10);
  EXPECT_LT(s.right, MAIN - 10);
}

TEST_F(AssetViewsTest, CharacterScreenShowsEachFigureWholeBetweenItsTexts) {
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_TEXTURE_2D);
  glShadeModel(GL_SMOOTH);
  for (int i = 0; i < CHARACTER_COUNT; ++i) {
    SCOPED_TRACE(NAMES[i]);
    for (float spin : {0.0f, 90.0f}) {
      clearFrame();
      resetInstanceTransform(characterInstances[i]);
      turnInstanceY(characterInstances[i], spin);
      glPushMatrix();
      glTranslatef(0.0f, CHARACTER_SCREEN[i].lift, 0.0f);
      float k = CHARACTER_SCREEN[i].scale;
      glScalef(k, k, k);
      drawInstance(characterInstances[i]);
      glPopMatrix();
      Picture p = grab(MAIN, MAIN);
      save(p, std::string("character_") + NAMES[i] + (spin == 0.0f ? "" : "_turned"));
      Seen s = look(p, isBlack);
      EXPECT_GT(s.pixels, 6000) << spin;
      EXPECT_GT(s.colours, 200u) << spin;
      EXPECT_GT(s.bottom, mainPx(-0.75f)) << spin;
      EXPECT_LT(s.top, mainPx(0.78f)) << spin;
      EXPECT_GT(s.left, 0) << spin;
      EXPECT_LT(s.right, MAIN - 1) << spin;
    }
    resetInstanceTransform(characterInstances[i]);
  }
}

// A character panel of the game's size with its own context: the figure's textures loaded there,
// no lighting and no depth test, the figure over a green and blue backdrop.
TEST_F(AssetViewsTest, CharacterPanelShowsEachFigureWholeOverTheBackdrop) {
  int panel = glutCreateSubWindow(gameState.mainWindow, 600, 100, PANEL, PANEL);
  glutDisplayFunc([] {});
  pumpEvents(3);
  glutSetWindow(panel);
  glViewport(0, 0, PANEL, PANEL);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  CharacterModel models[CHARACTER_COUNT] = {};
  ObjInstance instances[CHARACTER_COUNT];
  const std::array<int, 3> green = {0, 179, 0}, blue = {0, 0, 128};
  auto isBackdrop = [&](std::array<int, 3> c) { return near(c, green) || near(c, blue); };
  auto drawPanel = [&](int i) {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    bool depth = glIsEnabled(GL_DEPTH_TEST);
    glDisable(GL_DEPTH_TEST);
    glColor3f(0.0f, 0.7f, 0.0f);
    glRectf(-1, -1, 1, 0);
    glColor3f(0.0f, 0.0f, 0.5f);
    glRectf(-1, 0, 1, 1);
    if (depth) glEnable(GL_DEPTH_TEST);
    glPushMatrix();
    glRotatef(PANEL_PLACES[i].turn, 0, 1, 0);
    glTranslatef(0, PANEL_PLACES[i].lift, 0);
    float k = PANEL_PLACES[i].scale;
    glScalef(k, k, k);
    drawInstance(instances[i]);
    glPopMatrix();
  };
  for (int i = 0; i < CHARACTER_COUNT; ++i) {
    SCOPED_TRACE(NAMES[i]);
    loadCharacterEntry(i, models[i], instances[i]);
    drawPanel(i);
    Picture p = grab(PANEL, PANEL);
    save(p, std::string("panel_") + NAMES[i]);
    Seen s = look(p, isBackdrop);
    EXPECT_GT(s.pixels, 2500);
    EXPECT_GT(s.colours, 150u);
    // Whole: the panel's edges show only the backdrop.
    EXPECT_GT(s.bottom, 0);
    EXPECT_LT(s.top, PANEL - 1);
    EXPECT_GT(s.left, 0);
    EXPECT_LT(s.right, PANEL - 1);

    // Without a depth test the order of the faces decides what covers what: the picture must
    // be the one a depth test gives, the nearest surface everywhere. The white knight's faces
    // are ordered for a viewer in front of it, and the panel turns it round, so there the
    // farthest surface (its front) must win.
    bool turnedKnight = i == 4;
    glClearDepth(turnedKnight ? 0.0 : 1.0);
    glDepthFunc(turnedKnight ? GL_GREATER : GL_LESS);
    glEnable(GL_DEPTH_TEST);
    drawPanel(i);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glClearDepth(1.0);
    Picture sorted = grab(PANEL, PANEL);
    int differ = 0;
    for (int y = 0; y < PANEL; ++y)
      for (int x = 0; x < PANEL; ++x)
        if (!near(p.at(x, y), sorted.at(x, y), 24)) ++differ;
    EXPECT_LT(differ, s.pixels / 50) << "pixels drawn over by farther faces";
  }
  for (CharacterModel& m : models) freeObjData(&m.geometry);
  glutDestroyWindow(panel);
  glutSetWindow(gameState.mainWindow);
}

// The board's 36 tiles and the five pieces, seen through the game view's perspective and camera.
TEST_F(AssetViewsTest, BoardTilesMakeACheckerboardAndPiecesShowTheirColours) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(60.0, 1.0, 1.0, 80.0);
  glMatrixMode(GL_MODELVIEW);
  clearFrame();
  glPushMatrix();
  glTranslatef(0.0f, -1.5f, -11.0f);
  glRotatef(40.0f, 1, 0, 0);
  glRotatef(-25.0f, 0, 1, 0);
  const float s = 4.0f;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const struct {
        ObjInstance* inst;
        float x, z;
      } group[4] = {{&tileInstance, j * s - 7, i * s - 5},
                    {&tileInstance, j * s - 5, i * s - 5 - s / 2},
                    {&tileTwoInstance, j * s - 5, i * s - 5},
                    {&tileTwoInstance, j * s - 7, i * s - 5 - s / 2}};
      for (const auto& t : group) {
        glPushMatrix();
        resetInstanceTransform(*t.inst);
        offsetInstance(*t.inst, t.x, 0, t.z);
        glScalef(0.5f, 0.5f, 0.5f);
        drawInstance(*t.inst);
        glPopMatrix();
      }
    }
  }
  Picture board = grab(MAIN, MAIN);
  // Two tiles side by side near the middle of the board differ clearly in brightness.
  int lightTiles = 0, darkTiles = 0;
  for (int y = 0; y < MAIN; y += 4) {
    for (int x = 0; x < MAIN; x += 4) {
      auto c = board.at(x, y);
      int sum = c[0] + c[1] + c[2];
      if (isBlack(c)) continue;
      if (sum > 250)
        ++lightTiles;
      else if (sum < 150)
        ++darkTiles;
    }
  }
  EXPECT_GT(lightTiles, 1000);
  EXPECT_GT(darkTiles, 1000);

  // One piece of each shape on the board, each at its own level, in its kind's colour.
  ObjInstance pieces[SHAPE_COUNT];
  const char* kinds[SHAPE_COUNT] = {"cube", "oblong", "cross", "tshape", "lshape"};
  const float places[SHAPE_COUNT][3] = {
      {-8, 0, -8}, {0, 4, -12}, {4, 8, 4}, {-8, 12, 8}, {-4, 0, 0}};
  for (int k = 0; k < SHAPE_COUNT; ++k) {
    initInstance(pieces[k], kinds[k], &shapeModels[k].geometry, &shapeModels[k].material);
    translateInstance(pieces[k], places[k][0], places[k][1], places[k][2]);
    glPushMatrix();
    glScalef(0.25f, 0.25f, 0.25f);
    drawInstance(pieces[k]);
    glPopMatrix();
  }
  glPopMatrix();
  Picture p = grab(MAIN, MAIN);
  save(p, "board_and_pieces");
  // Each kind's hue is there: blue, red, green, magenta, cyan stone.
  const std::array<std::array<int, 3>, SHAPE_COUNT> hues = {
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {1, 0, 1}, {0, 1, 1}}};
  for (int k = 0; k < SHAPE_COUNT; ++k) {
    SCOPED_TRACE(kinds[k]);
    int count = 0;
    for (size_t i = 0; i < p.rgb.size(); i += 3) {
      bool match = true;
      for (int c = 0; c < 3; ++c) {
        int v = p.rgb[i + c];
        match = match &&
                (hues[k][c] ? v > 40 : v < 0.3 * std::max({p.rgb[i], p.rgb[i + 1], p.rgb[i + 2]}));
      }
      count += match;
    }
    EXPECT_GT(count, 1500);
  }
}

// Every model of the catalogue gives the same picture from its vertex arrays as face by face,
// to the byte: lit and textured with the start-up lighting, with and without a depth test (the
// panel draws without one, so there the order of the faces shows), filled and in the drop
// guide's line mode.
TEST_F(AssetViewsTest, EveryModelLooksTheSameFromItsArraysAsFaceByFace) {
  glEnable(GL_DEPTH_TEST);
  std::vector<std::pair<std::string, ObjInstance*>> models;
  for (int i = 0; i < CHARACTER_COUNT; ++i) models.push_back({NAMES[i], &characterInstances[i]});
  models.push_back({"tile", &tileInstance});
  models.push_back({"tile_two", &tileTwoInstance});
  ObjInstance pieces[SHAPE_COUNT];
  const char* kinds[SHAPE_COUNT] = {"cube", "oblong", "cross", "tshape", "lshape"};
  for (int k = 0; k < SHAPE_COUNT; ++k) {
    initInstance(pieces[k], kinds[k], &shapeModels[k].geometry, &shapeModels[k].material);
    models.push_back({kinds[k], &pieces[k]});
  }
  for (auto& [name, inst] : models) {
    for (bool depth : {true, false}) {
      for (GLenum mode : {GL_FILL, GL_LINE}) {
        SCOPED_TRACE(testing::Message() << name << (depth ? "" : ", no depth test")
                                        << (mode == GL_LINE ? ", lines" : ""));
        Picture seen[2];
        for (GeometrySubmission how : {SUBMIT_FACE_BY_FACE, SUBMIT_ARRAYS}) {
          setGeometrySubmission(how);
          if (depth)
            glEnable(GL_DEPTH_TEST);
          else
            glDisable(GL_DEPTH_TEST);
          clearFrame();
          glPolygonMode(GL_FRONT_AND_BACK, mode);
          resetInstanceTransform(*inst);
          turnInstanceY(*inst, 30.0f);
          turnInstanceX(*inst, 20.0f);
          glPushMatrix();
          float k = inst->kind == SHAPE_OTHER && name.rfind("tile", 0) != 0 ? 0.06f : 0.15f;
          glScalef(k, k, k);
          drawInstance(*inst);
          glPopMatrix();
          glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
          seen[how] = grab(MAIN, MAIN);
        }
        setGeometrySubmission(SUBMIT_ARRAYS);
        resetInstanceTransform(*inst);
        EXPECT_GT(look(seen[SUBMIT_ARRAYS], isBlack).pixels, 400);
        EXPECT_TRUE(seen[SUBMIT_ARRAYS].rgb == seen[SUBMIT_FACE_BY_FACE].rgb)
            << "the pictures differ";
      }
    }
  }
}

}  // namespace
