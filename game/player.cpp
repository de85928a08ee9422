// Dealing a board: ninety random pieces sharing the five shape models.
#include "game/player.h"

#include "board/falling.h"
#include "game/difficulty.h"
#include "models/catalogue.h"

namespace {

// One row per value of the shape draw, 1 to 5.
struct PieceDraw {
  const char* name;
  ShapeKind kind;
};
constexpr PieceDraw pieceDraws[] = {
    {"oblong", SHAPE_OBLONG}, {"cross", SHAPE_CROSS}, {"tshape", SHAPE_TSHAPE},
    {"lshape", SHAPE_LSHAPE}, {"cube", SHAPE_CUBE},
};
constexpr int PIECE_DRAWS = sizeof(pieceDraws) / sizeof(pieceDraws[0]);

}  // namespace

void dealBoardFrom(Board& board, int fallInterval, DrawStream& shapes) {
  clearGrid(board.grid);
  for (ObjInstance& piece : board.pieces) {
    const PieceDraw& draw = pieceDraws[drawRange(shapes, PIECE_DRAWS) - 1];
    ShapeModel& model = shapeModels[draw.kind];
    initInstance(piece, draw.name, &model.geometry, &model.material);
    piece.level = board.startLevel;
  }
  board.fallInterval = fallInterval;
  board.score = 0;
  board.currentPiece = 0;
  board.topLevel = 0;
  board.topPiece = 0;
  board.entryBlocked = -1;
  board.draws = DrawStream{};
}

void dealBoard(Board& board, int fallInterval) {
  DrawStream programGenerator;
  dealBoardFrom(board, fallInterval, programGenerator);
}

void makeCross(Board& board, int index) {
  ObjInstance& piece = board.pieces[index];
  ShapeModel& model = shapeModels[SHAPE_CROSS];
  initInstance(piece, "cross", &model.geometry, &model.material);
  piece.level = board.startLevel;
}

void newBoardGame(Match& match, Player& player, int gameTime, int difficulty) {
  dealBoard(player.board, fallIntervalFor(difficulty));
  match.timeLeft = gameTime;
  match.weather = WEATHER_SUNNY;
  match.strikes = 0;
  match.struckPiece = -1;
  player.windPush = 0;
}
