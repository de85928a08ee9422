// The side panels: their places and sizes, their texts and the character they show.
#include "app/panels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/one_player_run.h"
#include "app/panel_layout.h"
#include "platform/paths.h"
#include "render/draw.h"
#include "render/draw_text.h"
#include "render/texture.h"
#include "tests/gl/game_support.h"
#include "tests/support/capture.h"

namespace {

// Checks the panels in a running game: startGameAsCharacterScreen opens them as child windows of
// the main window, and their window numbers are then found in playerOne().panels. A test makes one
// of them current, calls its draw function directly and reads the pixels back. State that affects
// the layout has to be set before the game starts.
class PanelsTest : public testing::Test {
 protected:
  void SetUp() override { resetForGame(); }
  // Runs even when an ASSERT has ended a test early, so the game and its panels do not last into
  // the next test. One test leaves its game itself, so leaveGame also has to cope with no game
  // running.
  void TearDown() override {
    leaveGame();
    resetMainWindow();
  }
};

TEST_F(PanelsTest, AGameInAWindowOf800Has3PanelsInTheWindowedLayout) {
  startGameAsCharacterScreen();
  // GLUT counts the children of the current window, so this also relies on the main window being
  // current once the game has started.
  EXPECT_EQ(glutGet(GLUT_WINDOW_NUM_CHILDREN), 3);
  EXPECT_EQ(windowBox(playerOne().panels.score), (WindowBox{0, 0, 200, 200}));
  EXPECT_EQ(windowBox(playerOne().panels.weather), (WindowBox{600, 0, 200, 100}));
  EXPECT_EQ(windowBox(playerOne().panels.character), (WindowBox{600, 100, 200, 200}));
}

TEST_F(PanelsTest, TheWindowedLayoutFollowsTheWindowSize) {
  // Each panel is a quarter of the window wide. For 640 by 480 that gives 160, and the right-hand
  // panels start at 640 - 160 = 480. The score and character panels are a quarter of the height,
  // 120, and the weather panel an eighth, 60, which is where the character panel begins.
  gameState.windowWidth = 640;
  gameState.windowHeight = 480;
  startGameAsCharacterScreen();
  EXPECT_EQ(windowBox(playerOne().panels.score), (WindowBox{0, 0, 160, 120}));
  EXPECT_EQ(windowBox(playerOne().panels.weather), (WindowBox{480, 0, 160, 60}));
  EXPECT_EQ(windowBox(playerOne().panels.character), (WindowBox{480, 60, 160, 120}));
}

TEST_F(PanelsTest, AGameInFullScreenPutsWeatherAndCharacterAtTheChosenWidth) {
  // In full screen the panels keep their 200 pixels whatever the width, and only the right-hand
  // ones move: 640 - 200 = 440. Scaling as in a window would have given 160 and 480.
  gameState.fullScreen = 1;
  gameState.screenWidth = 640;
  startGameAsCharacterScreen();
  EXPECT_EQ(glutGet(GLUT_WINDOW_NUM_CHILDREN), 3);
  EXPECT_EQ(windowBox(playerOne().panels.score), (WindowBox{0, 0, 200, 200}));
  EXPECT_EQ(windowBox(playerOne().panels.weather), (WindowBox{440, 0, 200, 100}));
  EXPECT_EQ(windowBox(playerOne().panels.character), (WindowBox{440, 100, 200, 200}));
}

// Every row of every layout, in the order the panels are made, at sizes where the integer
// divisions round (W - W/4 is not 3W/4 at an odd width), the centre falls between two pixels,
// and a tiny window would give sizes of 0.
TEST(PanelLayoutTest, EveryLayoutPlacesEachRowWhereItsRuleSays) {
  struct Row {
    PanelKind kind;
    int owner;
    PixelRect rect;
  };
  struct Case {
    PanelLayout layout;
    int width, height, chosenWidth;
    std::vector<Row> rows;
  };
  const Case cases[] = {
      {PANELS_ONE_WINDOWED,
       801,
       601,
       0,
       {{PANEL_SCORE, 0, {0, 0, 200, 150}},
        {PANEL_WEATHER, 0, {601, 0, 200, 75}},
        {PANEL_CHARACTER, 0, {601, 75, 200, 150}}}},
      {PANELS_ONE_WINDOWED,
       3,
       3,
       0,
       {{PANEL_SCORE, 0, {0, 0, 1, 1}},
        {PANEL_WEATHER, 0, {3, 0, 1, 1}},
        {PANEL_CHARACTER, 0, {3, 0, 1, 1}}}},
      {PANELS_ONE_FULL_SCREEN,
       1281,
       1023,
       640,
       {{PANEL_SCORE, 0, {0, 0, 320, 255}},
        {PANEL_WEATHER, 0, {440, 0, 200, 100}},
        {PANEL_CHARACTER, 0, {440, 100, 200, 200}}}},
      {PANELS_MATCH_WINDOWED,
       801,
       601,
       0,
       {{PANEL_SCORE, 0, {0, 0, 200, 75}},
        {PANEL_SCORE, 1, {600, 0, 200, 75}},
        {PANEL_WEATHER, 0, {300, 0, 200, 37}},
        {PANEL_CHARACTER, 0, {0, 488, 100, 112}},
        {PANEL_CHARACTER, 1, {700, 488, 100, 112}}}},
      {PANELS_MATCH_WINDOWED,
       3,
       3,
       0,
       {{PANEL_SCORE, 0, {0, 0, 1, 1}},
        {PANEL_SCORE, 1, {2, 0, 1, 1}},
        {PANEL_WEATHER, 0, {1, 0, 1, 1}},
        {PANEL_CHARACTER, 0, {0, 2, 1, 1}},
        {PANEL_CHARACTER, 1, {2, 2, 1, 1}}}},
      {PANELS_MATCH_FULL_SCREEN,
       1281,
       1025,
       640,
       {{PANEL_SCORE, 0, {0, 0, 200, 100}},
        {PANEL_SCORE, 1, {1081, 0, 200, 100}},
        {PANEL_WEATHER, 0, {540, 0, 200, 100}},
        {PANEL_CHARACTER, 0, {0, 825, 200, 200}},
        {PANEL_CHARACTER, 1, {1081, 825, 200, 200}}}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(panelRowCount(c.layout), static_cast<int>(c.rows.size())) << "layout " << c.layout;
    for (int i = 0; i < panelRowCount(c.layout); ++i) {
      SCOPED_TRACE(testing::Message() << "layout " << c.layout << " at " << c.width << "x"
                                      << c.height << ", row " << i);
      const PanelRow& row = panelRow(c.layout, i);
      const Row& want = c.rows[i];
      EXPECT_EQ(row.kind, want.kind);
      EXPECT_EQ(row.owner, want.owner);
      PixelRect got = panelRect(row, c.width, c.height, c.chosenWidth);
      EXPECT_EQ((WindowBox{got.x, got.y, got.width, got.height}),
                (WindowBox{want.rect.x, want.rect.y, want.rect.width, want.rect.height}));
    }
  }
}

// A text expected on a panel: the string and its raster position.
struct PanelText {
  std::string text;
  float x, y;
  bool small = false;  // the 10-point font
};

// The panel drawn by `display` next to the expected texts drawn by the test itself in the
// same panel, in the large font or the small one: the same pixels, every lit pixel exactly
// yellow, and each text where it belongs.
void expectPanelShows(int panel, void (*display)(), const std::vector<PanelText>& texts,
                      bool large = true) {
  glutSetWindow(panel);
  int w = glutGet(GLUT_WINDOW_WIDTH), h = glutGet(GLUT_WINDOW_HEIGHT);
  display();
  std::vector<unsigned char> drawn = readRegion(0, 0, w, h);

  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glColor3f(1, 1, 0);
  for (const PanelText& t : texts) {
    if (large && !t.small)
      drawText(t.x, t.y, t.text.c_str());
    else
      drawSmallText(t.x, t.y, t.text.c_str());
  }
  std::vector<unsigned char> expected = readRegion(0, 0, w, h);
  EXPECT_TRUE(drawn == expected) << "panel texts differ from the expected ones";

  // Every lit pixel is yellow and lies in the box of one text: from its raster position to
  // its width, a few pixels below the baseline to the font's height above it.
  std::vector<int> litPerText(texts.size(), 0);
  int strays = 0, notYellow = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = &drawn[(static_cast<size_t>(y) * w + x) * 3];
      if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
      if (!(p[0] == 255 && p[1] == 255 && p[2] == 0)) ++notYellow;
      bool placed = false;
      for (size_t i = 0; i < texts.size(); ++i) {
        bool bigText = large && !texts[i].small;
        void* font = bigText ? GLUT_BITMAP_TIMES_ROMAN_24 : GLUT_BITMAP_TIMES_ROMAN_10;
        const int above = bigText ? 24 : 10, below = bigText ? 7 : 3;
        int x0 = static_cast<int>((texts[i].x + 1) / 2 * w);
        int y0 = static_cast<int>((texts[i].y + 1) / 2 * h);
        int len =
            glutBitmapLength(font, reinterpret_cast<const unsigned char*>(texts[i].text.c_str()));
        if (x >= x0 - 1 && x <= x0 + len && y >= y0 - below && y <= y0 + above) {
          ++litPerText[i];
          placed = true;
        }
      }
      if (!placed) ++strays;
    }
  }
  EXPECT_EQ(notYellow, 0);
  EXPECT_EQ(strays, 0) << "pixels lit outside every text";
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_GT(litPerText[i], 0) << texts[i].text;
}

// A one-player run's panel adds its round above the score and its target below the mode.
std::vector<PanelText> scoreTexts(const std::string& score, const std::string& time,
                                  const std::string& mode, const std::string& round = "",
                                  const std::string& target = "") {
  std::vector<PanelText> texts = {{"Score:", -0.9f, 0.6f},          {score, 0.5f, 0.6f},
                                  {"Time Remaining:", -0.9f, 0.3f}, {time, 0.5f, 0.0f},
                                  {"Game Mode:", -0.9f, -0.3f},     {mode, 0.4f, -0.6f}};
  if (!round.empty()) texts.push_back({round, -0.9f, 0.82f, true});
  if (!target.empty()) texts.push_back({target, -0.9f, -0.9f, true});
  return texts;
}

// The texts are drawn in the large font while they all fit the panel, and all in the small
// one when any would be cut by an edge: five digits of score reach past the right edge of the
// 200-pixel panel, and so do "Vs. CPU" at its place and "Time Remaining:" in a panel of a
// 500-pixel window.
TEST_F(PanelsTest, TheScorePanelShowsScoreTimeAndModeInYellow) {
  struct Case {
    int windowWidth, windowHeight;
    int score, timeLeft, playerMode;
    const char* mode;
    int round, target;
    const char *roundText, *targetText;
    bool large;
  };
  const Case cases[] = {
      {800, 800, 0, 240, 1, "1 UP", 0, 200, "Round 1 of 8", "Target: 200", true},
      {800, 800, 460, 12, 1, "1 UP", 7, 1500, "Round 8 of 8", "Target: 1500", true},
      {800, 800, 1234, 0, 2, "Vs.", 3, 900, "", "", true},
      {800, 800, 12340, 0, 2, "Vs.", 3, 900, "", "", false},
      {800, 800, 70, -3, 3, "Vs. CPU", 3, 900, "", "", false},
      {500, 700, 70, 60, 1, "1 UP", 0, 200, "Round 1 of 8", "Target: 200", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.windowWidth << "x" << c.windowHeight << " " << c.score);
    resetForGame();
    gameState.windowWidth = c.windowWidth;
    gameState.windowHeight = c.windowHeight;
    startGameAsCharacterScreen();
    playerOne().board.score = c.score;
    gameState.match.timeLeft = c.timeLeft;
    gameState.playerMode = c.playerMode;
    gameState.round = c.round;
    gameState.targetScore = c.target;
    beginCapture();
    expectPanelShows(playerOne().panels.score, displayPanel,
                     scoreTexts(std::to_string(c.score), std::to_string(c.timeLeft), c.mode,
                                c.roundText, c.targetText),
                     c.large);
    EXPECT_EQ(endCapture(), "") << c.mode;
    leaveGame();
  }
}

TEST_F(PanelsTest, ABadPlayerModeShowsDohAndSaysSoAtEveryRedraw) {
  startGameAsCharacterScreen();
  gameState.playerMode = 0;
  playerOne().board.score = 20;
  gameState.match.timeLeft = 200;
  beginCapture();
  expectPanelShows(playerOne().panels.score, displayPanel, scoreTexts("20", "200", "d'oh"));
  drawScorePanel(playerOne(), gameState);
  EXPECT_EQ(endCapture(),
            "\n************Bad switch in function score display*********\n"
            "\n************Bad switch in function score display*********\n");
}

TEST_F(PanelsTest, TextsStayYellowWithLightingAndTexturingOnInThePanel) {
  startGameAsCharacterScreen();
  glutSetWindow(playerOne().panels.score);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_TEXTURE_2D);
  glColor3f(0.2f, 0.3f, 0.9f);
  expectPanelShows(playerOne().panels.score, displayPanel,
                   scoreTexts("0", "240", "1 UP", "Round 1 of 8", "Target: 200"));
}

TEST_F(PanelsTest, TheWeatherPanelNamesTheWeatherAndSunnyWhenWeatherIsOff) {
  startGameAsCharacterScreen();
  struct Case {
    int weatherOn, weather;
    const char* name;
  };
  const Case cases[] = {{1, 0, "Sunny"},     {1, 1, "Foggy"}, {1, 2, "Icy"},   {1, 3, "Windy"},
                        {1, 4, "Lightning"}, {1, 5, "Sunny"}, {1, 9, "Sunny"}, {1, -1, "Sunny"},
                        {-1, 4, "Sunny"},    {-1, 1, "Sunny"}};
  for (const Case& c : cases) {
    gameState.weatherOn = c.weatherOn;
    gameState.match.weather = static_cast<Weather>(c.weather);
    SCOPED_TRACE(std::string(c.name) + " for " + std::to_string(c.weather));
    expectPanelShows(playerOne().panels.weather, displayPanel, {{c.name, 0.0f, 0.0f}});
  }
}

// The catalogue's bitmap of each character.
const char* const characterBitmaps[] = {"data.dir\\Monk\\monk_win.bmp",
                                        "data.dir\\ranger\\Ranger4.bmp",
                                        "data.dir\\sprite\\Sprite6.bmp",
                                        "data.dir\\wizard\\Wizard4.bmp",
                                        "data.dir\\WhiteKnight\\whiteknight2.bmp",
                                        "data.dir\\BlackKnight\\bknight.bmp",
                                        "data.dir\\Queen\\princesstext.bmp",
                                        "data.dir\\King\\king.bmp"};

// The texture is created in whichever context is current, so the caller has to select the window
// that will draw with it and delete the texture there.
unsigned int loadCatalogTexture(const char* catalogPath) {
  std::string path;
  EXPECT_TRUE(mapCatalogPath(catalogPath, path)) << catalogPath;
  return loadTexture(path.c_str());
}

// Two frames of the character panel, so that the state one frame leaves is in place; then its
// pixels.
std::vector<unsigned char> characterPanelPixels() {
  glutSetWindow(playerOne().panels.character);
  drawCharacterPanel(playerOne(), gameState);
  drawCharacterPanel(playerOne(), gameState);
  return readRegion(0, 0, glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
}

// The panel's character as drawn with its own texture, with a texture the test loads from the
// character's bitmap in the panel's context, and with no texture object behind its name.
void expectCharacterPanelShowsItsTexture() {
  for (int c = 0; c < CHARACTER_COUNT; ++c) {
    SCOPED_TRACE(characterBitmaps[c]);
    playerOne().character = c;
    // A reference, so the changes below reach the very material the panel draws with. That is why
    // its texture name is saved and put back before the next character.
    ObjMatData& material = *panelCharacterInstances[c].material;
    ASSERT_GE(material.has_map, 0);
    std::vector<unsigned char> own = characterPanelPixels();
    unsigned int saved = material.tex_id;
    glutSetWindow(playerOne().panels.character);
    material.tex_id = loadCatalogTexture(characterBitmaps[c]);
    std::vector<unsigned char> fresh = characterPanelPixels();
    // Deletes only the texture loaded by the test; the panel's own one is still held in saved.
    glDeleteTextures(1, &material.tex_id);
    // A name without an image behind it gives an incomplete texture, and OpenGL then draws the
    // figure as if it had none.
    material.tex_id = 4000;  // names no texture in this context
    std::vector<unsigned char> none = characterPanelPixels();
    material.tex_id = saved;
    EXPECT_TRUE(own == fresh) << "the panel's character is not drawn with its own texture";
    // Needed beside the check above: if the figure were drawn without any texture, the first two
    // pictures would be equal as well and prove nothing.
    EXPECT_FALSE(own == none) << "the picture does not depend on the texture";
  }
}

TEST_F(PanelsTest, TheCharacterPanelShowsEachCharacterWithItsTextureInAWindow) {
  startGameAsCharacterScreen();
  expectCharacterPanelShowsItsTexture();
}

TEST_F(PanelsTest, TheCharacterPanelShowsEachCharacterWithItsTextureInFullScreen) {
  gameState.fullScreen = 1;
  // With a width of 800 the right-hand panels start at 600, the same place as in the window of
  // 800.
  gameState.screenWidth = 800;
  startGameAsCharacterScreen();
  expectCharacterPanelShowsItsTexture();
}

// Each model is parsed once: the panel's figures draw the catalogue's geometry with materials
// of their own, game after game.
TEST_F(PanelsTest, ThePanelsFiguresShareTheParsedGeometryAndKeepTheirOwnMaterials) {
  // The second round shows that starting again after leaving a game gives the same links, with no
  // second copy of the geometry.
  for (int game = 0; game < 2; ++game) {
    startGameAsCharacterScreen();
    for (int c = 0; c < CHARACTER_COUNT; ++c) {
      SCOPED_TRACE(c);
      // Pointers are compared, not contents: an equal copy of the geometry would fail. The
      // material is the other way round and must not be the one that the character's main figure
      // uses.
      EXPECT_EQ(panelCharacterInstances[c].geometry, &characterModels[c].geometry);
      EXPECT_EQ(panelCharacterInstances[c].material, &panelCharacterMaterials[c]);
      EXPECT_NE(panelCharacterInstances[c].material, characterInstances[c].material);
      EXPECT_STREQ(panelCharacterInstances[c].name, characterInstances[c].name);
    }
    leaveGame();
  }
}

TEST_F(PanelsTest, TheCharacterPanelShowsTheBackdropAloneForAnUnknownCharacter) {
  startGameAsCharacterScreen();
  playerOne().character = 0;
  std::vector<unsigned char> monk = characterPanelPixels();
  // The characters run from 0 to 7, so 8 is the first number with no figure. The monk's picture
  // taken before it shows that a figure would have been visible.
  playerOne().character = 8;
  std::vector<unsigned char> none = characterPanelPixels();
  EXPECT_FALSE(none == monk);
  // Only the two halves are left: every row has one colour across the panel.
  int w = glutGet(GLUT_WINDOW_WIDTH), h = glutGet(GLUT_WINDOW_HEIGHT);
  for (int y = 0; y < h; ++y) {
    for (int x = 1; x < w; ++x) {
      // Compares each pixel with the first one of its row. ASSERT ends the test at the first
      // difference, which avoids a message for every pixel of a figure.
      size_t a = (static_cast<size_t>(y) * w) * 3, b = (static_cast<size_t>(y) * w + x) * 3;
      ASSERT_TRUE(std::memcmp(&none[a], &none[b], 3) == 0) << "row " << y << ", x " << x;
    }
  }
  // Green below the middle, blue above.
  const unsigned char* low = &none[(static_cast<size_t>(h / 4) * w) * 3];
  const unsigned char* high = &none[(static_cast<size_t>(3 * h / 4) * w) * 3];
  EXPECT_GT(low[1], low[0]);
  EXPECT_GT(low[1], low[2]);
  EXPECT_GT(high[2], high[0]);
  EXPECT_GT(high[2], high[1]);
}

TEST_F(PanelsTest, ThePanelReshapeSetsTheViewportAndIdentityMatrices) {
  startGameAsCharacterScreen();
  glutSetWindow(playerOne().panels.character);
  glMatrixMode(GL_PROJECTION);
  // Both matrices are moved away from identity first; otherwise the checks below would pass even
  // if the reshape left them alone.
  glTranslatef(1, 2, 3);
  glMatrixMode(GL_MODELVIEW);
  glRotatef(30, 0, 1, 0);
  reshapePanel(120, 90);
  GLint viewport[4], mode = 0;
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  // OpenGL returns the viewport as x, y, width and height, so the size is in elements 2 and 3.
  EXPECT_EQ(viewport[2], 120);
  EXPECT_EQ(viewport[3], 90);
  // Setting the projection means switching the matrix mode, so the reshape has to switch back:
  // drawing code that follows would otherwise move its models with the wrong matrix.
  EXPECT_EQ(mode, GL_MODELVIEW);
  EXPECT_TRUE(isIdentity(currentMatrix(GL_PROJECTION_MATRIX)));
  EXPECT_TRUE(isIdentity(currentMatrix(GL_MODELVIEW_MATRIX)));
}

}  // namespace
