// The program-wide game state and its start values.
#include "app/game_state.h"

GameState gameState;

void setStartValues() {
  gameState.screen = SCREEN_TITLE;
  gameState.windowWidth = 800;
  gameState.windowHeight = 800;
  gameState.fullScreen = -1;
  gameState.difficulty = 3;
  gameState.timeLeft = gameState.gameTime;
  gameState.weather = WEATHER_SUNNY;
  gameState.round = 0;
  gameState.character = 0;
  gameState.score = 0;
  gameState.topLevel = 0;
  gameState.topPiece = 0;
}

void resetGameState() {
  gameState = GameState{};
  setStartValues();
}
