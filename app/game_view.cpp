// The game screen's frame: player one's board drawn from const records (the rules' steps end
// the game and leave the active piece marked). A frame in which only the weather moved is the
// kept picture of the scene with the weather drawn over it.
#include "app/game_view.h"

#include <GL/freeglut.h>

#include "app/board_view.h"
#include "app/game_state.h"
#include "app/kept_scene.h"
#include "app/paused_label.h"
#include "render/draw.h"

static_assert(PALETTE_STANDARD == PIECES_STANDARD && PALETTE_COLOUR_SAFE == PIECES_COLOUR_SAFE,
              "the setting holds the palette as the drawing names it");

void drawGameView() {
  const Player& player = playerOne();
  const Weather weather = gameState.match.weather;
  usePiecePalette(static_cast<PiecePalette>(gameState.palette));
  const BoardViewAids aids = {
      gameState.showGuidelines == 1, gameState.showBoundaries == 1,
      weatherLookOf(gameState.match, gameState.play, player, PLAYER_ONE, weatherClockMs()),
      ALL_LEVELS_SHOWN};
  SceneKey scene = windowSceneKey(gameState.windowWidth, gameState.windowHeight);
  addBoardToSceneKey(scene, player.board, player.camera, aids);
  if (!showKeptScene(scene)) {
    beginBoardFrame(weather);
    clearBoardFrame();
    drawBoardScene(player.board, player.camera, aids);
    // Only a picture whose weather moves is drawn again with nothing else changed.
    if (weatherMoves(aids.weather)) {
      keepScene(scene);
    } else {
      dropKeptScene();
    }
  }
  drawBoardWeather(player.board, player.camera, aids.weather);
  if (gameState.match.running == -1) drawPausedLabel(gameState.windowWidth, gameState.windowHeight);
}
