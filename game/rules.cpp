// One board's rules: the weather draws, the strike, the fall step that pushes (in the wind)
// and drops the active piece, and the conditions that end its game.
#include "game/rules.h"

#include <cmath>
#include <cstdio>

#include "board/falling.h"
#include "board/moves.h"

namespace {

constexpr int WEATHER_DRAWS = 5;
// Weather changes only once six pieces have landed, on the multiples of this many seconds.
constexpr int LANDINGS_BEFORE_WEATHER = 5;
constexpr double WEATHER_PERIOD = 15.0;

// One push per value of the wind draw, 1 to 4.
MoveOutcome (*const windPushes[])(Board& board, ObjInstance& piece, MessageSink say) = {
    moveShapeXMinus,
    moveShapeXPlus,
    moveShapeZPlus,
    moveShapeZMinus,
};
constexpr int WIND_DRAWS = sizeof(windPushes) / sizeof(windPushes[0]);

// The first condition that holds ends the game, with its console line.
struct EndCheck {
  EndReason reason;
  bool (*holds)(const Board& board, int timeLeft);
  const char* line;
};
constexpr EndCheck endChecks[] = {
    {END_ALL_PIECES, [](const Board& b, int) { return b.currentPiece == MAXOBJECTS; },
     "\n*********at MAXOBJECTS*********\n"},
    {END_TOP_ROWS, [](const Board& b, int) { return topRowsReached(b.grid) != 0; },
     "\nTop 2 rows met\n"},
    {END_NO_ROOM, [](const Board& b, int) { return b.entryBlocked == 1; },
     "\nNo room for the next piece\n"},
    {END_TIME_UP, [](const Board&, int timeLeft) { return timeLeft <= 0; }, "\ntime up\n"},
};

}  // namespace

bool weatherDue(const Board& board, int timeLeft) {
  return board.currentPiece > LANDINGS_BEFORE_WEATHER && std::fmod(timeLeft, WEATHER_PERIOD) == 0;
}

Weather drawWeather(DrawStream& stream) {
  return static_cast<Weather>(drawRange(stream, WEATHER_DRAWS));
}

int knockOutTopPiece(Board& board) {
  ObjInstance& target = board.pieces[board.topPiece];
  // A target already knocked out keeps no cells of its own: clearing its footprint again
  // would free cells that a later piece has come to cover. A target that has not landed (an
  // icy skid left the falling piece recorded as the top) is spared too: the falling piece is
  // marked again after every step, so knocking it out would leave invisible cells behind.
  bool landed = board.topPiece < board.currentPiece;
  if (!landed || target.active == -1) return -1;
  target.active = -1;
  markShape(board.grid, target, 0, nullptr);
  return board.topPiece;
}

MoveOutcome pushInWind(Player& player) {
  Board& board = player.board;
  player.windPush = drawRange(board.draws, WIND_DRAWS);
  return windPushes[player.windPush - 1](board, board.pieces[board.currentPiece], player.say);
}

FallReport fallStep(const Match& match, Player& player) {
  FallReport report;
  Board& board = player.board;
  if (match.running != 1 || !hasActivePiece(board)) return report;
  if (match.weather == WEATHER_WINDY) report.pushed = pushInWind(player) == MOVE_MOVED;
  report.drop = dropActivePiece(board, match.weather == WEATHER_ICY, player.say);
  return report;
}

void markActivePiece(Player& player) {
  Board& board = player.board;
  if (hasActivePiece(board)) markShape(board.grid, board.pieces[board.currentPiece], 1, player.say);
}

EndReason endReason(const Board& board, int timeLeft) {
  for (const EndCheck& check : endChecks)
    if (check.holds(board, timeLeft)) return check.reason;
  return END_NONE;
}

const char* endLine(EndReason reason) {
  for (const EndCheck& check : endChecks)
    if (check.reason == reason) return check.line;
  return "";
}
