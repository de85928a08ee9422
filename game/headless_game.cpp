// The headless game: the play's steps of the windowed one-player game (the clock with its
// weather and lightning, the fall, the commands, the end checks), silent, with every draw from
// a seeded stream.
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
  startPlay(game.play, HEADLESS_RULES, 1, -1, nullptr);
  game.play.weatherDraws = seededStream(config.seed ^ WEATHER_SALT);
  newPlayGame(game.play, &game.player);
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
    playClockStep(game.play, game.match, &game.player, game.config.weatherOn);
    event = EVENT_CLOCK;
  } else if (game.nextFall <= game.nextComputer) {
    game.now = game.nextFall;
    game.nextFall += game.player.board.fallInterval;
    playFallStep(game.play, game.match, &game.player, 0);
    event = EVENT_FALL;
  } else {
    game.now = game.nextComputer;
    game.nextComputer += COMPUTER_TICK_MS;
    int piece = game.player.board.currentPiece;
    Command c = computerChoose(game.cpu, game.player, game.match, game.now);
    if (c != CMD_NONE) {
      game.log.push_back({game.now, c, piece, game.match.weather});
      playCommand(game.play, game.match, &game.player, 0, c);
      computerApplied(game.cpu, game.player);
    }
    game.lastCommand = c;
  }
  game.end = game.play.ended[0];
  return event;
}

int playHeadless(HeadlessGame& game, const HeadlessConfig& config) {
  startHeadless(game, config);
  while (stepHeadless(game) != EVENT_OVER) {
  }
  return game.player.board.score;
}
