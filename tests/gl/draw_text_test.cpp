// The screens that mix labels and numbers, drawn in a main window really resized to other
// widths: bitmap glyphs keep their pixel size while the places stretch, so every number must be
// placed against its label. Each text's pixel box is measured from its recorded raster position,
// glutBitmapLength and the ink of its glyphs; no two boxes may overlap.
#include "render/draw_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/menu_screens.h"
#include "app/panel_layout.h"
#include "app/panels.h"
#include "app/shell.h"
#include "render/draw.h"
#include "scores/hiscore.h"
#include "tests/gl/game_support.h"
#include "tests/gl/screen_check.h"

namespace {

void* fontOf(const DrawnItem& d) {
  return d.smallFont ? GLUT_BITMAP_TIMES_ROMAN_10 : GLUT_BITMAP_TIMES_ROMAN_24;
}

int advance(void* font, const std::string& s) {
  return glutBitmapLength(font, reinterpret_cast<const unsigned char*>(s.c_str()));
}

// Rows of ink above and below the baseline of one glyph, read back from a lone drawing of it.
struct Ink {
  int above = 0, below = 0;
};
Ink glyphInk(void* font, char c) {
  static std::map<std::pair<void*, char>, Ink> known;
  auto key = std::make_pair(font, c);
  auto it = known.find(key);
  if (it != known.end()) return it->second;
  // At (-0.5, -0.5) under the identity matrices: a quarter of the way into the viewport.
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  const int left = viewport[2] / 4, baseline = viewport[3] / 4;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glPushAttrib(GL_ENABLE_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(1, 1, 0);
  glRasterPos2f(-0.5f, -0.5f);
  glutBitmapCharacter(font, c);
  glPopAttrib();
  const int w = 2 * left, h = 2 * baseline;
  std::vector<unsigned char> rgb = readRegion(0, 0, w, h);
  Ink ink;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (rgb[(static_cast<size_t>(y) * w + x) * 3] > 128) {
        ink.above = std::max(ink.above, y + 1 - baseline);
        ink.below = std::max(ink.below, baseline - y);
      }
  known[key] = ink;
  return ink;
}

// A text's box in window pixels. A text with a gap (two blanks or more) in it is boxed piece by
// piece: the gap is where a number goes.
struct Box {
  std::string text;
  float x0, y0, x1, y1;
};
std::vector<Box> boxesOf(const DrawnItem& d, int width, int height) {
  void* font = fontOf(d);
  float left = (d.x0 + 1) * width / 2, baseline = (d.y0 + 1) * height / 2;
  std::vector<Box> boxes;
  const std::string& s = d.name;
  size_t start = s.find_first_not_of(' ');
  while (start != std::string::npos) {
    size_t end = s.find("  ", start);
    std::string piece = s.substr(start, end == std::string::npos ? end : end - start);
    Ink ink;
    for (char c : piece) {
      Ink g = glyphInk(font, c);
      ink.above = std::max(ink.above, g.above);
      ink.below = std::max(ink.below, g.below);
    }
    float x0 = left + advance(font, s.substr(0, start));
    boxes.push_back(
        {piece, x0, baseline - ink.below, x0 + advance(font, piece), baseline + ink.above});
    start = end == std::string::npos ? end : s.find_first_not_of(' ', end);
  }
  return boxes;
}

bool overlap(const Box& a, const Box& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

std::string describe(const Box& b) {
  std::ostringstream out;
  out << "\"" << b.text << "\" [" << b.x0 << ", " << b.x1 << "] x [" << b.y0 << ", " << b.y1 << "]";
  return out.str();
}

template <typename F>
std::vector<DrawnItem> recordFrame(F draw) {
  std::vector<DrawnItem> items;
  drawnItems = &items;
  draw();
  drawnItems = nullptr;
  return items;
}

const DrawnItem* findText(const std::vector<DrawnItem>& drawn, const std::string& text) {
  for (const DrawnItem& d : drawn)
    if (d.kind == DRAWN_TEXT && d.name == text) return &d;
  return nullptr;
}

// A number and the label it belongs to: in the label's gap, or after the label's end. Its
// place at the layout width is the table's, unless it is too wide for it (then its ink is held
// clear of the label's by the test of every screen).
constexpr float TOO_WIDE_FOR_ITS_PLACE = -9.0f;
struct Pair {
  std::string label, number;
  float numberXAt800;
};

// One screen as a frame to record, its window (main window or a panel) and its pairs.
struct ScreenCase {
  const char* name;
  void (*prepare)();
  bool panel;
  std::vector<Pair> pairs;
};

const std::string GAP = "         ";  // the end screen's nine blanks

const ScreenCase screens[] = {
    {"end screen, target reached, 3-digit total",
     [] { setEndScreen(2, 230, 480); },
     false,
     {{"You scored" + GAP + "points", "230", -0.5f},
      {"Your overall score is" + GAP + "points", "480", -0.25f}}},
    {"end screen, target reached, 4-digit total",
     [] { setEndScreen(6, 900, 7200); },
     false,
     {{"You scored" + GAP + "points", "900", -0.5f},
      {"Your overall score is" + GAP + "points", "7200", TOO_WIDE_FOR_ITS_PLACE}}},
    {"end screen, target missed, 1-digit score",
     [] { setEndScreen(0, 0, 0); },
     false,
     {{"You scored" + GAP + "points", "0", -0.5f}}},
    {"end screen, final battle", [] { setEndScreen(GameState::finalRound, 900, 900); }, false, {}},
    {"settings",
     [] {
       gameState.screen = SCREEN_SETTINGS;
       gameState.gameTime = 240;
       gameState.difficulty = 5;
       gameState.weatherOn = -1;
     },
     false,
     {{"1) Weather", "Off", 0.1f},
      {"3) Game Time:", "240", 0.1f},
      {"240", "seconds", 0.2f},
      {"4) Difficulty", "Very Hard", 0.1f}}},
    {"high-score table",
     [] {
       gameState.screen = SCREEN_HISCORES;
       for (int i = 0; i < HISCORE_ENTRIES; ++i) {
         hiScoreTable[i].score = 900 - 90 * i;
         std::strcpy(hiScoreTable[i].initials, i == 0 ? "WWW" : "MQJ");
       }
     },
     false,
     {{"WWW", "900", 0.0f}, {"MQJ", "810", 0.0f}}},
    {"high-score entry",
     [] {
       gameState.screen = SCREEN_HISCORE_ENTRY;
       std::strcpy(gameState.typedInitials, "WQJ");
     },
     false,
     {}},
    {"score panel",
     [] {
       playerOne().board.score = 900;
       gameState.match.timeLeft = 240;
     },
     true,
     {{"Score:", "900", 0.5f}}},
};

struct Size {
  int width, height;
};
// The full-screen sizes of the pop-up menu other than the layout's, and a square window.
constexpr Size SIZES[] = {{640, 480}, {640, 640}, {1024, 768}, {1280, 1024}};
// The score panel is a quarter of the window's height: its five lines of the large font fit
// only from a window this high.
constexpr int PANEL_LINES_FIT = 640;

class TextPlacementTest : public testing::Test {
 protected:
  void SetUp() override {
    std::memcpy(savedTable, hiScoreTable, sizeof savedTable);
    resetForGame();
  }
  void TearDown() override {
    drawnItems = nullptr;
    leaveGame();
    // The game the panel case starts leaves its lighting on in the main window.
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    std::memcpy(hiScoreTable, savedTable, sizeof savedTable);
    resizeMainWindow(800, 800);
    resetMainWindow();
  }

  // What the screen draws at the window's current size, and the size its texts stand in.
  std::vector<DrawnItem> record(const ScreenCase& c, Size* drawnIn) {
    c.prepare();
    if (c.panel) {
      startGameAsCharacterScreen();
      c.prepare();
      glutSetWindow(playerOne().panels.score);
      *drawnIn = {glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT)};
      std::vector<DrawnItem> drawn = recordFrame(displayPanel);
      leaveGame();
      return drawn;
    }
    glutSetWindow(gameState.mainWindow);
    *drawnIn = {gameState.windowWidth, gameState.windowHeight};
    return recordFrame(dispatchDisplay);
  }

  HiScoreEntry savedTable[HISCORE_ENTRIES];
};

TEST_F(TextPlacementTest, AtTheLayoutWidthNumbersKeepTheTablesPlaces) {
  for (const ScreenCase& c : screens) {
    Size in{};
    std::vector<DrawnItem> drawn = record(c, &in);
    for (const Pair& p : c.pairs) {
      const DrawnItem* number = findText(drawn, p.number);
      ASSERT_NE(number, nullptr) << c.name << ": " << p.number;
      if (p.numberXAt800 == TOO_WIDE_FOR_ITS_PLACE) continue;  // placed by its label
      EXPECT_FLOAT_EQ(number->x0, p.numberXAt800) << c.name << ": " << p.number;
    }
  }
}

TEST_F(TextPlacementTest, AtOtherWidthsNoTwoTextsOverlapAndNumbersStandByTheirLabels) {
  for (const Size& size : SIZES) {
    resizeMainWindow(size.width, size.height);
    for (const ScreenCase& c : screens) {
      if (c.panel && size.height < PANEL_LINES_FIT) continue;
      std::ostringstream where;
      where << c.name << " at " << size.width << " x " << size.height;
      Size in{};
      std::vector<DrawnItem> drawn = record(c, &in);
      std::vector<Box> boxes;
      for (const DrawnItem& d : drawn)
        if (d.kind == DRAWN_TEXT)
          for (const Box& b : boxesOf(d, in.width, in.height)) boxes.push_back(b);
      ASSERT_GT(boxes.size(), 1u) << where.str();
      for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
          EXPECT_FALSE(overlap(boxes[i], boxes[j]))
              << where.str() << ": " << describe(boxes[i]) << " overlaps " << describe(boxes[j]);

      // A number in a gap stands between the label's pieces, else a blank or more right of the
      // label's end; on the label's line, inside the window.
      const int blank = advance(GLUT_BITMAP_TIMES_ROMAN_24, " ");
      for (const Pair& p : c.pairs) {
        const DrawnItem* label = findText(drawn, p.label);
        const DrawnItem* number = findText(drawn, p.number);
        ASSERT_NE(label, nullptr) << where.str() << ": " << p.label;
        ASSERT_NE(number, nullptr) << where.str() << ": " << p.number;
        EXPECT_FLOAT_EQ(number->y0, label->y0) << where.str() << ": " << p.number;
        std::vector<Box> parts = boxesOf(*label, in.width, in.height);
        Box value = boxesOf(*number, in.width, in.height).front();
        if (parts.size() > 1) {
          EXPECT_GE(value.x0, parts[0].x1) << where.str() << ": " << p.number;
          EXPECT_LE(value.x1, parts[1].x0) << where.str() << ": " << p.number;
        } else {
          EXPECT_GE(value.x0, parts[0].x1 + blank - 0.01f) << where.str() << ": " << p.number;
        }
        EXPECT_LE(value.x1, in.width) << where.str() << ": " << p.number << " runs off";
      }
    }
  }
}

}  // namespace
