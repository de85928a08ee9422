// Game keys as commands. The camera keys are one table with their steps and limits; the four
// slide keys are camera-relative, chosen by how many turn steps the camera has made.
#include "game/commands.h"

#include <cmath>
#include <cstdio>

#include "board/moves.h"
#include "models/catalogue.h"

namespace {

// A step is taken only while the value before it passes the limit test.
enum CameraLimit {
  LIMIT_NONE,
  LIMIT_BELOW,  // value < bound
  LIMIT_ABOVE,  // value > bound
  LIMIT_NOT_AT  // value != bound
};

struct CameraKey {
  Command command;
  double Camera::*field;
  double step;
  CameraLimit limit;
  double bound;
  bool wrap;     // a result of 360 or more is reduced modulo 360
  int turnStep;  // added to turnSteps with the step
};

constexpr double FULL_TURN = 360.0;
// The count restarts after this many steps either way, so the slide keys agree with the view only
// while 36 steps of Camera::turnStep make a full turn.
constexpr int TURN_STEPS_PER_TURN = 36;

constexpr CameraKey cameraKeys[] = {
    {CMD_TILT_UP, &Camera::tilt, Camera::tiltStep, LIMIT_NOT_AT, 90.0, true, 0},
    {CMD_TILT_DOWN, &Camera::tilt, -Camera::tiltStep, LIMIT_NOT_AT, 0.0, false, 0},
    {CMD_TURN_LEFT, &Camera::turn, Camera::turnStep, LIMIT_NONE, 0.0, true, 1},
    // Not reduced: turning this way may go below -360.
    {CMD_TURN_RIGHT, &Camera::turn, -Camera::turnStep, LIMIT_NONE, 0.0, false, -1},
    {CMD_ZOOM_IN, &Camera::zoom, 1.0, LIMIT_BELOW, 0.0, false, 0},
    {CMD_ZOOM_OUT, &Camera::zoom, -1.0, LIMIT_ABOVE, -20.0, false, 0},
    {CMD_CAMERA_LEFT, &Camera::x, 0.25, LIMIT_BELOW, 5.0, false, 0},
    {CMD_CAMERA_RIGHT, &Camera::x, -0.25, LIMIT_ABOVE, -5.0, false, 0},
    {CMD_CAMERA_DOWN, &Camera::y, 0.25, LIMIT_BELOW, -1.0, false, 0},
    {CMD_CAMERA_UP, &Camera::y, -0.25, LIMIT_ABOVE, -10.0, false, 0},
    // Roll only ever increases; "5" resets it.
    {CMD_ROLL, &Camera::roll, Camera::rollStep, LIMIT_NONE, 0.0, true, 0},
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

const CameraKey* cameraRowOf(Command command) {
  for (const CameraKey& row : cameraKeys)
    if (row.command == command) return &row;
  return nullptr;
}

void stepCamera(Camera& camera, const CameraKey& row) {
  double& value = camera.*row.field;
  // The test sees the value before the step: zoom at -19 may still go to -20, and is refused from
  // there.
  if (!withinLimit(row, value)) return;
  value += row.step;
  if (row.wrap && value >= FULL_TURN) value = std::fmod(value, FULL_TURN);
  if (row.turnStep != 0) {
    camera.turnSteps += row.turnStep;
    // Keeps turnSteps within -35 to 35, the span slideSectors covers. Beyond it commandFor would
    // find no sector and the slide keys would go dead.
    if (camera.turnSteps == TURN_STEPS_PER_TURN || camera.turnSteps == -TURN_STEPS_PER_TURN)
      camera.turnSteps = 0;
  }
}

// Which board slide each slide means, by the range of turnSteps that holds the camera; the
// first row whose range holds turnSteps wins.
struct SlideSector {
  int low, high;
  Command commands[SLIDES];
};
constexpr Command XM = CMD_SLIDE_X_MINUS, XP = CMD_SLIDE_X_PLUS, ZM = CMD_SLIDE_Z_MINUS,
                  ZP = CMD_SLIDE_Z_PLUS;
// The ranges meet without gap or overlap. Counts 36 apart show the same view and so share a
// mapping: 30 and -6 both make the left key slide towards Z plus.
constexpr SlideSector slideSectors[] = {
    {26, 35, {ZP, ZM, XM, XP}},   {-35, -26, {ZM, ZP, XP, XM}}, {16, 25, {XP, XM, ZP, ZM}},
    {-25, -16, {XP, XM, ZP, ZM}}, {6, 15, {ZM, ZP, XP, XM}},    {-15, -6, {ZP, ZM, XM, XP}},
    {-5, 5, {XM, XP, ZM, ZP}},
};

typedef MoveOutcome (*PieceMove)(Board& board, ObjInstance& piece, MessageSink say);
struct PieceCommand {
  Command command;
  PieceMove move;
};
constexpr PieceCommand pieceMoves[] = {
    {CMD_SLIDE_X_MINUS, moveShapeXMinus},       {CMD_SLIDE_X_PLUS, moveShapeXPlus},
    {CMD_SLIDE_Z_MINUS, moveShapeZMinus},       {CMD_SLIDE_Z_PLUS, moveShapeZPlus},
    {CMD_TURN_CLOCKWISE, rotateShapeClockwise}, {CMD_TURN_ANTICLOCKWISE, rotateShapeAnticlockwise},
};

constexpr int LAST_CHARACTER = CHARACTER_COUNT - 1;

}  // namespace

// turnSteps has to return to 0 together with turn, or the slide keys would still follow the old
// view.
void resetCamera(Camera& camera) {
  camera.x = 0;
  camera.roll = 0;
  camera.turn = 0;
  camera.tilt = 0;
  camera.turnSteps = 0;
  camera.y = -5;
  camera.zoom = -15;
}

Command slideCommand(Slide slide, int turnSteps) {
  for (const SlideSector& sector : slideSectors)
    if (turnSteps >= sector.low && turnSteps <= sector.high) return sector.commands[slide];
  return CMD_NONE;
}

CommandReport applyCommand(Player& player, Command command, Weather weather) {
  CommandReport report;
  if (const CameraKey* row = cameraRowOf(command)) {
    stepCamera(player.camera, *row);
    return report;
  }
  Board& board = player.board;
  switch (command) {
    case CMD_CAMERA_RESET:
      resetCamera(player.camera);
      return report;
    case CMD_CHARACTER_PREVIOUS:
      player.character = player.character == 0 ? LAST_CHARACTER : player.character - 1;
      return report;
    case CMD_CHARACTER_NEXT:
      player.character = player.character == LAST_CHARACTER ? 0 : player.character + 1;
      return report;
    case CMD_DROP:
      if (!hasActivePiece(board)) return report;
      report.drop = dropActivePiece(board, weather == WEATHER_ICY, player.say);
      report.moved = true;
      return report;
    case CMD_DROP_TO_LANDING:
      // The drop's own steps, one after another, until one lands; the grid's height bounds
      // them, since every step that does not land takes the piece a level down.
      if (!hasActivePiece(board)) return report;
      for (int step = 0; step <= GRID_LEVELS && !report.drop.landed; ++step)
        report.drop = dropActivePiece(board, weather == WEATHER_ICY, player.say);
      report.moved = true;
      return report;
    default:
      break;
  }
  for (const PieceCommand& row : pieceMoves) {
    if (row.command != command) continue;
    if (hasActivePiece(board))
      report.moved = row.move(board, board.pieces[board.currentPiece], player.say) == MOVE_MOVED;
    return report;
  }
  return report;
}

void printDump(const Player& player, const Match& match, int round) {
  const Board& board = player.board;
  dumpGrid(board.grid);
  std::printf("Score:%d\n", board.score);
  std::printf("Time:%d\n", match.timeLeft);
  std::printf("Weather:%d\n", match.weather);
  std::printf("round:%d\n", round);
  // Tests the index alone, not hasActivePiece, so a piece that found its start cells taken still
  // has its orientation printed.
  if (board.currentPiece < MAXOBJECTS) {
    std::printf("dir:%d\n", board.pieces[board.currentPiece].orientation);
  }
}
