// Starting a game (lighting, side panels, clock, a fresh supply) and ending it.
#include "app/game_flow.h"

#include "app/game_sounds.h"
#include "app/game_state.h"
#include "app/panel_layout.h"
#include "app/shell.h"
#include "app/timers.h"
#include "game/board_setup.h"
#include "game/difficulty.h"
#include "render/catalogue_gl.h"
#include "sound/sound.h"

constexpr char INITIAL_LETTER = 'A';
constexpr int INITIALS = 3;

void newGame() {
  for (int i = 0; i < INITIALS; ++i) gameState.typedInitials[i] = INITIAL_LETTER;
  applyBoardSetup(playerOne().board, gameState.towerHeight, gameState.stones);
  newBoardGame(gameState.match, playerOne(), gameState.gameTime, gameState.difficulty);
}

void startGame() {
  playerOne().board.startLevel = startLevelOn(gameState.towerHeight, gameState.difficulty);
  setupLighting();
  createPanels(panelLayoutFor(false, gameState.fullScreen != -1));
  startClock();
  newGame();
  gameState.playerMode = PLAYER_MODE_ONE;
  playerOne().board.currentPiece = 0;
  gameState.screen = SCREEN_GAME;
  gameState.match.running = 1;
}

void endGame() {
  gameState.match.running = -1;
  followWind(PLAYER_ONE, gameState.match, PAN_CENTRE);
  hearEvent(EVENT_GAME_END, PAN_CENTRE);
  retirePanels();
  gameState.screen = SCREEN_END;
  reshapeMain(gameState.windowWidth, gameState.windowHeight);
  gameState.totalScore += playerOne().board.score;
}
