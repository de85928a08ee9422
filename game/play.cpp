// The rules of one or more boards: the shared clock and weather, each board's fall and
// commands, the attack of a filled level, and the end checks every step runs.
#include "game/play.h"

#include <cstdio>

#include "board/falling.h"
#include "board/grid.h"
#include "game/play_record.h"

namespace {

// A fixed clock reading that never counts as time up: each board's own end checks leave the
// shared clock to the clock step.
constexpr int CLOCK_RUNNING = 1;

bool levelFull(const Grid& grid, int level) {
  for (int x = 0; x < grid.size; ++x)
    for (int z = 0; z < grid.size; ++z)
      if (gridCell(grid, x, level, z) == 0) return false;
  return true;
}

// In StoneSet order. The T is the hardest of the four-cell shapes to pack: on a level coloured
// like a chessboard it covers three squares of one colour and one of the other, where every
// other shape covers two of each.
constexpr AttackPiece attackPieces[] = {
    {STONES_STANDARD, SHAPE_CROSS, "a cross", "Crosses:"},
    {STONES_NO_CROSS, SHAPE_TSHAPE, "a T", "T pieces:"},
};

// The opponent (the next board round) has its next waiting piece (the one after its active
// piece) turned into the attack piece of its stones.
void sendAttack(Play& play, Player players[], int from) {
  int to = (from + 1) % play.boards;
  if (!receiveAttack(play, players, to)) return;
  if (play.rules->console)
    std::printf("\n%s filled a level: %s next piece is %s\n", play.names[from].name,
                play.names[to].possessive, attackPieceFor(players[to].board.stones).article);
}

void afterDrop(Play& play, Player players[], int who, const DropReport& drop) {
  if (drop.landed && play.boards > 1 && play.attacks == 1 &&
      landingFilledALevel(players[who].board))
    sendAttack(play, players, who);
}

bool playing(const Play& play, const Match& match, int who) {
  return match.running == 1 && play.ended[who] == END_NONE;
}

bool isPieceCommand(Command command) {
  return command >= CMD_SLIDE_X_MINUS && command <= CMD_DROP_TO_LANDING;
}

void printEndLine(const Play& play, int who, EndReason reason) {
  if (!play.rules->console) return;
  if (play.rules->namedEndLines) {
    std::printf("\n%s%s", play.names[who].name, endLine(reason));
  } else {
    std::printf("%s", endLine(reason));
  }
}

// A landing's hash goes into the record after the step that brought it, end checks included.
void noteLanding(Play& play, Player players[], int who, bool landed) {
  if (!play.record || !landed) return;
  LogEntry entry;
  entry.kind = LOG_HASH;
  entry.hash = playBoardHash(players[who].board);
  notePlayEntry(*play.record, who, entry);
}

bool allStopped(const Play& play) {
  for (int who = 0; who < play.boards; ++who)
    if (play.ended[who] == END_NONE) return false;
  return true;
}

// The strike itself, without the end checks.
void strike(Play& play, Match& match, Player players[], bool struck[]) {
  if (play.rules->console) std::printf("\nLightning Strikes\n");
  for (int who = 0; who < play.boards; ++who) {
    if (play.ended[who] != END_NONE) continue;
    ++play.strikes[who];
    play.struckPiece[who] = knockOutTopPiece(players[who].board);
    if (struck) struck[who] = true;
  }
  match.weather = drawWeather(play.weatherDraws);
}

}  // namespace

const PlayerName MATCH_NAMES[MAX_BOARDS] = {{"Player 1", "Player 1's"}, {"Player 2", "Player 2's"}};

// Console, named end lines, the clock's line at time up, end lines at time up, piece commands
// only. The one-player clock's "time up" has no line break on purpose: the end line that
// follows it starts with one.
const PlayRules ONE_PLAYER_RULES = {true, false, "time up", true, false};
const PlayRules MATCH_RULES = {true, true, "\ntime up\n", false, true};
const PlayRules HEADLESS_RULES = {false, false, "", true, false};

bool landingFilledALevel(const Board& board) {
  const ObjInstance& landed = board.pieces[board.currentPiece - 1];
  Grid without = board.grid;
  markShape(without, landed, 0, nullptr);
  for (int level = 0; level < board.grid.levels; ++level)
    if (levelFull(board.grid, level) && !levelFull(without, level)) return true;
  return false;
}

bool receiveAttack(Play& play, Player players[], int to) {
  Board& target = players[to].board;
  int next = target.currentPiece + 1;
  if (play.ended[to] != END_NONE || !hasActivePiece(target) || next >= MAXOBJECTS) return false;
  makePiece(target, next, attackPieceFor(target.stones).kind);
  ++play.attacksReceived[to];
  return true;
}

const AttackPiece& attackPieceFor(StoneSet stones) {
  for (const AttackPiece& row : attackPieces)
    if (row.stones == stones) return row;
  return attackPieces[0];
}

void startPlay(Play& play, const PlayRules& rules, int boards, int attacks,
               const PlayerName* names) {
  play = Play{};
  play.rules = &rules;
  play.boards = boards;
  play.attacks = attacks;
  play.names = names;
}

void newPlayGame(Play& play, Player players[]) {
  for (int who = 0; who < play.boards; ++who) {
    play.ended[who] = END_NONE;
    play.attacksReceived[who] = 0;
    play.strikes[who] = 0;
    play.struckPiece[who] = -1;
    play.strikeMs[who] = 0;
    markActivePiece(players[who]);
  }
  play.gaveUp = -1;
}

EndReport playEndChecks(Play& play, Match& match, Player players[]) {
  EndReport report;
  for (int who = 0; who < play.boards; ++who) {
    if (play.ended[who] != END_NONE) continue;
    // The active piece is part of the grid whenever the top rows are tested.
    markActivePiece(players[who]);
    EndReason reason = endReason(players[who].board, CLOCK_RUNNING);
    if (reason == END_NONE) continue;
    play.ended[who] = reason;
    report.stopped[who] = true;
    printEndLine(play, who, reason);
  }
  report.over = allStopped(play);
  if (report.over) match.running = -1;
  return report;
}

EndReport playStrike(Play& play, Match& match, Player players[], bool struck[]) {
  strike(play, match, players, struck);
  return playEndChecks(play, match, players);
}

PlayClockReport playClockStep(Play& play, Match& match, Player players[], int weatherOn) {
  PlayClockReport report;
  if (match.running != 1) return report;
  notePlayStep(play, 0, LOG_CLOCK);
  --match.timeLeft;
  if (match.timeLeft <= 0) {
    if (play.rules->console) std::printf("%s", play.rules->timeUpLine);
    for (int who = 0; who < play.boards; ++who) {
      if (play.ended[who] != END_NONE) continue;
      play.ended[who] = END_TIME_UP;
      report.end.stopped[who] = true;
      if (play.rules->timeUpEndLines) printEndLine(play, who, END_TIME_UP);
    }
    match.running = -1;
    report.end.over = true;
    report.outcome = CLOCK_STOPS;
    return report;
  }
  report.outcome = CLOCK_TICKS;
  if (weatherOn == 1) {
    bool due = false;
    for (int who = 0; who < play.boards; ++who)
      due = due || weatherDue(players[who].board, match.timeLeft);
    if (due) match.weather = drawWeather(play.weatherDraws);
    if (match.weather == WEATHER_LIGHTNING) strike(play, match, players, report.struck);
  }
  report.end = playEndChecks(play, match, players);
  return report;
}

PlayFallReport playFallStep(Play& play, Match& match, Player players[], int who) {
  PlayFallReport report;
  if (!playing(play, match, who) || !hasActivePiece(players[who].board)) return report;
  notePlayStep(play, who, LOG_FALL);
  report.fall = fallStep(match, players[who]);
  afterDrop(play, players, who, report.fall.drop);
  report.end = playEndChecks(play, match, players);
  noteLanding(play, players, who, report.fall.drop.landed);
  return report;
}

PlayCommandReport playCommand(Play& play, Match& match, Player players[], int who,
                              Command command) {
  PlayCommandReport report;
  if (!playing(play, match, who)) return report;
  bool pieceCommand = isPieceCommand(command);
  if (play.rules->pieceCommandsOnly && !pieceCommand) return report;
  if (pieceCommand && play.record) {
    LogEntry entry;
    entry.kind = LOG_COMMAND;
    entry.command = command;
    notePlayEntry(*play.record, who, entry);
  }
  report.command = applyCommand(players[who], command, match.weather);
  // The camera and character commands leave the board as it was: they can end nothing.
  if (!pieceCommand) return report;
  afterDrop(play, players, who, report.command.drop);
  report.end = playEndChecks(play, match, players);
  noteLanding(play, players, who, report.command.drop.landed);
  return report;
}
