// The headless game: the same rules as the windowed one, with its draws from a seeded stream.
#include "game/headless_game.h"

#include "board/falling.h"
#include "board/move_checks.h"
#include "game/difficulty.h"
#include "models/catalogue.h"

namespace {

constexpr int CLOCK_MS = 1000;
// As the clock step: weather changes only once six pieces have landed, every 15 seconds.
constexpr int LANDINGS_BEFORE_WEATHER = 5;
constexpr int WEATHER_PERIOD_S = 15;
constexpr int WEATHER_DRAWS = 5;

// The deal's shape draw 1 to 5, in the order of the game's deal.
struct PieceDraw {
  const char* name;
  ShapeKind kind;
};
constexpr PieceDraw pieceDraws[] = {
    {"oblong", SHAPE_OBLONG}, {"cross", SHAPE_CROSS}, {"tshape", SHAPE_TSHAPE},
    {"lshape", SHAPE_LSHAPE}, {"cube", SHAPE_CUBE},
};
constexpr int PIECE_DRAWS = sizeof(pieceDraws) / sizeof(pieceDraws[0]);
// The wind's push per draw 1 to 4, and the ice's skid per draw 1 to 4, as the fall step has them.
constexpr Command windPushes[] = {CMD_SLIDE_X_MINUS, CMD_SLIDE_X_PLUS, CMD_SLIDE_Z_PLUS,
                                  CMD_SLIDE_Z_MINUS};
constexpr Command iceSkids[] = {CMD_SLIDE_X_MINUS, CMD_SLIDE_X_PLUS, CMD_SLIDE_Z_PLUS,
                                CMD_SLIDE_Z_MINUS};

void deal(HeadlessGame& game) {
  Board& board = game.player.board;
  board.startLevel = startLevelFor(game.config.difficulty);
  dealBoard(board, fallIntervalFor(game.config.difficulty));
  for (ObjInstance& piece : board.pieces) {
    const PieceDraw& draw = pieceDraws[streamRange(game.world, PIECE_DRAWS) - 1];
    ShapeModel& model = shapeModels[draw.kind];
    initInstance(piece, draw.name, &model.geometry, &model.material);
    piece.level = board.startLevel;
  }
}

// The clock step with the stream's draws; lightning knocks out the top piece as in play.
void clock(HeadlessGame& game) {
  Match& match = game.match;
  Board& board = game.player.board;
  if (--match.timeLeft <= 0) {
    match.running = -1;
    return;
  }
  if (game.config.weatherOn != 1) return;
  if (board.currentPiece > LANDINGS_BEFORE_WEATHER && match.timeLeft % WEATHER_PERIOD_S == 0)
    match.weather = static_cast<Weather>(streamRange(game.world, WEATHER_DRAWS));
  if (match.weather != WEATHER_LIGHTNING) return;
  ObjInstance& target = board.pieces[board.topPiece];
  if (board.topPiece < board.currentPiece && target.active != -1) {
    target.active = -1;
    markShape(board.grid, target, 0, nullptr);
  }
  match.weather = static_cast<Weather>(streamRange(game.world, WEATHER_DRAWS));
}

// A drop step with the ice's skid drawn from the stream: a landing piece first skids, with
// the top record taken before the skid as the drop step takes it.
void seededDrop(HeadlessGame& game) {
  Player& player = game.player;
  Board& board = player.board;
  ObjInstance& piece = board.pieces[board.currentPiece];
  markShape(board.grid, piece, 1, nullptr);
  if (game.match.weather == WEATHER_ICY &&
      (piece.level <= 0 || canShapeMove(board.grid, piece, DIR_DOWN, nullptr) == 0)) {
    if (piece.level > 0 && piece.level >= board.topLevel) {
      board.topPiece = board.currentPiece;
      board.topLevel = piece.level;
    }
    game.lastSkid = iceSkids[streamRange(game.world, 4) - 1];
    applyCommand(player, game.lastSkid, WEATHER_SUNNY);
  }
  dropActivePiece(board, false, nullptr);
}

// The computer's command; its drop lands with the seeded skid.
void command(HeadlessGame& game, Command c) {
  game.lastSkid = CMD_NONE;
  if (c == CMD_DROP && hasActivePiece(game.player.board))
    seededDrop(game);
  else
    applyCommand(game.player, c, WEATHER_SUNNY);
}

// The fall step: a push in the wind, then a drop step.
void fall(HeadlessGame& game) {
  Player& player = game.player;
  Board& board = player.board;
  game.lastPush = game.lastSkid = CMD_NONE;
  if (!hasActivePiece(board)) return;
  Match& match = game.match;
  if (match.weather == WEATHER_WINDY) {
    game.lastPush = windPushes[streamRange(game.world, 4) - 1];
    applyCommand(player, game.lastPush, WEATHER_SUNNY);
  }
  seededDrop(game);
}

}  // namespace

void startHeadless(HeadlessGame& game, const HeadlessConfig& config) {
  game = HeadlessGame{};
  game.config = config;
  game.player.say = nullptr;
  game.player.driver = DRIVER_COMPUTER;
  seedStream(game.world, config.seed);
  deal(game);
  game.match.running = 1;
  game.match.timeLeft = config.seconds;
  game.match.weather = WEATHER_SUNNY;
  // The computer's own choices draw from a stream of their own, so that its level does not
  // change the deal and the weather of a seed.
  startComputer(game.cpu, config.level, config.seed ^ 0xC0FFEEull);
  game.cpu.weights = config.weights;
  game.nextClock = CLOCK_MS;
  game.nextFall = game.player.board.fallInterval;
  game.nextComputer = 0;
}

HeadlessEvent stepHeadless(HeadlessGame& game) {
  if (game.end != END_NONE) return EVENT_OVER;
  const int period = computerSetting(game.config.level).periodMs;
  HeadlessEvent event = EVENT_COMPUTER;
  game.lastCommand = CMD_NONE;
  if (game.nextClock <= game.nextFall && game.nextClock <= game.nextComputer) {
    game.now = game.nextClock;
    game.nextClock += CLOCK_MS;
    clock(game);
    event = EVENT_CLOCK;
  } else if (game.nextFall <= game.nextComputer) {
    game.now = game.nextFall;
    game.nextFall += game.player.board.fallInterval;
    fall(game);
    event = EVENT_FALL;
  } else {
    game.now = game.nextComputer;
    game.nextComputer += period;
    Command c = computerChoose(game.cpu, game.player, game.now);
    if (c != CMD_NONE) {
      command(game, c);
      computerApplied(game.cpu, game.player);
      game.log.push_back({game.now, c});
    }
    game.lastCommand = c;
  }
  markActivePiece(game.player);
  game.end = endReason(game.player.board, game.match.running == 1 ? game.match.timeLeft : 0);
  return event;
}

int playHeadless(HeadlessGame& game, const HeadlessConfig& config) {
  startHeadless(game, config);
  while (stepHeadless(game) != EVENT_OVER) {
  }
  return game.player.board.score;
}
