// The high-score table view and the initials entry, on the real main window.
#include "app/hiscore_screens.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/screen_table.h"
#include "app/shell.h"
#include "render/draw_text.h"
#include "scores/hiscore.h"
#include "tests/gl/gl_support.h"
#include "tests/support/capture.h"
#include "tests/support/temp_dir.h"

namespace {

const std::array<int, 3> YELLOW = {255, 255, 0};
const std::array<int, 3> BLACK = {0, 0, 0};

// A pixel rectangle [x0, x1) x [y0, y1) of the 800 x 800 window.
struct Area {
  int x0, y0, x1, y1;
};

// Normalised window coordinates to the pixels just around a text's start: from a little
// left of and below its raster position, `width` pixels wide and one line of the large
// font high.
Area textArea(float x, float y, int width) {
  int px = static_cast<int>((x + 1) * 400), py = static_cast<int>((y + 1) * 400);
  return {px - 3, py - 6, px + width, py + 22};
}

int yellowIn(Area a) { return countPixels(a.x0, a.y0, a.x1, a.y1, YELLOW); }
// Pixels that are neither black nor yellow.
int otherIn(Area a) {
  int all = (a.x1 - a.x0) * (a.y1 - a.y0);
  return all - yellowIn(a) - countPixels(a.x0, a.y0, a.x1, a.y1, BLACK);
}

// Yellow pixels of `text` drawn alone with drawText on black, counted in `area`.
int referenceText(float x, float y, const char* text, Area area) {
  glPushAttrib(GL_ENABLE_BIT);
  // Start-up leaves the scene lit, textured and depth-tested.
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(1, 1, 0);
  drawText(x, y, text);
  glPopAttrib();
  return yellowIn(area);
}

std::string savingLines(const std::string& console) {
  std::string lines;
  for (size_t at = console.find("Saving Hi scores\n"); at != std::string::npos;
       at = console.find("Saving Hi scores\n", at + 1))
    lines += "Saving Hi scores\n";
  return lines;
}

struct Row {
  std::string initials;
  int score;
  bool operator==(const Row& o) const { return initials == o.initials && score == o.score; }
};
void PrintTo(const Row& r, std::ostream* os) {
  *os << "{\"" << r.initials << "\", " << r.score << "}";
}

std::vector<Row> table() {
  std::vector<Row> rows;
  for (const HiScoreEntry& e : hiScoreTable) rows.push_back({e.initials, e.score});
  return rows;
}

void setTable(const std::vector<Row>& rows) {
  clearHiScoreTable();
  for (size_t i = 0; i < rows.size(); ++i) {
    hiScoreTable[i].score = rows[i].score;
    std::strncpy(hiScoreTable[i].initials, rows[i].initials.c_str(), HISCORE_INITIALS);
  }
}

std::string fileText(const std::vector<Row>& rows) {
  std::string text;
  for (const Row& r : rows) text += r.initials + " " + std::to_string(r.score) + "\n";
  return text;
}

// "A" to "J" with 100, 90, ... 10.
std::vector<Row> startRows() {
  std::vector<Row> rows;
  for (int i = 0; i < HISCORE_ENTRIES; ++i) rows.push_back({std::string(1, 'A' + i), 100 - 10 * i});
  return rows;
}

class HiScoreScreensTest : public testing::Test {
 protected:
  void SetUp() override {
    resetMainWindow();
    setTable(startRows());
    dir.write("data.dat", fileText(startRows()));
  }
  void TearDown() override {
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glDisable(GL_TEXTURE_2D);
    clearHiScoreTable();
    resetMainWindow();
  }
  // What the end-of-game screen leaves before it hands over, and the entry screen entered
  // with whatever initials the last entry typed.
  void beginEntry(int rank, int score) {
    gameState.entryRank = rank;
    playerOne().board.score = score;
    goToScreen(SCREEN_HISCORE_ENTRY);
  }
  // Keys as the window delivers them, through the shell's dispatch; returns the console.
  std::string type(const std::string& keys) {
    beginCapture();
    for (char c : keys) dispatchKeys(static_cast<unsigned char>(c), 0, 0);
    return endCapture();
  }
  TempDir dir;
};

TEST_F(HiScoreScreensTest, TypingReplacesTheInitialsInTurn) {
  struct Case {
    int cursor;
    const char* keys;
    const char* initials;
    int cursorAfter;
  } cases[] = {
      {0, "XYZ", "XYZ", 0},
      {0, "XYZW", "WYZ", 1},
      {2, "QR", "RAQ", 1},
      {0, "a1~!", "!1~", 1},
      {0, "X Y  ", "XYA", 2},         // a blank is no initial: data.dat
                                      // could not hold it
      {0, "\x80\xa0\xff", "AAA", 0},  // beyond ASCII: ignored
  };
  for (const Case& c : cases) {
    beginEntry(3, 75);
    gameState.initialsCursor = c.cursor;
    std::string console = type(c.keys);
    EXPECT_STREQ(gameState.typedInitials, c.initials) << c.keys;
    EXPECT_EQ(gameState.typedInitials[3], '\0') << c.keys;
    EXPECT_EQ(gameState.initialsCursor, c.cursorAfter) << c.keys;
    EXPECT_EQ(gameState.screen, SCREEN_HISCORE_ENTRY) << c.keys;
    EXPECT_EQ(console, "") << c.keys;
    EXPECT_EQ(table(), startRows()) << c.keys;
  }
  // Enter stores what was typed.
  beginEntry(3, 75);
  gameState.initialsCursor = 0;
  type("XYZW\r");
  EXPECT_EQ(table()[3], (Row{"WYZ", 75}));
}

TEST_F(HiScoreScreensTest, EnterAtOnceStoresTheLettersAAtTheRankAndWritesTheFileOnce) {
  struct Case {
    int rank;
    std::vector<Row> want;
  } cases[] = {
      {0,
       {{"AAA", 500},
        {"A", 100},
        {"B", 90},
        {"C", 80},
        {"D", 70},
        {"E", 60},
        {"F", 50},
        {"G", 40},
        {"H", 30},
        {"I", 20}}},
      {9,
       {{"A", 100},
        {"B", 90},
        {"C", 80},
        {"D", 70},
        {"E", 60},
        {"F", 50},
        {"G", 40},
        {"H", 30},
        {"I", 20},
        {"AAA", 15}}},
  };
  for (const Case& c : cases) {
    setTable(startRows());
    dir.write("data.dat", fileText(startRows()));
    beginEntry(c.rank, c.rank == 0 ? 500 : 15);
    std::string console = type("\r");
    EXPECT_EQ(table(), c.want) << "rank " << c.rank;
    EXPECT_EQ(dir.read("data.dat"), fileText(c.want)) << "rank " << c.rank;
    EXPECT_EQ(console, "Saving Hi scores\n") << "rank " << c.rank;
    EXPECT_EQ(gameState.screen, SCREEN_TITLE);
  }
}

TEST_F(HiScoreScreensTest, EveryControlCharacterFinishesTheEntry) {
  for (int key : {13, 8, 9, 27, 127, 0, 10, 31}) {
    setTable(startRows());
    beginEntry(1, 95);
    std::string console = type(std::string(1, static_cast<char>(key)));
    EXPECT_EQ(table()[1], (Row{"AAA", 95})) << key;
    EXPECT_EQ(savingLines(console), "Saving Hi scores\n") << key;
    EXPECT_EQ(gameState.screen, SCREEN_TITLE) << key;
  }
}

TEST_F(HiScoreScreensTest, TheCursorCarriesOverToTheNextEntry) {
  beginEntry(0, 200);
  type("X\r");
  EXPECT_EQ(table()[0], (Row{"XAA", 200}));
  EXPECT_EQ(gameState.initialsCursor, 1);
  beginEntry(0, 300);  // the entry starts from "AAA" again, never from the first cursor
  type("Y\r");
  EXPECT_EQ(table()[0], (Row{"AYA", 300}));
  EXPECT_EQ(table()[1], (Row{"XAA", 200}));
  EXPECT_EQ(dir.read("data.dat").substr(0, 16), "AYA 300\nXAA 200\n");
}

TEST_F(HiScoreScreensTest, TheTableViewGoesBackOnlyWithB) {
  for (char key : {'q', '3', '\r', ' ', 'x'}) {
    gameState.screen = SCREEN_HISCORES;
    type(std::string(1, key));
    EXPECT_EQ(gameState.screen, SCREEN_HISCORES) << key;
  }
  for (char key : {'b', 'B'}) {
    gameState.screen = SCREEN_HISCORES;
    type(std::string(1, key));
    EXPECT_EQ(gameState.screen, SCREEN_MAIN_MENU) << key;
  }
  EXPECT_EQ(dir.read("data.dat"), fileText(startRows()));
}

TEST_F(HiScoreScreensTest, TheTableViewShowsOnlyTheScoreForEmptyInitials) {
  setTable({{"", 100}, {"ABC", 90}, {"Q", -5}});
  struct Cell {
    float x, y;
    const char* shown;  // nullptr: nothing at all
  } cells[] = {
      {-0.25f, 0.5f, nullptr}, {0, 0.5f, "100"}, {-0.25f, 0.4f, "ABC"},    {0, 0.4f, "90"},
      {-0.25f, 0.3f, "Q"},     {0, 0.3f, "-5"},  {-0.25f, -0.4f, nullptr}, {0, -0.4f, "0"},
  };
  for (const Cell& c : cells) {
    Area area = textArea(c.x, c.y, 80);
    drawHiScoreTable();
    int shown = yellowIn(area);
    if (c.shown) {
      EXPECT_EQ(shown, referenceText(c.x, c.y, c.shown, area)) << c.shown;
      EXPECT_GT(shown, 10) << c.shown;
    } else {
      EXPECT_EQ(shown, 0) << "row at " << c.y;
    }
  }
}

// Whatever a previous screen left enabled for its models, texts come out yellow on black.
TEST_F(HiScoreScreensTest, TextsAreYellowOnBlackAfterAnyScreen) {
  GLuint blue = 0;
  glGenTextures(1, &blue);
  glBindTexture(GL_TEXTURE_2D, blue);
  const unsigned char texel[4] = {0, 0, 255, 255};
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
  struct Screen {
    const char* name;
    void (*draw)();
    Area text;
  } screens[] = {
      {"table", drawHiScoreTable, textArea(-0.26f, 0.9f, 200)},
      {"table rows", drawHiScoreTable, textArea(-0.25f, 0.5f, 120)},
      {"entry", drawHiScoreEntry, textArea(-0.32f, 0.9f, 360)},
      {"entry initials", drawHiScoreEntry, textArea(-0.16f, 0.6f, 60)},
  };
  struct Left {
    bool lighting, texturing;
  } lefts[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const Left& left : lefts) {
    for (const Screen& s : screens) {
      beginEntry(0, 0);
      // Start-up leaves the scene lit and textured; each case sets what it leaves.
      if (left.lighting) {
        glEnable(GL_LIGHTING), glEnable(GL_LIGHT0);
      } else {
        glDisable(GL_LIGHTING);
      }
      if (left.texturing) {
        glEnable(GL_TEXTURE_2D);
      } else {
        glDisable(GL_TEXTURE_2D);
      }
      glClearColor(1, 0, 0, 1);  // a red frame before: the screen clears to black itself
      glClear(GL_COLOR_BUFFER_BIT);
      s.draw();
      std::string what = std::string(s.name) + (left.lighting ? " after lighting" : "") +
                         (left.texturing ? " after texturing" : "");
      EXPECT_GT(yellowIn(s.text), 100) << what;
      EXPECT_EQ(otherIn(s.text), 0) << what;
      EXPECT_EQ(readPixel(5, 5), BLACK) << what;
      EXPECT_EQ(readPixel(795, 400), BLACK) << what;
      // What the previous screen enabled is still enabled for the next one's models.
      EXPECT_EQ(glIsEnabled(GL_LIGHTING), left.lighting ? GL_TRUE : GL_FALSE) << what;
      EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D), left.texturing ? GL_TRUE : GL_FALSE) << what;
      glDisable(GL_LIGHTING);
      glDisable(GL_LIGHT0);
      glDisable(GL_TEXTURE_2D);
    }
  }
  glDeleteTextures(1, &blue);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(HiScoreScreensTest, TheEntryScreenShowsTheTypedInitials) {
  Area initials = textArea(-0.16f, 0.6f, 60);
  for (const char* keys : {"", "WXY", "X:"}) {
    beginEntry(0, 0);
    gameState.initialsCursor = 0;
    type(keys);
    drawHiScoreEntry();
    int shown = yellowIn(initials);
    EXPECT_EQ(shown, referenceText(-0.16f, 0.6f, gameState.typedInitials, initials)) << keys;
    EXPECT_GT(shown, 40) << keys;
  }
  std::memset(gameState.typedInitials, 0, 3);
  drawHiScoreEntry();
  EXPECT_EQ(yellowIn(initials), 0);
  EXPECT_GT(yellowIn(textArea(-0.16f, 0.55f, 40)), 5);  // the "- - -" below stays
}

}  // namespace
