// The game screen's frame: player one's board drawn from const records (the rules' steps end
// the game and leave the active piece marked). A frame in which only the weather moved is the
// kept picture of the scene with the weather drawn over it.
#include "app/game_view.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include "app/board_view.h"
#include "app/game_state.h"
#include "app/kept_scene.h"
#include "app/panel_layout.h"
#include "app/paused_label.h"
#include "app/weather_view.h"
#include "render/catalogue_gl.h"
#include "render/draw.h"

namespace {

constexpr double GAME_FOV_DEGREES = 60.0;
constexpr double GAME_NEAR = 1.0;
constexpr double GAME_FAR = 80.0;

}  // namespace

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

void reshapeGameView(int width, int height) {
  // A game starts with its perspective in the model-view matrix and the lights placed through
  // it; lighting and fog work in eye space, so a resize keeps that arrangement (with the new
  // aspect) rather than moving the perspective into the projection, which would light and fog
  // the scene differently. A height of 0 gives an infinite aspect; the next reshape replaces
  // whatever results.
  gluPerspective(GAME_FOV_DEGREES, static_cast<double>(width) / height, GAME_NEAR, GAME_FAR);
  placeLights();
  // The panels follow the window, laid out as at the game's start.
  int current = glutGetWindow();
  placePanels(width, height);
  if (current) glutSetWindow(current);
}

// A paused game's weather stands still with its clock.
bool gameViewMoves() {
  if (gameState.match.running != 1) return false;
  return weatherMoves(
      weatherLookOf(gameState.match, gameState.play, playerOne(), PLAYER_ONE, weatherClockMs()));
}
