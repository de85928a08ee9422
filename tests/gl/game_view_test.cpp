// The game view: it never ends the game, fog, and what is drawn of the pieces, the guide and the
// board.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/board_view.h"
#include "app/game_state.h"
#include "app/one_player_run.h"
#include "app/play_screen.h"
#include "app/timers.h"
#include "board/grid.h"
#include "models/catalogue.h"
#include "render/catalogue_gl.h"
#include "tests/gl/game_support.h"
#include "tests/support/capture.h"

namespace {

class GameViewTest : public testing::Test {
 protected:
  void SetUp() override {
    resetForGame();
    startGameAsCharacterScreen();
  }
  void TearDown() override {
    leaveGame();
    resetMainWindow();
  }
};

// The frame only draws: with an end condition holding it prints nothing and the game goes on;
// the next step of the rules (here the clock's tick) ends it with the first condition's line.
TEST_F(GameViewTest, TheFirstEndCheckThatHoldsEndsTheGameAtTheNextStepNotTheFrame) {
  struct Case {
    bool allUsed, topRows, entryBlocked;
    int timeLeft;  // before the tick
    const char* line;
  };
  const Case cases[] = {
      {true, true, true, 100, "\n*********at MAXOBJECTS*********\n"},
      {true, false, false, 100, "\n*********at MAXOBJECTS*********\n"},
      {false, true, true, 100, "\nTop 2 rows met\n"},
      {false, false, true, 100, "\nNo room for the next piece\n"},
      {false, false, false, 1, "time up\ntime up\n"},
      {false, false, false, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    resetForGame();
    startGameAsCharacterScreen();
    playerOne().board.currentPiece = c.allUsed ? MAXOBJECTS : 0;
    if (c.topRows) {
      gridCell(playerOne().board.grid, 0, 8, 5) = 1;
      gridCell(playerOne().board.grid, 0, 9, 5) = 1;
    }
    playerOne().board.entryBlocked = c.entryBlocked ? 1 : -1;
    gameState.match.timeLeft = c.timeLeft;
    playerOne().board.score = 30;
    gameState.match.weather = WEATHER_FOGGY;
    const Board before = playerOne().board;
    beginCapture();
    glutSetWindow(gameState.mainWindow);
    drawPlayScreen();
    EXPECT_EQ(endCapture(), "");
    EXPECT_EQ(gameState.screen, SCREEN_PLAY);
    EXPECT_EQ(std::memcmp(before.grid.cells, playerOne().board.grid.cells, GRID_CELLS), 0)
        << "the frame left the grid as it was";
    beginCapture();
    clockTick(playGameNumber());
    EXPECT_EQ(endCapture(), c.line);
    bool ends = *c.line != '\0';
    EXPECT_EQ(gameState.screen, ends ? SCREEN_PLAY_END : SCREEN_PLAY);
    EXPECT_EQ(gameState.totalScore, ends ? 30 : 0);
    if (ends) {
      EXPECT_EQ(playerOne().panels.score, 0);
    }
    leaveGame();
  }
}

// A piece that comes down into the top rows ends the game at the fall tick that brings it
// there, while it still falls: its landing never comes and scores nothing.
TEST_F(GameViewTest, APieceFallingIntoTheTopRowsEndsTheGameAtItsFallTick) {
  ObjInstance& p = playerOne().board.pieces[0];
  markShape(playerOne().board.grid, p, 0, nullptr);
  p.level = 10;
  gridCell(playerOne().board.grid, p.gridX, 8, p.gridZ) = 1;
  gameState.match.weather = WEATHER_SUNNY;
  beginCapture();
  fallTickStep(PLAYER_ONE);
  EXPECT_EQ(endCapture(), "\nTop 2 rows met\n");
  EXPECT_EQ(p.level, 9);
  EXPECT_EQ(playerOne().board.currentPiece, 0) << "still falling";
  EXPECT_EQ(gameState.totalScore, 0);
  EXPECT_EQ(gameState.screen, SCREEN_PLAY_END);
}

TEST_F(GameViewTest, FogFollowsTheWeather) {
  int w = gameState.windowWidth, h = gameState.windowHeight;
  for (int weather = 0; weather <= 5; ++weather) {
    SCOPED_TRACE("weather " + std::to_string(weather));
    gameState.match.weather = static_cast<Weather>(weather);
    glutSetWindow(gameState.mainWindow);
    drawPlayScreen();
    float clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    // The top of the view between the panels.
    std::array<int, 3> corner = readPixel(w / 2, h - 3);
    if (weather == WEATHER_FOGGY) {
      EXPECT_TRUE(glIsEnabled(GL_FOG));
      GLint mode = 0;
      glGetIntegerv(GL_FOG_MODE, &mode);
      EXPECT_EQ(mode, GL_EXP);
      float density = 0, colour[4];
      glGetFloatv(GL_FOG_DENSITY, &density);
      glGetFloatv(GL_FOG_COLOR, colour);
      EXPECT_FLOAT_EQ(density, 0.2f);
      for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(colour[i], FOG_COLOUR[i]);
      for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(clear[i], FOG_COLOUR[i]);
      EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
      // Far away everything fades into the fog colour.
      EXPECT_EQ(countPixels(w / 2 - 10, h - 20, w / 2 + 10, h, {77, 77, 230}, 4), 400);
    } else {
      EXPECT_FALSE(glIsEnabled(GL_FOG));
      for (int i = 0; i < 4; ++i) EXPECT_EQ(clear[i], 0.0f);
      EXPECT_GT(corner[2], corner[0] + 20) << "a blue wall far away";
      EXPECT_LT(corner[2], 200);
    }
  }
}

TEST_F(GameViewTest, TheFloorIsGreenAndTheWallsBlue) {
  glutSetWindow(gameState.mainWindow);
  drawPlayScreen();
  int w = gameState.windowWidth, h = gameState.windowHeight;
  // Beside the tiles, away from the highlight that the last model's specular leaves on the
  // floor near the viewer.
  std::array<int, 3> floor = readPixel(50, 280);
  std::array<int, 3> wall = readPixel(w / 2, h - 5);
  EXPECT_GT(floor[1], floor[0] + 20);
  EXPECT_GT(floor[1], floor[2] + 20);
  EXPECT_GT(wall[2], wall[0] + 20);
  EXPECT_GT(wall[2], wall[1] + 20);
}

// A new game's lighting turns texturing on with whatever texture an earlier screen bound last:
// the game's first frame is the same whichever that was. Each first frame follows a frame of
// the same board, so both start from the same material.
TEST_F(GameViewTest, TheFirstFrameOfAGameIgnoresTheTextureLeftBound) {
  glutSetWindow(gameState.mainWindow);
  int w = gameState.windowWidth, h = gameState.windowHeight;
  auto firstFrameWith = [&](GLuint texture) {
    drawPlayScreen();
    setupLighting();
    glBindTexture(GL_TEXTURE_2D, texture);
    drawPlayScreen();
    return readRegion(0, 0, w, h);
  };
  GLuint character = characterModels[4].material.tex_id;
  ASSERT_NE(character, 0u);
  EXPECT_EQ(firstFrameWith(0), firstFrameWith(character));
}

// What one frame sends through the pipeline, from GL's feedback mode.
struct FrameCounts {
  int polygons = 0, lines = 0;
  int turnedAway = 0;  // polygons inside the window wound clockwise on screen: back faces
};
FrameCounts countFrame() {
  static std::vector<GLfloat> buffer(1 << 24);
  glutSetWindow(gameState.mainWindow);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
  glRenderMode(GL_FEEDBACK);
  drawPlayScreen();
  GLint n = glRenderMode(GL_RENDER);
  EXPECT_GT(n, 0) << "feedback buffer overflow";
  FrameCounts counts;
  for (GLint i = 0; i < n;) {
    GLint token = static_cast<GLint>(buffer[i++]);
    if (token == GL_POLYGON_TOKEN) {
      ++counts.polygons;
      const int corners = static_cast<int>(buffer[i++]);
      double area = 0.0;
      for (int c = 0; c < corners; ++c) {
        const GLfloat* a = &buffer[i + 3 * c];
        const GLfloat* b = &buffer[i + 3 * ((c + 1) % corners)];
        area += a[0] * b[1] - b[0] * a[1];
      }
      // The floor and the walls reach past the window and come back clipped at its edges.
      bool atEdge = false;
      for (int c = 0; c < corners; ++c) {
        const GLfloat x = buffer[i + 3 * c], y = buffer[i + 3 * c + 1];
        atEdge = atEdge || x < 0.5f || y < 0.5f || x > gameState.windowWidth - 0.5f ||
                 y > gameState.windowHeight - 0.5f;
      }
      if (area < 0.0 && !atEdge) ++counts.turnedAway;
      i += corners * 3;
    } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
      ++counts.lines;
      i += 6;
    } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN ||
               token == GL_DRAW_PIXEL_TOKEN || token == GL_COPY_PIXEL_TOKEN) {
      i += 3;
    } else if (token == GL_PASS_THROUGH_TOKEN) {
      i += 1;
    } else {
      ADD_FAILURE() << "unknown feedback token " << token;
      break;
    }
  }
  return counts;
}

// The tiles and the pieces are closed solids: only their faces turned to the camera reach the
// rasteriser, from every side the camera can look.
TEST_F(GameViewTest, NoBackFaceOfATileOrAPieceIsDrawn) {
  landSixPiecesAcross(playerOne().board);
  for (int turn : {0, 90, 200}) {
    playerOne().camera.turn = turn;
    FrameCounts counts = countFrame();
    EXPECT_GT(counts.polygons, 36 * 3) << "turn " << turn;
    EXPECT_EQ(counts.turnedAway, 0) << "turn " << turn;
  }
}

TEST_F(GameViewTest, TheDropGuideDrawsACopyAtEveryLevelDownToTheFloor) {
  playerOne().camera.zoom = -20;
  ObjInstance& p = playerOne().board.pieces[0];
  int top = p.level;  // the start level, 14
  ASSERT_EQ(top, 14);
  int without = countFrame().lines;
  gameState.showGuidelines = 1;
  int fromTop = countFrame().lines - without;
  // Three levels lower: the piece's model moves with it.
  for (int k = 0; k < 3; ++k) {
    translateInstance(p, 0.0f, -4.0f, 0.0f);
    --p.level;
  }
  int lower = countFrame().lines - without;
  ASSERT_GT(lower, 0);
  EXPECT_EQ(fromTop % 15, 0);
  EXPECT_EQ(fromTop / 15, lower / 12) << "15 copies from level 14, 12 from level 11";
  EXPECT_EQ(lower % 12, 0);
  playerOne().board.currentPiece = MAXOBJECTS - 1;
  playerOne().board.pieces[MAXOBJECTS - 1].level = 0;
  int floorCopies = countFrame().lines - without;
  EXPECT_GT(floorCopies, 0);
}

TEST_F(GameViewTest, TheBoundariesAreAWireLatticeOf18Boxes) {
  int without = countFrame().lines;
  gameState.showBoundaries = 1;
  int with = countFrame().lines - without;
  // 18 boxes of six faces with four edges each, all in view; the first box of the outline is
  // flat but still sends its edges.
  EXPECT_EQ(with, 18 * 6 * 4);
}

TEST_F(GameViewTest, OnlyPiecesInPlayUpToTheActiveOneAreDrawn) {
  playerOne().camera.zoom = -20;  // the start cell in view
  playerOne().board.currentPiece = 1;
  int both = countFrame().polygons;
  for (int k = 2; k < MAXOBJECTS; ++k) playerOne().board.pieces[k].active = -1;
  EXPECT_EQ(countFrame().polygons, both) << "pieces after the active one are drawn";
  playerOne().board.pieces[0].active = -1;
  int knockedOut = countFrame().polygons;
  EXPECT_LT(knockedOut, both);
  playerOne().board.pieces[1].active = -1;
  EXPECT_LT(countFrame().polygons, knockedOut);
}

// Paused, the game shows its picture as it stands with "Paused" on a box at the bottom centre,
// and nothing else changes; resumed, the label is gone.
TEST_F(GameViewTest, APausedGameShowsItsPictureAndThePausedLabel) {
  drawPlayScreen();
  drawPlayScreen();
  const std::vector<unsigned char> running = readBelowPanels();
  gameState.match.running = -1;
  drawPlayScreen();
  const std::vector<unsigned char> paused = readBelowPanels();
  EXPECT_EQ(gameState.screen, SCREEN_PLAY);
  // The label's box: its text is under 100 pixels wide, its baseline 48 above the bottom.
  const int width = gameState.windowWidth;
  int yellow = 0, outside = 0;
  for (size_t i = 0; i + 2 < paused.size(); i += 3) {
    int pixel = static_cast<int>(i / 3), x = pixel % width, y = pixel / width;
    bool differs = paused[i] != running[i] || paused[i + 1] != running[i + 1] ||
                   paused[i + 2] != running[i + 2];
    bool inBox = std::abs(x - width / 2) < 70 && y >= 30 && y < 85;
    if (differs && !inBox) ++outside;
    if (inBox && paused[i] == 255 && paused[i + 1] == 255 && paused[i + 2] == 0) ++yellow;
  }
  EXPECT_EQ(outside, 0) << "pixels changed outside the label";
  EXPECT_GT(yellow, 100) << "no yellow \"Paused\" at the bottom centre";
  gameState.match.running = 1;
  drawPlayScreen();
  EXPECT_TRUE(readBelowPanels() == running) << "resumed, the label stays";
}

}  // namespace
