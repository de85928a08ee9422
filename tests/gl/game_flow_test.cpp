// Starting and ending games: the state they leave, the panels, the main window's textures and
// the records refilled at each start.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/one_player_run.h"
#include "app/panel_layout.h"
#include "app/panels.h"
#include "app/play_screen.h"
#include "app/shell.h"
#include "app/timers.h"
#include "platform/paths.h"
#include "render/catalogue_gl.h"
#include "render/draw.h"
#include "render/texture.h"
#include "tests/gl/game_support.h"
#include "tests/support/capture.h"

#if defined(__SANITIZE_ADDRESS__)
// From the AddressSanitizer runtime, which replaces malloc and so mallinfo's figures.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

class GameFlowTest : public testing::Test {
 protected:
  void SetUp() override { resetForGame(); }
  void TearDown() override {
    leaveGame();
    resetMainWindow();
  }
};

TEST_F(GameFlowTest, StartGameSetsUpAGameByTheDifficulty) {
  struct Case {
    int difficulty, startLevel, fallInterval;
  };
  for (const Case& c : {Case{1, 19, 2000}, Case{3, 14, 1000}, Case{5, 10, 500}}) {
    resetForGame();
    gameState.difficulty = c.difficulty;
    playerOne().board.score = 50;
    playerOne().board.currentPiece = 7;
    gameState.totalScore = 30;
    int before = playGameNumber();
    startGameAsCharacterScreen();
    EXPECT_EQ(playerOne().board.startLevel, c.startLevel);
    EXPECT_EQ(playerOne().board.fallInterval, c.fallInterval);
    for (const ObjInstance& p : playerOne().board.pieces) ASSERT_EQ(p.level, c.startLevel);
    EXPECT_EQ(gameState.screen, SCREEN_PLAY);
    EXPECT_EQ(gameState.match.running, 1);
    EXPECT_EQ(gameState.playerMode, 1);
    EXPECT_EQ(playerOne().board.currentPiece, 0);
    EXPECT_EQ(playerOne().board.score, 0);
    EXPECT_EQ(gameState.match.timeLeft, gameState.gameTime);
    EXPECT_EQ(gameState.totalScore, 30);
    EXPECT_EQ(playGameNumber(), before + 1) << "one clock per game";
    leaveGame();
  }
}

TEST_F(GameFlowTest, EndGameAddsTheScoreOnceAndLeavesNoPanelAndIdentityMatrices) {
  startGameAsCharacterScreen();
  gameState.totalScore = 100;
  playerOne().board.score = 70;
  endGame();
  EXPECT_EQ(gameState.totalScore, 170);
  EXPECT_EQ(gameState.match.running, -1);
  EXPECT_EQ(gameState.screen, SCREEN_PLAY_END);
  EXPECT_EQ(playerOne().panels.score, 0);
  EXPECT_EQ(playerOne().panels.weather, 0);
  EXPECT_EQ(playerOne().panels.character, 0);
  EXPECT_EQ(glutGetWindow(), gameState.mainWindow);
  EXPECT_TRUE(isIdentity(currentMatrix(GL_PROJECTION_MATRIX)));
  EXPECT_TRUE(isIdentity(currentMatrix(GL_MODELVIEW_MATRIX)));
  pumpEvents();
  EXPECT_EQ(glutGet(GLUT_WINDOW_NUM_CHILDREN), 0);
  // Panels that are gone are never destroyed again.
  retirePanels();
  EXPECT_EQ(gameState.totalScore, 170);
}

TEST_F(GameFlowTest, AGameStartedInATinyWindowGetsPanelsOfAtLeastOnePixel) {
  // W/4 or H/8 of 0 would be refused by X, which ends the program.
  for (int size : {0, 1, 3, 7}) {
    reshapeMain(size, size);
    startGameAsCharacterScreen();
    for (int id :
         {playerOne().panels.score, playerOne().panels.weather, playerOne().panels.character}) {
      glutSetWindow(id);
      EXPECT_GE(glutGet(GLUT_WINDOW_WIDTH), 1) << "window " << size;
      EXPECT_GE(glutGet(GLUT_WINDOW_HEIGHT), 1) << "window " << size;
    }
    glutSetWindow(gameState.mainWindow);
    pumpEvents(2);
    leaveGame();
  }
}

TEST_F(GameFlowTest, AfterEndingWithAPanelCurrentTheMainWindowIsCurrent) {
  for (int PanelIds::*panel : {&PanelIds::score, &PanelIds::weather, &PanelIds::character}) {
    startGameAsCharacterScreen();
    glutSetWindow(playerOne().panels.*panel);
    endGame();
    EXPECT_EQ(glutGetWindow(), gameState.mainWindow);
    // freeglut stops the program when a redisplay is posted with no current window.
    glutPostRedisplay();
    pumpEvents(2);
  }
}

// freeglut's menu, once its callback returns, makes current again the window that was current
// before the click, which can be a panel the callback has just ended with the game.
TEST_F(GameFlowTest, APanelMadeCurrentAgainAfterTheEndLeavesTheMainWindowCurrent) {
  for (int PanelIds::*panel : {&PanelIds::score, &PanelIds::weather, &PanelIds::character}) {
    startGameAsCharacterScreen();
    int id = playerOne().panels.*panel;
    endGame();
    glutSetWindow(id);
    pumpEvents(2);
    EXPECT_EQ(glutGetWindow(), gameState.mainWindow);
    glutSetWindow(gameState.mainWindow);
    EXPECT_EQ(glutGet(GLUT_WINDOW_NUM_CHILDREN), 0);
  }
}

TEST_F(GameFlowTest, AGameEndedByItsClockAddsItsScoreOnce) {
  startGameAsCharacterScreen();
  playerOne().board.score = 40;
  gameState.match.timeLeft = 1;
  beginCapture();
  clockTick(playGameNumber());
  EXPECT_EQ(endCapture(), "time up\ntime up\n");
  EXPECT_EQ(gameState.screen, SCREEN_PLAY_END);
  EXPECT_EQ(gameState.totalScore, 40);
  // The frames that follow and the timers still pending end nothing again.
  glutSetWindow(gameState.mainWindow);
  drawCurrentScreen();
  pumpEvents();
  clockTick(playGameNumber());
  EXPECT_EQ(gameState.totalScore, 40);
}

TEST_F(GameFlowTest, TheFullScreenLayoutReplacesOnlyTheWeatherAndCharacterPanels) {
  startGameAsCharacterScreen();
  int score = playerOne().panels.score;
  gameState.screenWidth = 1024;
  glutSetWindow(gameState.mainWindow);
  createPanels(PANELS_ONE_FULL_SCREEN);
  pumpEvents();
  EXPECT_EQ(playerOne().panels.score, score);
  glutSetWindow(gameState.mainWindow);
  EXPECT_EQ(glutGet(GLUT_WINDOW_NUM_CHILDREN), 3);
  EXPECT_EQ(windowBox(playerOne().panels.weather), (WindowBox{824, 0, 200, 100}));
  EXPECT_EQ(windowBox(playerOne().panels.character), (WindowBox{824, 100, 200, 200}));
}

// The catalogue's tile bitmap, loaded by the test in the current context.
unsigned int loadTileTexture() {
  std::string path;
  EXPECT_TRUE(mapCatalogPath("data.dir\\1x1tile.bmp", path));
  return loadTexture(path.c_str());
}

// One frame of the game view, twice so that the state a frame leaves is in place; then the
// main window's pixels below the panels.
std::vector<unsigned char> gameViewPixels() {
  glutSetWindow(gameState.mainWindow);
  drawPlayScreen();
  drawPlayScreen();
  return readBelowPanels();
}

// The game view with the tiles' own texture names, with a tile texture the test loads in the
// main window's context now, and with the stone texture in their place.
void expectTilesShowTheTileTexture() {
  std::vector<unsigned char> own = gameViewPixels();
  unsigned int one = tileInstance.material->tex_id, two = tileTwoInstance.material->tex_id;
  unsigned int fresh = loadTileTexture();
  tileInstance.material->tex_id = tileTwoInstance.material->tex_id = fresh;
  std::vector<unsigned char> reference = gameViewPixels();
  tileInstance.material->tex_id = tileTwoInstance.material->tex_id =
      shapeModels[SHAPE_CUBE].material.tex_id;
  std::vector<unsigned char> stone = gameViewPixels();
  tileInstance.material->tex_id = one;
  tileTwoInstance.material->tex_id = two;
  glDeleteTextures(1, &fresh);
  EXPECT_TRUE(own == reference) << "the tiles do not show the tile texture";
  EXPECT_FALSE(own == stone) << "the view does not depend on the tiles' texture";
}

TEST_F(GameFlowTest, TheTilesShowTheTileTextureInEveryGame) {
  for (int game = 0; game < 3; ++game) {
    SCOPED_TRACE("game " + std::to_string(game));
    startGameAsCharacterScreen();
    expectTilesShowTheTileTexture();
    endGame();
  }
}

// A character drawn in the main window at the middle of the screen.
std::vector<unsigned char> mainWindowCharacter(int c) {
  glutSetWindow(gameState.mainWindow);
  pushWindowMatrices();
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_TEXTURE_2D);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glTranslatef(0.0f, 0.1f, 0.0f);
  glScalef(0.1f, 0.1f, 0.1f);
  drawInstance(characterInstances[c]);
  // The middle quarters, between the panels of a game.
  int w = gameState.windowWidth;
  std::vector<unsigned char> pixels = readRegion(w / 4, 0, w / 2, gameState.windowHeight);
  popWindowMatrices();
  return pixels;
}

// The bitmap of each character in the catalogue.
const char* const characterBitmaps[] = {"data.dir\\Monk\\monk_win.bmp",
                                        "data.dir\\ranger\\Ranger4.bmp",
                                        "data.dir\\sprite\\Sprite6.bmp",
                                        "data.dir\\wizard\\Wizard4.bmp",
                                        "data.dir\\WhiteKnight\\whiteknight2.bmp",
                                        "data.dir\\BlackKnight\\bknight.bmp",
                                        "data.dir\\Queen\\princesstext.bmp",
                                        "data.dir\\King\\king.bmp"};

// Each character as the main window draws it with its own texture name, against a texture the
// test loads from its bitmap in the main window's context now, and against the tile texture.
void expectMainWindowCharactersShowTheirTextures() {
  for (int c = 0; c < CHARACTER_COUNT; ++c) {
    SCOPED_TRACE(characterBitmaps[c]);
    ObjMatData& material = *characterInstances[c].material;
    std::vector<unsigned char> own = mainWindowCharacter(c);
    unsigned int saved = material.tex_id;
    std::string path;
    ASSERT_TRUE(mapCatalogPath(characterBitmaps[c], path));
    glutSetWindow(gameState.mainWindow);
    material.tex_id = loadTexture(path.c_str());
    std::vector<unsigned char> reference = mainWindowCharacter(c);
    glDeleteTextures(1, &material.tex_id);
    material.tex_id = tileInstance.material->tex_id;
    std::vector<unsigned char> tiled = mainWindowCharacter(c);
    material.tex_id = saved;
    EXPECT_TRUE(own == reference) << "not drawn with its own texture";
    EXPECT_FALSE(own == tiled) << "the picture does not depend on the texture";
  }
}

TEST_F(GameFlowTest, TheMainWindowsCharactersKeepTheirTexturesBeforeDuringAndAfterGames) {
  {
    SCOPED_TRACE("before any game");
    expectMainWindowCharactersShowTheirTextures();
  }
  for (int game = 0; game < 2; ++game) {
    startGameAsCharacterScreen();
    {
      SCOPED_TRACE("during game " + std::to_string(game));
      expectMainWindowCharactersShowTheirTextures();
    }
    endGame();
    SCOPED_TRACE("after game " + std::to_string(game));
    expectMainWindowCharactersShowTheirTextures();
  }
}

TEST_F(GameFlowTest, EachGameStartShowsTheCharactersUnturnedAgain) {
  turnInstanceY(characterInstances[3], 40.0f);
  startGameAsCharacterScreen();
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(characterInstances[3].transform.m[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
}

size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

TEST_F(GameFlowTest, GameStartsReleaseWhatTheRefilledRecordsHeld) {
  // The eight characters' geometry: as much as a reload of them for the panel would hold.
  auto geometryBytes = [] {
    size_t bytes = 0;
    for (const CharacterModel& m : characterModels) {
      const ObjData& g = m.geometry;
      bytes += (g.num_vert * 3 + g.num_normal * 3 + g.num_tex * 2) * sizeof(float);
      bytes += g.num_face * 4 * 3 * sizeof(int);
    }
    return bytes;
  };
  // The heap in use after each game, once the panels' windows are gone. GL and X hold a
  // buffer of about a megabyte now and then, so each phase counts its lowest figure.
  auto lowestOver = [](int games) {
    size_t lowest = SIZE_MAX;
    for (int game = 0; game < games; ++game) {
      startGameAsCharacterScreen();
      endGame();
      pumpEvents(2);
      // A frame after the panels are gone, as the frame timer brings one: GLX lets go of a
      // destroyed window's buffers when a context is next made current.
      idleMain();
      pumpEvents(2);
      lowest = std::min(lowest, heapInUse());
    }
    return lowest;
  };
  lowestOver(3);
  size_t reload = geometryBytes();
  ASSERT_GT(reload, 0u);
  size_t before = lowestOver(4);
  lowestOver(6);
  size_t after = lowestOver(4);
  EXPECT_LT(after, before + reload) << "ten game starts kept " << (after - before) << " bytes";
}

TEST_F(GameFlowTest, NewGameResetsTheGameAndLeavesTheRestAlone) {
  gameState.gameTime = 120;
  playerOne().board.score = 70;
  gameState.match.timeLeft = 3;
  gameState.match.weather = WEATHER_WINDY;
  playerOne().board.currentPiece = 40;
  playerOne().board.topLevel = 6;
  playerOne().board.topPiece = 33;
  std::strcpy(gameState.typedInitials, "XYZ");
  gameState.screen = SCREEN_PLAY;
  gameState.match.running = -1;
  playerOne().board.startLevel = 17;
  playerOne().camera.turn = 30;
  playerOne().camera.turnSteps = 3;
  gameState.round = 2;
  gameState.targetScore = 300;
  gameState.totalScore = 450;
  playerOne().panels.score = 4;
  gridCell(playerOne().board.grid, 2, 5, 1) = 1;

  newGame();

  EXPECT_EQ(playerOne().board.score, 0);
  EXPECT_EQ(gameState.match.timeLeft, 120);
  EXPECT_EQ(gameState.match.weather, WEATHER_SUNNY);
  EXPECT_EQ(playerOne().board.currentPiece, 0);
  EXPECT_EQ(playerOne().board.topLevel, 0);
  EXPECT_EQ(playerOne().board.topPiece, 0);
  EXPECT_STREQ(gameState.typedInitials, "XYZ");  // the entry screen starts them afresh
  // The grid holds the first piece alone, marked at its start cell as every step leaves it.
  Grid firstPiece;
  markShape(firstPiece, playerOne().board.pieces[0], 1, nullptr);
  for (int i = 0; i < GRID_CELLS; ++i)
    ASSERT_EQ(playerOne().board.grid.cells[i], firstPiece.cells[i]) << i;

  EXPECT_EQ(gameState.screen, SCREEN_PLAY);
  EXPECT_EQ(gameState.match.running, -1);
  EXPECT_EQ(playerOne().board.startLevel, 17);
  EXPECT_EQ(playerOne().camera.turn, 30);
  EXPECT_EQ(playerOne().camera.turnSteps, 3);
  EXPECT_EQ(gameState.round, 2);
  EXPECT_EQ(gameState.targetScore, 300);
  EXPECT_EQ(gameState.totalScore, 450);
  EXPECT_EQ(playerOne().panels.score, 4);
  EXPECT_EQ(playerOne().board.pieces[0].level, 17);
  playerOne().panels.score = 0;  // names no window of this test's: nothing to destroy
}

}  // namespace
