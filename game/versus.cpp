// The match of two boards: its seeded deal and draws, the shared clock and weather, the attack
// of a filled level, each board's own end and the match's best of three.
#include "game/versus.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "board/falling.h"
#include "board/grid.h"
#include "game/board_setup.h"
#include "game/difficulty.h"

namespace {

// The board draws' seed differs from the deal's so that the pushes do not repeat the shapes.
constexpr std::uint64_t BOARD_DRAWS_SALT = 0x5DEECE66Dull;
constexpr std::uint64_t WEATHER_DRAWS_SALT = 0xB5AD4ECEDA1CE2A9ull;
// A fixed clock reading that never counts as time up: each board's own end checks leave the
// shared clock to the match.
constexpr int CLOCK_RUNNING = 1;

bool levelFull(const Grid& grid, int level) {
  for (int x = 0; x < grid.size; ++x)
    for (int z = 0; z < grid.size; ++z)
      if (gridCell(grid, x, level, z) == 0) return false;
  return true;
}

// True when the piece that just landed completed a level: some level is full with it and was
// not without it.
bool landingFilledALevel(const Board& board) {
  const ObjInstance& landed = board.pieces[board.currentPiece - 1];
  Grid without = board.grid;
  markShape(without, landed, 0, nullptr);
  for (int level = 0; level < board.grid.levels; ++level)
    if (levelFull(board.grid, level) && !levelFull(without, level)) return true;
  return false;
}

// In StoneSet order. The T is the hardest of the four-cell shapes to pack: on a level coloured
// like a chessboard it covers three squares of one colour and one of the other, where every
// other shape covers two of each.
constexpr AttackPiece attackPieces[] = {
    {STONES_STANDARD, SHAPE_CROSS, "a cross", "Crosses:"},
    {STONES_NO_CROSS, SHAPE_TSHAPE, "a T", "T pieces:"},
};

// The opponent's next waiting piece (the one after its active piece) becomes the attack piece
// of its stones.
void sendAttack(Versus& versus, Player players[VERSUS_PLAYERS], int from) {
  int to = 1 - from;
  Board& target = players[to].board;
  int next = target.currentPiece + 1;
  if (versus.ended[to] != END_NONE || !hasActivePiece(target) || next >= MAXOBJECTS) return;
  const AttackPiece& attack = attackPieceFor(target.stones);
  makePiece(target, next, attack.kind);
  ++versus.attacksReceived[to];
  std::printf("\n%s filled a level: %s next piece is %s\n", versus.names[from].name,
              versus.names[to].possessive, attack.article);
}

void afterDrop(Versus& versus, Player players[VERSUS_PLAYERS], int who, const DropReport& drop) {
  if (drop.landed && versus.attacks == 1 && landingFilledALevel(players[who].board))
    sendAttack(versus, players, who);
}

bool playing(const Versus& versus, const Match& match, int who) {
  return match.running == 1 && versus.ended[who] == END_NONE;
}

bool isPieceCommand(Command command) {
  switch (command) {
    case CMD_SLIDE_X_MINUS:
    case CMD_SLIDE_X_PLUS:
    case CMD_SLIDE_Z_MINUS:
    case CMD_SLIDE_Z_PLUS:
    case CMD_TURN_CLOCKWISE:
    case CMD_TURN_ANTICLOCKWISE:
    case CMD_DROP:
    case CMD_DROP_TO_LANDING:
      return true;
    default:
      return false;
  }
}

}  // namespace

const PlayerName MATCH_NAMES[VERSUS_PLAYERS] = {{"Player 1", "Player 1's"},
                                                {"Player 2", "Player 2's"}};

const char* playerName(int who) { return MATCH_NAMES[who].name; }

const AttackPiece& attackPieceFor(StoneSet stones) {
  for (const AttackPiece& row : attackPieces)
    if (row.stones == stones) return row;
  return attackPieces[0];
}

void startVersus(Versus& versus, int attacks, const PlayerName* names) {
  versus = Versus{};
  versus.attacks = attacks;
  versus.names = names;
}

void newVersusGame(Versus& versus, Match& match, Player players[VERSUS_PLAYERS], int gameTime,
                   int difficulty, std::uint64_t seed) {
  versus.seed = seed;
  versus.weatherDraws = seededStream(seed ^ WEATHER_DRAWS_SALT);
  for (int who = 0; who < VERSUS_PLAYERS; ++who) {
    Board& board = players[who].board;
    // The tower height the caller put on the board (applyBoardSetup) raises a lower start.
    board.startLevel = startLevelOn(board.grid.height, difficulty);
    DrawStream shapes = seededStream(seed);
    dealBoardFrom(board, fallIntervalFor(difficulty), shapes);
    board.draws = seededStream(seed ^ BOARD_DRAWS_SALT);
    versus.ended[who] = END_NONE;
    versus.attacksReceived[who] = 0;
    versus.strikes[who] = 0;
    versus.struckPiece[who] = -1;
    versus.strikeMs[who] = 0;
  }
  versus.gaveUp = -1;
  match.timeLeft = gameTime;
  match.weather = WEATHER_SUNNY;
}

ClockOutcome versusClockStep(Versus& versus, Match& match, Player players[VERSUS_PLAYERS],
                             int weatherOn, bool struck[VERSUS_PLAYERS]) {
  if (struck)
    for (int who = 0; who < VERSUS_PLAYERS; ++who) struck[who] = false;
  if (match.running != 1) return CLOCK_WAITS;
  --match.timeLeft;
  if (match.timeLeft <= 0) {
    std::printf("\ntime up\n");
    for (EndReason& reason : versus.ended)
      if (reason == END_NONE) reason = END_TIME_UP;
    match.running = -1;
    return CLOCK_STOPS;
  }
  if (weatherOn != 1) return CLOCK_TICKS;
  bool due = false;
  for (int who = 0; who < VERSUS_PLAYERS; ++who)
    due = due || weatherDue(players[who].board, match.timeLeft);
  if (due) match.weather = drawWeather(versus.weatherDraws);
  if (match.weather == WEATHER_LIGHTNING) {
    std::printf("\nLightning Strikes\n");
    for (int who = 0; who < VERSUS_PLAYERS; ++who) {
      if (versus.ended[who] != END_NONE) continue;
      ++versus.strikes[who];
      versus.struckPiece[who] = knockOutTopPiece(players[who].board);
      if (struck) struck[who] = true;
    }
    match.weather = drawWeather(versus.weatherDraws);
  }
  return CLOCK_TICKS;
}

FallReport versusFallStep(Versus& versus, const Match& match, Player players[VERSUS_PLAYERS],
                          int who) {
  FallReport report;
  Board& board = players[who].board;
  if (!playing(versus, match, who) || !hasActivePiece(board)) return report;
  if (match.weather == WEATHER_WINDY) report.pushed = pushInWind(players[who]) == MOVE_MOVED;
  report.drop = dropActivePiece(board, match.weather == WEATHER_ICY, players[who].say);
  afterDrop(versus, players, who, report.drop);
  return report;
}

CommandReport versusCommand(Versus& versus, const Match& match, Player players[VERSUS_PLAYERS],
                            int who, Command command) {
  CommandReport report;
  if (!playing(versus, match, who) || !isPieceCommand(command)) return report;
  report = applyCommand(players[who], command, match.weather);
  afterDrop(versus, players, who, report.drop);
  return report;
}

bool versusEndChecks(Versus& versus, Match& match, const Player players[VERSUS_PLAYERS]) {
  for (int who = 0; who < VERSUS_PLAYERS; ++who) {
    if (versus.ended[who] != END_NONE) continue;
    EndReason reason = endReason(players[who].board, CLOCK_RUNNING);
    if (reason == END_NONE) continue;
    versus.ended[who] = reason;
    std::printf("\n%s%s", versus.names[who].name, endLine(reason));
  }
  bool over = versus.ended[0] != END_NONE && versus.ended[1] != END_NONE;
  if (over) match.running = -1;
  return over;
}

VersusResult versusWinner(const Board& one, const Board& two) {
  if (one.score != two.score) return one.score > two.score ? RESULT_PLAYER_ONE : RESULT_PLAYER_TWO;
  bool oneAtTop = topRowsReached(one.grid) != 0, twoAtTop = topRowsReached(two.grid) != 0;
  if (oneAtTop == twoAtTop) return RESULT_DRAW;
  return oneAtTop ? RESULT_PLAYER_TWO : RESULT_PLAYER_ONE;
}

VersusResult recordVersusGame(Versus& versus, const Player players[VERSUS_PLAYERS]) {
  VersusResult result = versusWinner(players[0].board, players[1].board);
  if (result != RESULT_DRAW) ++versus.wins[result];
  for (int who = 0; who < VERSUS_PLAYERS; ++who) versus.totals[who] += players[who].board.score;
  ++versus.gamesPlayed;
  return result;
}

void printVersusScores(const Versus& versus, const Player players[VERSUS_PLAYERS]) {
  std::printf("\n%s: %d points, %s: %d points\n", versus.names[0].name, players[0].board.score,
              versus.names[1].name, players[1].board.score);
}

int versusChampion(const Versus& versus) {
  for (int who = 0; who < VERSUS_PLAYERS; ++who)
    if (versus.wins[who] >= VERSUS_WINS_NEEDED) return who;
  return -1;
}

void entryOrder(const Versus& versus, int order[VERSUS_PLAYERS]) {
  bool twoFirst = versus.totals[1] > versus.totals[0];
  order[0] = twoFirst ? 1 : 0;
  order[1] = twoFirst ? 0 : 1;
}

void printVersusDump(const Versus& versus, const Player players[VERSUS_PLAYERS],
                     const Match& match) {
  std::printf("Match seed:%" PRIu64 "\n", versus.seed);
  for (int who = 0; who < VERSUS_PLAYERS; ++who) {
    std::printf("%s\n", versus.names[who].name);
    printDump(players[who], match, versus.gamesPlayed + 1);
    const Board& board = players[who].board;
    // Where the falling piece stands, so that a player's moves can be read from the dump.
    if (hasActivePiece(board)) {
      const ObjInstance& piece = board.pieces[board.currentPiece];
      std::printf("piece:%d x:%d level:%d z:%d\n", board.currentPiece, piece.gridX, piece.level,
                  piece.gridZ);
    }
  }
}
