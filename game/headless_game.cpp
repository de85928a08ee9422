// The headless game: the rules of the windowed one (the clock step's weather and lightning,
// the fall step, applyCommand) with every draw from a seeded stream.
#include "game/headless_game.h"

#include "game/board_setup.h"
#include "game/difficulty.h"

namespace {

constexpr int CLOCK_MS = 1000;
// Each draw has a stream of its own, all from the game's seed: the computer's level changes
// what it does, never the deal or the weather a seed brings.
constexpr uint64_t SHAPES_SALT = 0x5EEDull;
constexpr uint64_t BOARD_SALT = 0xB0A2Dull;
constexpr uint64_t WEATHER_SALT = 0x3EA7ull;
constexpr uint64_t CHOICE_SALT = 0xC0FFEEull;

// The clock step with the weather drawn from the game's stream; lightning knocks out the top
// piece as in play, without its console line.
void clock(HeadlessGame& game) {
  Match& match = game.match;
  Board& board = game.player.board;
  if (--match.timeLeft <= 0) {
    match.running = -1;
    return;
  }
  if (game.config.weatherOn != 1) return;
  if (weatherDue(board, match.timeLeft)) match.weather = drawWeather(game.weatherDraws);
  if (match.weather != WEATHER_LIGHTNING) return;
  knockOutTopPiece(board);
  match.weather = drawWeather(game.weatherDraws);
}

}  // namespace

void startHeadless(HeadlessGame& game, const HeadlessConfig& config) {
  game = HeadlessGame{};
  game.config = config;
  Player& player = game.player;
  player.say = nullptr;
  player.driver = DRIVER_COMPUTER;
  applyBoardSetup(player.board, config.towerHeight, config.stones);
  player.board.startLevel = startLevelOn(config.towerHeight, config.difficulty);
  DrawStream shapes = seededStream(config.seed ^ SHAPES_SALT);
  dealBoardFrom(player.board, fallIntervalFor(config.difficulty), shapes);
  player.board.draws = seededStream(config.seed ^ BOARD_SALT);
  game.weatherDraws = seededStream(config.seed ^ WEATHER_SALT);
  game.match.running = 1;
  game.match.timeLeft = config.seconds;
  game.match.weather = WEATHER_SUNNY;
  startComputer(game.cpu, config.level, config.seed ^ CHOICE_SALT);
  if (config.weights) game.cpu.weights = config.weights;
  game.nextClock = CLOCK_MS;
  game.nextFall = player.board.fallInterval;
  game.nextComputer = 0;
}

HeadlessEvent stepHeadless(HeadlessGame& game) {
  if (game.end != END_NONE) return EVENT_OVER;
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
    fallStep(game.match, game.player);
    event = EVENT_FALL;
  } else {
    game.now = game.nextComputer;
    game.nextComputer += COMPUTER_TICK_MS;
    int piece = game.player.board.currentPiece;
    Command c = computerStep(game.cpu, game.player, game.match, game.now);
    if (c != CMD_NONE) game.log.push_back({game.now, c, piece, game.match.weather});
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
