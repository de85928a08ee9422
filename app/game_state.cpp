// The program-wide game state and its start values.
#include "app/game_state.h"

// Builds the start state in two layers, initialisers then assigned values, and copies six settings
// out and back as one bundle.
GameState gameState;

void setStartValues() {
  gameState.windowWidth = 800;
  gameState.windowHeight = 800;
  gameState.fullScreen = -1;
  gameState.difficulty = 3;
  // Reads gameTime, which must already hold its value: after resetGameState both are 240.
  gameState.match.timeLeft = gameState.gameTime;
  gameState.match.weather = WEATHER_SUNNY;
  gameState.round = 0;
  for (Player& player : gameState.players) {
    player.character = 0;
    player.board.score = 0;
    player.board.topLevel = 0;
    player.board.topPiece = 0;
  }
}

void resetGameState() {
  gameState = GameState{};
  setStartValues();
}

NetSettings settingsInForce() {
  NetSettings s;
  s.towerHeight = gameState.towerHeight;
  s.stones = gameState.stones;
  s.gameTime = gameState.gameTime;
  s.difficulty = gameState.difficulty;
  s.weatherOn = gameState.weatherOn;
  s.attacks = gameState.attacks;
  return s;
}

// Must mirror settingsInForce field for field, or a setting left out would not be restored;
// match.timeLeft is untouched, so a new gameTime does not move the clock here.
void useSettings(const NetSettings& s) {
  gameState.towerHeight = s.towerHeight;
  gameState.stones = s.stones;
  gameState.gameTime = s.gameTime;
  gameState.difficulty = s.difficulty;
  gameState.weatherOn = s.weatherOn;
  gameState.attacks = s.attacks;
}
