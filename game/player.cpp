// Dealing a board: ninety random pieces sharing the five shape models.
#include "game/player.h"

#include "board/falling.h"
#include "game/difficulty.h"
#include "models/catalogue.h"

namespace {

// One row per value of the shape draw, 1 to the set's count.
struct PieceDraw {
  const char* name;
  ShapeKind kind;
};
constexpr PieceDraw allStones[] = {
    {"oblong", SHAPE_OBLONG}, {"cross", SHAPE_CROSS}, {"tshape", SHAPE_TSHAPE},
    {"lshape", SHAPE_LSHAPE}, {"cube", SHAPE_CUBE},
};
// The other four in the same order: one draw of four per piece, so each keeps an even share.
constexpr PieceDraw noCrossStones[] = {
    {"oblong", SHAPE_OBLONG},
    {"tshape", SHAPE_TSHAPE},
    {"lshape", SHAPE_LSHAPE},
    {"cube", SHAPE_CUBE},
};

// The draw table of each StoneSet, in its order.
struct StoneDraws {
  const PieceDraw* draws;
  int count;
};
constexpr StoneDraws stoneDraws[] = {
    {allStones, sizeof(allStones) / sizeof(allStones[0])},
    {noCrossStones, sizeof(noCrossStones) / sizeof(noCrossStones[0])},
};

// A piece's name by its shape, as the deal names it.
const char* pieceNameOf(ShapeKind kind) {
  for (const PieceDraw& draw : allStones)
    if (draw.kind == kind) return draw.name;
  return "";
}

}  // namespace

void dealBoardFrom(Board& board, int fallInterval, DrawStream& shapes) {
  clearGrid(board.grid);
  const StoneDraws& set = stoneDraws[board.stones];
  for (ObjInstance& piece : board.pieces) {
    const PieceDraw& draw = set.draws[drawRange(shapes, set.count) - 1];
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
  // A draw record stays with the board from game to game: whoever attached it ends it.
  DrawRecord* record = board.draws.record;
  board.draws = DrawStream{};
  board.draws.record = record;
}

void dealBoard(Board& board, int fallInterval) {
  DrawStream programGenerator;
  programGenerator.record = board.draws.record;
  dealBoardFrom(board, fallInterval, programGenerator);
}

void makePiece(Board& board, int index, ShapeKind kind) {
  ObjInstance& piece = board.pieces[index];
  ShapeModel& model = shapeModels[kind];
  initInstance(piece, pieceNameOf(kind), &model.geometry, &model.material);
  piece.level = board.startLevel;
}

void newBoardGame(Match& match, Player& player, int gameTime, int difficulty) {
  dealBoard(player.board, fallIntervalFor(difficulty));
  match.timeLeft = gameTime;
  match.weather = WEATHER_SUNNY;
  player.windPush = 0;
}

namespace {
constexpr int PanelIds::*panelIdFields[] = {&PanelIds::score, &PanelIds::weather,
                                            &PanelIds::character};
}  // namespace

int& panelId(PanelIds& ids, PanelKind kind) { return ids.*panelIdFields[kind]; }
int panelId(const PanelIds& ids, PanelKind kind) { return ids.*panelIdFields[kind]; }
