// The colour-blind set in play: "7" on the options screen through the real key dispatch
// switches the pieces to it, and then every landed and falling stone on the board shows that
// set's colour and its shape's mark, told apart from the same board drawn in the standard set.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "app/game_state.h"
#include "app/menu_screens.h"
#include "app/play_screen.h"
#include "app/shell.h"
#include "render/draw.h"
#include "tests/gl/game_support.h"
#include "tests/gl/gl_support.h"
#include "tests/gl/screen_check.h"

namespace {

void press(unsigned char key) {
  glutSetWindow(gameState.mainWindow);
  dispatchKeys(key, 0, 0);
}

// The main window's picture of the board between the side panels (what lies under a panel is
// not the main window's to read).
struct Picture {
  int x0, width, height;
  std::vector<unsigned char> rgb;
};
Picture drawBoard() {
  glutSetWindow(gameState.mainWindow);
  drawPlayScreen();
  Picture p;
  p.x0 = gameState.windowWidth / 4;
  p.width = gameState.windowWidth / 2;
  p.height = gameState.windowHeight;
  p.rgb = readRegion(p.x0, 0, p.width, p.height);
  return p;
}

// What a stone shows: the mean of its pixels per channel and the spread of their lightness.
struct StoneLook {
  int pixels = 0;
  std::array<double, 3> mean{};
  double lightnessSpread = 0;
};

StoneLook lookOf(const Picture& p, const std::vector<bool>& mask) {
  StoneLook look;
  double sum = 0, squares = 0;
  for (size_t i = 0; i < mask.size(); ++i) {
    if (!mask[i]) continue;
    ++look.pixels;
    double light = 0;
    for (int c = 0; c < 3; ++c) {
      look.mean[c] += p.rgb[i * 3 + c];
      light += p.rgb[i * 3 + c] / 3.0;
    }
    sum += light;
    squares += light * light;
  }
  if (look.pixels == 0) return look;
  for (double& m : look.mean) m /= look.pixels;
  double mean = sum / look.pixels;
  look.lightnessSpread = std::sqrt(std::fmax(0.0, squares / look.pixels - mean * mean));
  return look;
}

// How much a stone's lightness varies over it, against its mean lightness.
double relativeSpread(const StoneLook& look) {
  double light = (look.mean[0] + look.mean[1] + look.mean[2]) / 3.0;
  return light > 0 ? look.lightnessSpread / light : 0.0;
}

// A shape's unlit colour in a palette (the palette in use is left as it was).
std::array<float, 3> colourOf(PiecePalette palette, int kind) {
  std::array<float, 3> colour;
  usePiecePalette(palette);
  for (int c = 0; c < 3; ++c) colour[c] = plainPieceColour(kind)[c];
  usePiecePalette(static_cast<PiecePalette>(gameState.palette));
  return colour;
}

constexpr float CLEAR_RISE = 0.25f;  // of a channel's range, in the unlit colours
constexpr double SHOWN_RISE = 20;    // levels of 255, on average over the stone
// The bare stones vary by about a quarter of their lightness, the marked ones by a half or more.
constexpr double MARK_CONTRAST = 1.5;

class ColourBlindStonesTest : public testing::Test {
 protected:
  void SetUp() override { resetMainWindow(); }
  void TearDown() override {
    leaveGame();
    usePiecePalette(PIECES_STANDARD);
    resetMainWindow();
  }
};

TEST_F(ColourBlindStonesTest, SevenSwitchesTheStonesToTheColourBlindColoursAndMarks) {
  gameState.screen = SCREEN_SETTINGS;
  press('7');
  press('1');  // no weather: nothing but the stones changes between the pictures
  ASSERT_EQ(gameState.palette, PALETTE_COLOUR_SAFE);
  drawSettingsScreen();
  EXPECT_TRUE(showsText(grabFrame(), 0.1f, 0.0f, "Colour-blind safe"));
  srand(1);
  for (unsigned char key : {'b', '1', '1', 's'}) press(key);
  ASSERT_EQ(gameState.screen, SCREEN_PLAY);
  idleMain();
  pumpEvents();
  Board& board = playerOne().board;
  landSixPiecesAcross(board);

  const Picture safe = drawBoard();
  gameState.palette = PALETTE_STANDARD;
  const Picture standard = drawBoard();
  std::set<int> kinds;
  for (int k = 0; k <= board.currentPiece; ++k) {
    ObjInstance& piece = board.pieces[k];
    kinds.insert(piece.kind);
    // The stone's own pixels: those that change when it alone is left out.
    piece.active = -1;
    const Picture without = drawBoard();
    piece.active = 1;
    std::vector<bool> mask(standard.rgb.size() / 3);
    for (size_t i = 0; i < mask.size(); ++i)
      for (int c = 0; c < 3; ++c)
        mask[i] = mask[i] || standard.rgb[i * 3 + c] != without.rgb[i * 3 + c];
    const StoneLook marked = lookOf(safe, mask), plain = lookOf(standard, mask);
    SCOPED_TRACE(testing::Message()
                 << "piece " << k << ", kind " << piece.kind << ", " << plain.pixels << " pixels");
    ASSERT_GT(plain.pixels, 0) << "the stone is in sight";
    // Where the set's colour has clearly more of a channel than the standard colour, the stone
    // shows more of it.
    const std::array<float, 3> to = colourOf(PIECES_COLOUR_SAFE, piece.kind),
                               from = colourOf(PIECES_STANDARD, piece.kind);
    for (int c = 0; c < 3; ++c) {
      if (to[c] - from[c] >= CLEAR_RISE) {
        EXPECT_GE(marked.mean[c] - plain.mean[c], SHOWN_RISE) << "channel " << c;
      }
    }
    // The mark's light and dark parts over the stone, beyond the bare stone's grain.
    EXPECT_GE(relativeSpread(marked), MARK_CONTRAST * relativeSpread(plain));
  }
  EXPECT_EQ(kinds.size(), 5u) << "the landed stones and the falling one are of every shape";
}

}  // namespace
