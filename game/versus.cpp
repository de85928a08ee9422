// The match of two boards: its seeded deal and draws, and the match's best of three.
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

}  // namespace

const char* playerName(int who) { return MATCH_NAMES[who].name; }

void startVersus(Play& play, int attacks, const PlayerName* names) {
  startPlay(play, MATCH_RULES, VERSUS_PLAYERS, attacks, names);
}

void newVersusGame(Play& versus, Match& match, Player players[VERSUS_PLAYERS], int gameTime,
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
  }
  newPlayGame(versus, players);
  match.timeLeft = gameTime;
  match.weather = WEATHER_SUNNY;
}

VersusResult versusWinner(const Board& one, const Board& two) {
  if (one.score != two.score) return one.score > two.score ? RESULT_PLAYER_ONE : RESULT_PLAYER_TWO;
  bool oneAtTop = topRowsReached(one.grid) != 0, twoAtTop = topRowsReached(two.grid) != 0;
  if (oneAtTop == twoAtTop) return RESULT_DRAW;
  return oneAtTop ? RESULT_PLAYER_TWO : RESULT_PLAYER_ONE;
}

VersusResult recordVersusGame(Play& versus, const Player players[VERSUS_PLAYERS]) {
  VersusResult result = versusWinner(players[0].board, players[1].board);
  if (result != RESULT_DRAW) ++versus.wins[result];
  for (int who = 0; who < VERSUS_PLAYERS; ++who) versus.totals[who] += players[who].board.score;
  ++versus.gamesPlayed;
  return result;
}

void printVersusScores(const Play& versus, const Player players[VERSUS_PLAYERS]) {
  std::printf("\n%s: %d points, %s: %d points\n", versus.names[0].name, players[0].board.score,
              versus.names[1].name, players[1].board.score);
}

int versusChampion(const Play& versus) {
  for (int who = 0; who < VERSUS_PLAYERS; ++who)
    if (versus.wins[who] >= VERSUS_WINS_NEEDED) return who;
  return -1;
}

void entryOrder(const Play& versus, int order[VERSUS_PLAYERS]) {
  bool twoFirst = versus.totals[1] > versus.totals[0];
  order[0] = twoFirst ? 1 : 0;
  order[1] = twoFirst ? 0 : 1;
}

void printVersusDump(const Play& versus, const Player players[VERSUS_PLAYERS], const Match& match) {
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
