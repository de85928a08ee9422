// Game keys. The camera keys are one table with their steps and limits; the four slide keys
// are camera-relative, chosen by how many turn steps the camera has made.
#include "app/game_keys.h"

#include <GL/freeglut.h>

#include <cmath>
#include <cstdio>

#include "app/catalogue.h"
#include "app/game_flow.h"
#include "app/game_state.h"
#include "app/pieces.h"
#include "board/grid.h"
#include "board/moves.h"

namespace {

// A step is taken only while the value before it passes the limit test.
enum CameraLimit {
  LIMIT_NONE,
  LIMIT_BELOW,  // value < bound
  LIMIT_ABOVE,  // value > bound
  LIMIT_NOT_AT  // value != bound
};

struct CameraKey {
  unsigned char key;
  double GameState::*field;
  double step;
  CameraLimit limit;
  double bound;
  bool wrap;  // a result of 360 or more is reduced modulo 360
  int turnStep;  // added to turnSteps with the step
};

constexpr double FULL_TURN = 360.0;
constexpr int TURN_STEPS_PER_TURN = 36;

constexpr CameraKey cameraKeys[] = {
    {'7', &GameState::camTilt, GameState::tiltStep, LIMIT_NOT_AT, 90.0, true, 0},
    {'9', &GameState::camTilt, -GameState::tiltStep, LIMIT_NOT_AT, 0.0, false, 0},
    {'1', &GameState::camTurn, GameState::turnStep, LIMIT_NONE, 0.0, true, 1},
    // Not reduced: turning this way may go below -360.
    {'3', &GameState::camTurn, -GameState::turnStep, LIMIT_NONE, 0.0, false, -1},
    {'8', &GameState::camZoom, 1.0, LIMIT_BELOW, 0.0, false, 0},
    {'2', &GameState::camZoom, -1.0, LIMIT_ABOVE, -20.0, false, 0},
    {'4', &GameState::camX, 0.25, LIMIT_BELOW, 5.0, false, 0},
    {'6', &GameState::camX, -0.25, LIMIT_ABOVE, -5.0, false, 0},
    {'+', &GameState::camY, 0.25, LIMIT_BELOW, -1.0, false, 0},
    {'-', &GameState::camY, -0.25, LIMIT_ABOVE, -10.0, false, 0},
    // Roll only ever increases; "5" resets it.
    {'Z', &GameState::camRoll, GameState::rollStep, LIMIT_NONE, 0.0, true, 0},
    {'z', &GameState::camRoll, GameState::rollStep, LIMIT_NONE, 0.0, true, 0},
};

bool withinLimit(const CameraKey& row, double value) {
  switch (row.limit) {
    case LIMIT_BELOW:
      return value < row.bound;
    case LIMIT_ABOVE:
      return value > row.bound;
    case LIMIT_NOT_AT:
      return value != row.bound;
    case LIMIT_NONE:
      break;
  }
  return true;
}

void stepCamera(const CameraKey& row) {
  double& value = gameState.*row.field;
  if (!withinLimit(row, value)) return;
  value += row.step;
  if (row.wrap && value >= FULL_TURN) value = std::fmod(value, FULL_TURN);
  if (row.turnStep != 0) {
    gameState.turnSteps += row.turnStep;
    if (gameState.turnSteps == TURN_STEPS_PER_TURN || gameState.turnSteps == -TURN_STEPS_PER_TURN)
      gameState.turnSteps = 0;
  }
}


typedef void (*PieceMove)(ObjInstance& piece);

// Which grid move each slide key means, by the range of turnSteps that holds the camera; the
// first row whose range holds turnSteps wins.
enum Slide { SLIDE_LEFT, SLIDE_RIGHT, SLIDE_IN, SLIDE_OUT, SLIDES };
struct SlideSector {
  int low, high;
  PieceMove moves[SLIDES];
};
constexpr SlideSector slideSectors[] = {
    {26, 35, {moveShapeZPlus, moveShapeZMinus, moveShapeXMinus, moveShapeXPlus}},
    {-35, -26, {moveShapeZMinus, moveShapeZPlus, moveShapeXPlus, moveShapeXMinus}},
    {16, 25, {moveShapeXPlus, moveShapeXMinus, moveShapeZPlus, moveShapeZMinus}},
    {-25, -16, {moveShapeXPlus, moveShapeXMinus, moveShapeZPlus, moveShapeZMinus}},
    {6, 15, {moveShapeZMinus, moveShapeZPlus, moveShapeXPlus, moveShapeXMinus}},
    {-15, -6, {moveShapeZPlus, moveShapeZMinus, moveShapeXMinus, moveShapeXPlus}},
    {-5, 5, {moveShapeXMinus, moveShapeXPlus, moveShapeZMinus, moveShapeZPlus}},
};

struct SlideKey {
  unsigned char key;
  Slide slide;
};
constexpr SlideKey slideKeys[] = {
    {'<', SLIDE_LEFT}, {',', SLIDE_LEFT}, {'>', SLIDE_RIGHT}, {'.', SLIDE_RIGHT},
    {'F', SLIDE_IN},   {'f', SLIDE_IN},   {'V', SLIDE_OUT},   {'v', SLIDE_OUT},
};

void slidePiece(Slide slide, ObjInstance& piece) {
  for (const SlideSector& sector : slideSectors) {
    if (gameState.turnSteps >= sector.low && gameState.turnSteps <= sector.high) {
      sector.moves[slide](piece);
      return;
    }
  }
}

void dropPiece(ObjInstance&) { dropActivePiece(); }

struct PieceKey {
  unsigned char key;
  PieceMove act;
};
constexpr PieceKey pieceKeys[] = {
    {'G', rotateShapeClockwise},     {'g', rotateShapeClockwise},
    {'H', rotateShapeAnticlockwise}, {'h', rotateShapeAnticlockwise},
    {'M', dropPiece},                {'m', dropPiece},
};

// Acts on the active piece when there is one; true when the key is a piece key.
bool pieceKey(unsigned char key) {
  bool hasPiece = hasActivePiece();
  for (const SlideKey& row : slideKeys) {
    if (row.key != key) continue;
    if (hasPiece) slidePiece(row.slide, pieces[gameState.currentPiece]);
    return true;
  }
  for (const PieceKey& row : pieceKeys) {
    if (row.key != key) continue;
    if (hasPiece) row.act(pieces[gameState.currentPiece]);
    return true;
  }
  return false;
}

void printDump() {
  dumpGrid();
  std::printf("Score:%d\n", gameState.score);
  std::printf("Time:%d\n", gameState.timeLeft);
  std::printf("Weather:%d\n", gameState.weather);
  std::printf("round:%d\n", gameState.round);
  if (gameState.currentPiece < MAXOBJECTS) {
    std::printf("dir:%d\n", pieces[gameState.currentPiece].orientation);
  }
}

constexpr int LAST_CHARACTER = CHARACTER_COUNT - 1;

}  // namespace

void resetCamera() {
  gameState.camX = 0;
  gameState.camRoll = 0;
  gameState.camTurn = 0;
  gameState.camTilt = 0;
  gameState.turnSteps = 0;
  gameState.camY = -5;
  gameState.camZoom = -15;
}

void gameKeys(unsigned char key, int, int) {
  if (gameState.running == -1) return;
  for (const CameraKey& row : cameraKeys) {
    if (row.key == key) {
      stepCamera(row);
      glutPostRedisplay();
      return;
    }
  }
  if (!pieceKey(key)) {
    switch (key) {
      case '5':
        resetCamera();
        break;
      case 'w':
        gameState.character = gameState.character == 0 ? LAST_CHARACTER : gameState.character - 1;
        break;
      case 'e':
        gameState.character = gameState.character == LAST_CHARACTER ? 0 : gameState.character + 1;
        break;
      case 'i':
        printDump();
        break;
      case 'q':
        endGame();
        break;
      default:
        break;
    }
  }
  glutPostRedisplay();
}
