// Starting a game (lighting, side panels, clock, a fresh supply) and ending it.
#include "app/game_flow.h"

#include "app/game_sounds.h"
#include "app/game_state.h"
#include "app/panel_layout.h"
#include "app/screen_table.h"
#include "app/timers.h"
#include "game/board_setup.h"
#include "game/difficulty.h"
#include "game/play.h"
#include "render/catalogue_gl.h"
#include "sound/sound.h"

// Takes player one from the chosen settings into a running game and out again. The board gets its
// height and stones first, then the game's values are reset on it; startGame puts the start level,
// panels, clock and rules in place before calling this, and sets running last.
void newGame() {
  applyBoardSetup(playerOne().board, gameState.towerHeight, gameState.stones);
  newBoardGame(gameState.match, playerOne(), gameState.gameTime, gameState.difficulty);
  newPlayGame(gameState.play, gameState.players);
}

void startGame() {
  playerOne().board.startLevel = startLevelOn(gameState.towerHeight, gameState.difficulty);
  createPanels(panelLayoutFor(false, gameState.fullScreen != -1));
  startClock();
  startPlay(gameState.play, ONE_PLAYER_RULES, 1, -1, nullptr);
  newGame();
  gameState.playerMode = PLAYER_MODE_ONE;
  playerOne().board.currentPiece = 0;
  goToScreen(SCREEN_GAME);
  gameState.match.running = 1;
}

void endGame() {
  // Cleared before followWind, which is handed the match and so gets it already stopped.
  gameState.match.running = -1;
  followWind(PLAYER_ONE, gameState.match, PAN_CENTRE);
  hearEvent(EVENT_GAME_END, PAN_CENTRE);
  retirePanels();
  goToScreen(SCREEN_END);
  gameState.totalScore += playerOne().board.score;
}
