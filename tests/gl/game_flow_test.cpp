// Starting and ending games: the state they leave, the panels, the main window's textures and
// the records refilled at each start.
#include "app/game_flow.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <string>
#include <vector>

#include "app/catalogue.h"
#include "app/game_state.h"
#include "app/game_view.h"
#include "app/panels.h"
#include "app/texture.h"
#include "app/timers.h"
#include "models/draw.h"
#include "platform/paths.h"
#include "tests/gl/game_support.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/allocator_interface.h>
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
    gameState.score = 50;
    gameState.currentPiece = 7;
    gameState.totalScore = 30;
    int before = clockGame();
    startGameAsCharacterScreen();
    EXPECT_EQ(gameState.startLevel, c.startLevel);
    EXPECT_EQ(gameState.fallInterval, c.fallInterval);
    for (const ObjInstance& p : pieces) ASSERT_EQ(p.level, c.startLevel);
    EXPECT_EQ(gameState.screen, SCREEN_GAME);
    EXPECT_EQ(gameState.running, 1);
    EXPECT_EQ(gameState.playerMode, 1);
    EXPECT_EQ(gameState.currentPiece, 0);
    EXPECT_EQ(gameState.score, 0);
    EXPECT_EQ(gameState.timeLeft, gameState.gameTime);
    EXPECT_EQ(gameState.totalScore, 30);
    EXPECT_EQ(clockGame(), before + 1) << "one clock per game";
    leaveGame();
  }
}

TEST_F(GameFlowTest, EndGameAddsTheScoreOnceAndLeavesNoPanelAndIdentityMatrices) {
  startGameAsCharacterScreen();
  gameState.totalScore = 100;
  gameState.score = 70;
  endGame();
  EXPECT_EQ(gameState.totalScore, 170);
  EXPECT_EQ(gameState.running, -1);
  EXPECT_EQ(gameState.screen, SCREEN_END);
  EXPECT_EQ(gameState.scorePanel, 0);
  EXPECT_EQ(gameState.weatherPanel, 0);
  EXPECT_EQ(gameState.characterPanel, 0);
  EXPECT_EQ(glutGetWindow(), gameState.mainWindow);
  EXPECT_TRUE(isIdentity(currentMatrix(GL_PROJECTION_MATRIX)));
  EXPECT_TRUE(isIdentity(currentMatrix(GL_MODELVIEW_MATRIX)));
  pumpEvents();
  EXPECT_EQ(glutGet(GLUT_WINDOW_NUM_CHILDREN), 0);
  // Panels that are gone are never destroyed again.
  destroyPanels();
  EXPECT_EQ(gameState.totalScore, 170);
}

TEST_F(GameFlowTest, AfterEndingWithAPanelCurrentTheMainWindowIsCurrent) {
  for (int GameState::*panel :
       {&GameState::scorePanel, &GameState::weatherPanel, &GameState::characterPanel}) {
    startGameAsCharacterScreen();
    glutSetWindow(gameState.*panel);
    endGame();
    EXPECT_EQ(glutGetWindow(), gameState.mainWindow);
    // freeglut stops the program when a redisplay is posted with no current window.
    glutPostRedisplay();
    pumpEvents(2);
  }
}

TEST_F(GameFlowTest, AGameEndedByItsFrameAddsItsScoreOnce) {
  startGameAsCharacterScreen();
  gameState.score = 40;
  gameState.timeLeft = 0;
  drawGameView();
  EXPECT_EQ(gameState.screen, SCREEN_END);
  EXPECT_EQ(gameState.totalScore, 40);
  pumpEvents();
  EXPECT_EQ(gameState.totalScore, 40);
}

TEST_F(GameFlowTest, TheFullScreenLayoutReplacesOnlyTheWeatherAndCharacterPanels) {
  startGameAsCharacterScreen();
  int score = gameState.scorePanel;
  gameState.screenWidth = 1024;
  glutSetWindow(gameState.mainWindow);
  fullScreenPanels();
  pumpEvents();
  EXPECT_EQ(gameState.scorePanel, score);
  glutSetWindow(gameState.mainWindow);
  EXPECT_EQ(glutGet(GLUT_WINDOW_NUM_CHILDREN), 3);
  EXPECT_EQ(windowBox(gameState.weatherPanel), (WindowBox{824, 0, 200, 100}));
  EXPECT_EQ(windowBox(gameState.characterPanel), (WindowBox{824, 100, 200, 200}));
}

// The catalogue's tile bitmap, loaded by the test in the current context.
unsigned int loadTileTexture() {
  std::string path;
  EXPECT_TRUE(mapCatalogPath("data.dir\\1x1tile.bmp", path));
  return loadTexture(path.c_str());
}

// One frame of the game view, twice so that the state a frame leaves is in place; then the
// main window's pixels.
std::vector<unsigned char> gameViewPixels() {
  glutSetWindow(gameState.mainWindow);
  drawGameView();
  drawGameView();
  return readRegion(0, 0, gameState.windowWidth, gameState.windowHeight);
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

// A character drawn in the main window as the character screen places it.
std::vector<unsigned char> mainWindowCharacter(int c) {
  glutSetWindow(gameState.mainWindow);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_TEXTURE_2D);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glTranslatef(0.0f, 0.1f, 0.0f);
  glScalef(0.1f, 0.1f, 0.1f);
  drawInstance(characterInstances[c]);
  std::vector<unsigned char> pixels = readRegion(0, 0, gameState.windowWidth, gameState.windowHeight);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  return pixels;
}

std::vector<std::vector<unsigned char>> allMainWindowCharacters() {
  std::vector<std::vector<unsigned char>> all;
  for (int c = 0; c < CHARACTER_COUNT; ++c) all.push_back(mainWindowCharacter(c));
  return all;
}

TEST_F(GameFlowTest, TheMainWindowsCharactersKeepTheirTexturesBeforeDuringAndAfterGames) {
  std::vector<std::vector<unsigned char>> before = allMainWindowCharacters();
  for (int game = 0; game < 2; ++game) {
    startGameAsCharacterScreen();
    EXPECT_TRUE(allMainWindowCharacters() == before) << "during game " << game;
    endGame();
    EXPECT_TRUE(allMainWindowCharacters() == before) << "after game " << game;
  }
  // The pictures show the textures: the monk drawn with the tile texture looks different.
  unsigned int saved = characterInstances[0].material->tex_id;
  characterInstances[0].material->tex_id = tileInstance.material->tex_id;
  EXPECT_FALSE(mainWindowCharacter(0) == before[0]);
  characterInstances[0].material->tex_id = saved;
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
  // The panel's eight characters, as much as one reload holds.
  auto geometryBytes = [] {
    size_t bytes = 0;
    for (const CharacterModel& m : panelCharacterModels) {
      const ObjData& g = m.geometry;
      bytes += (g.num_vert * 3 + g.num_normal * 3 + g.num_tex * 2) * sizeof(float);
      bytes += g.num_face * 4 * 3 * sizeof(int);
    }
    return bytes;
  };
  for (int game = 0; game < 3; ++game) {
    startGameAsCharacterScreen();
    endGame();
  }
  size_t reload = geometryBytes();
  ASSERT_GT(reload, 0u);
  size_t before = heapInUse();
  for (int game = 0; game < 10; ++game) {
    startGameAsCharacterScreen();
    endGame();
  }
  size_t after = heapInUse();
  EXPECT_LT(after, before + reload) << "ten game starts kept " << (after - before) << " bytes";
}

}  // namespace
