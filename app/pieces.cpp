// The piece supply: ninety random pieces sharing the five shape models, dealt per game.
#include "app/pieces.h"

#include "app/catalogue.h"
#include "board/falling.h"
#include "board/grid.h"

ObjInstance pieces[MAXOBJECTS];

namespace {

constexpr DifficultySetting difficultyTable[] = {
    {1, "Very Easy", 19, 2000}, {2, "Easy", 17, 1500}, {3, "Medium", 14, 1000},
    {4, "Hard", 12, 750},       {5, "Very Hard", 10, 500},
};
// An unknown difficulty starts like "Medium" but falls like "Very Hard".
constexpr int UNKNOWN_START_LEVEL = 14;
constexpr int UNKNOWN_FALL_INTERVAL = 500;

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

constexpr char INITIAL_LETTER = 'A';
constexpr int INITIALS = 3;

}  // namespace

const DifficultySetting* findDifficulty(int difficulty) {
  for (const DifficultySetting& row : difficultyTable) {
    if (row.difficulty == difficulty) return &row;
  }
  return nullptr;
}

int startLevelFor(int difficulty) {
  const DifficultySetting* row = findDifficulty(difficulty);
  return row ? row->startLevel : UNKNOWN_START_LEVEL;
}

int fallIntervalFor(int difficulty) {
  const DifficultySetting* row = findDifficulty(difficulty);
  return row ? row->fallInterval : UNKNOWN_FALL_INTERVAL;
}

void newGame() {
  clearGrid();
  for (int i = 0; i < INITIALS; ++i) gameState.typedInitials[i] = INITIAL_LETTER;
  for (ObjInstance& piece : pieces) {
    const PieceDraw& draw = pieceDraws[randomRange(PIECE_DRAWS) - 1];
    ShapeModel& model = shapeModels[draw.kind];
    initInstance(piece, draw.name, &model.geometry, &model.material);
    piece.level = gameState.startLevel;
  }
  gameState.fallInterval = fallIntervalFor(gameState.difficulty);
  gameState.score = 0;
  gameState.timeLeft = gameState.gameTime;
  gameState.weather = WEATHER_SUNNY;
  gameState.currentPiece = 0;
  gameState.topLevel = 0;
  gameState.topPiece = 0;
  gameState.entryBlocked = -1;
}

bool hasActivePiece() {
  return gameState.currentPiece < MAXOBJECTS && gameState.entryBlocked != 1;
}

void dropActivePiece() {
  int before = gameState.currentPiece;
  // The game view marks the active piece at every frame; a drop that comes before the piece's
  // first frame marks it here, or it would land holding no cells and be fallen through.
  markShape(pieces[before], 1);
  gameState.score = dropShapeStep(pieces[before], gameState.score, gameState.weather);
  // A landing hands over to the next piece, which enters at its start cell. Where a landed
  // piece already holds one of those cells, two pieces would share it and the newcomer's
  // first move would free the other's cells: it never becomes active and the game ends.
  if (gameState.currentPiece != before && gameState.currentPiece < MAXOBJECTS &&
      shapeHasRoom(pieces[gameState.currentPiece]) == 0)
    gameState.entryBlocked = 1;
}
