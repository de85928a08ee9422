// The next piece on the score panels: "8" on the options screen through the real key dispatch
// turns it on, and then each board's score panel shows the shape of the piece after its active
// one, in that piece's colour (one player; each board's own in a match; both boards against
// the computer); off, no panel draws a shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "app/game_state.h"
#include "app/match_screens.h"
#include "app/menu_screens.h"
#include "app/panel_layout.h"
#include "app/shell.h"
#include "board/falling.h"
#include "board/footprints.h"
#include "render/draw.h"
#include "tests/gl/game_support.h"
#include "tests/gl/gl_support.h"
#include "tests/gl/screen_check.h"

namespace {

void press(unsigned char key) {
  glutSetWindow(gameState.mainWindow);
  dispatchKeys(key, 0, 0);
}

// A panel's picture as its display callback draws it.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  std::array<int, 3> at(int x, int y) const {
    size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

Picture drawPanel(int panel) {
  glutSetWindow(panel);
  Picture p;
  p.width = glutGet(GLUT_WINDOW_WIDTH);
  p.height = glutGet(GLUT_WINDOW_HEIGHT);
  displayPanel();
  p.rgb = readRegion(0, 0, p.width, p.height);
  glutSetWindow(gameState.mainWindow);
  return p;
}

bool near(std::array<int, 3> a, std::array<int, 3> b) {
  constexpr int TOLERANCE = 3;
  for (int c = 0; c < 3; ++c)
    if (std::abs(a[c] - b[c]) > TOLERANCE) return false;
  return true;
}

std::array<int, 3> bytesOf(const float* colour) {
  std::array<int, 3> b{};
  for (int c = 0; c < 3; ++c) b[c] = static_cast<int>(colour[c] * 255.0f + 0.5f);
  return b;
}

// Pixels that are neither the black background nor the yellow of the panel's texts.
int shapePixels(const Picture& p) {
  int n = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (!isBlack(p.at(x, y)) && !isYellow(p.at(x, y))) ++n;
  return n;
}

// The panel shows `piece`'s footprint in its colour and nothing else besides its texts: every
// shape pixel has the piece's colour, and over their bounding box, split into the footprint's
// columns and rows, a cell's middle is coloured exactly where the footprint has a cell (further
// into the board, higher on the panel).
void expectShowsShape(const Picture& p, const ObjInstance& piece) {
  const std::array<int, 3> colour = bytesOf(plainPieceColour(piece.kind));
  const CellList& cells = FOOTPRINTS[footprintFor(piece.kind, piece.orientation)].cells;
  int left = p.width, right = -1, bottom = p.height, top = -1, coloured = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      if (!near(p.at(x, y), colour)) continue;
      ++coloured;
      left = std::min(left, x);
      right = std::max(right, x);
      bottom = std::min(bottom, y);
      top = std::max(top, y);
    }
  EXPECT_EQ(shapePixels(p), coloured) << "pixels in another colour than the next piece's";
  ASSERT_GT(coloured, 0) << "no shape in the next piece's colour";
  int lowX = 0, highX = 0, lowZ = 0, highZ = 0;
  for (int i = 0; i < cells.count; ++i) {
    lowX = std::min(lowX, cells.cells[i].dx);
    highX = std::max(highX, cells.cells[i].dx);
    lowZ = std::min(lowZ, cells.cells[i].dz);
    highZ = std::max(highZ, cells.cells[i].dz);
  }
  const int columns = highX - lowX + 1, rows = highZ - lowZ + 1;
  const float cellWidth = (right - left + 1.0f) / columns;
  const float cellHeight = (top - bottom + 1.0f) / rows;
  EXPECT_NEAR(cellWidth, cellHeight, 1.0f) << "square cells";
  EXPECT_GE(cellWidth, 4.0f) << "cells large enough to see";
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      bool inFootprint = false;
      for (int i = 0; i < cells.count; ++i)
        inFootprint =
            inFootprint || (cells.cells[i].dx == lowX + column && cells.cells[i].dz == lowZ + row);
      int x = left + static_cast<int>((column + 0.5f) * cellWidth);
      int y = top - static_cast<int>((row + 0.5f) * cellHeight);
      EXPECT_EQ(near(p.at(x, y), colour), inFootprint) << "cell " << column << ", " << row;
    }
}

Board& boardOf(int who) { return gameState.players[who].board; }
const ObjInstance& activeOf(int who) { return boardOf(who).pieces[boardOf(who).currentPiece]; }
const ObjInstance& nextOf(int who) { return boardOf(who).pieces[boardOf(who).currentPiece + 1]; }

// Lands the board's pieces until its next piece differs in shape from its active one and from
// the next pieces of the boards before it, so that a panel showing the wrong one is told apart.
void landUntilTheNextPieceStandsOut(int who) {
  constexpr int MOST_LANDINGS = 20;
  auto standsOut = [who] {
    if (nextOf(who).kind == activeOf(who).kind) return false;
    for (int other = 0; other < who; ++other)
      if (nextOf(other).kind == nextOf(who).kind) return false;
    return true;
  };
  for (int n = 0; n < MOST_LANDINGS && !standsOut(); ++n)
    while (!dropActivePiece(boardOf(who), false, nullptr).landed) {
    }
  ASSERT_TRUE(standsOut()) << "board " << who;
}

struct Mode {
  const char* name;
  const char* keys;  // from the player-mode menu to the play screen
  int boards;
};
constexpr Mode MODES[] = {{"one player", "1s", 1}, {"a match", "2ss", 2}, {"vs CPU", "3>s", 2}};

class NextPieceTest : public testing::Test {
 protected:
  void SetUp() override { resetMainWindow(); }
  void TearDown() override {
    if (gameState.playerMode == PLAYER_MODE_ONE) leaveGame();
    leaveMatch();
  }
};

TEST_F(NextPieceTest, EachScorePanelShowsItsBoardsNextPieceWhileTheSettingIsOn) {
  for (const Mode& mode : MODES)
    for (bool on : {true, false}) {
      SCOPED_TRACE(testing::Message() << mode.name << (on ? ", on" : ", off"));
      resetMainWindow();
      gameState.screen = SCREEN_SETTINGS;
      press('8');
      if (!on) press('8');  // and back off
      drawSettingsScreen();
      EXPECT_TRUE(showsText(grabFrame(), 0.1f, -0.1f, on ? "On" : "Off"));
      press('b');
      press('1');
      ASSERT_EQ(gameState.screen, SCREEN_PLAYERS);
      if (mode.boards > 1) setNextMatchSeed(4);
      for (const char* key = mode.keys; *key; ++key) press(static_cast<unsigned char>(*key));
      ASSERT_EQ(gameState.screen, SCREEN_PLAY);
      idleMain();
      pumpEvents();
      for (int who = 0; who < mode.boards; ++who) landUntilTheNextPieceStandsOut(who);
      for (int who = 0; who < mode.boards; ++who) {
        SCOPED_TRACE(testing::Message() << "board " << who);
        Picture panel = drawPanel(gameState.players[who].panels.score);
        if (on) {
          expectShowsShape(panel, nextOf(who));
        } else {
          EXPECT_EQ(shapePixels(panel), 0);
        }
      }
      if (gameState.playerMode == PLAYER_MODE_ONE) leaveGame();
      leaveMatch();
    }
}

}  // namespace
