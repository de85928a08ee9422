// The game screen's frame: the end checks at the frame's start, then player one's board drawn
// from const records.
#include "app/game_view.h"

#include <GL/freeglut.h>

#include <cstdio>

#include "app/board_view.h"
#include "app/game_flow.h"
#include "app/game_state.h"
#include "app/paused_label.h"
#include "game/rules.h"
#include "render/draw.h"

static_assert(PALETTE_STANDARD == PIECES_STANDARD && PALETTE_COLOUR_SAFE == PIECES_COLOUR_SAFE,
              "the setting holds the palette as the drawing names it");

void drawGameView() {
  Player& player = playerOne();
  beginBoardFrame(gameState.match.weather);
  usePiecePalette(static_cast<PiecePalette>(gameState.palette));
  // The active piece is part of the grid whenever the top rows are tested.
  markActivePiece(player);
  clearBoardFrame();
  EndReason reason = endReason(player.board, gameState.match.timeLeft);
  if (reason != END_NONE) {
    std::printf("%s", endLine(reason));
    endGame();
    return;
  }
  drawBoardView(player.board, player.camera,
                {gameState.showGuidelines == 1, gameState.showBoundaries == 1,
                 weatherLookOf(gameState.match, player, weatherClockMs()), ALL_LEVELS_SHOWN});
  if (gameState.match.running == -1) drawPausedLabel(gameState.windowWidth, gameState.windowHeight);
}
