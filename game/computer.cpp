// The computer's levels and its timer step: think, choose a landing, carry it out at a
// person's pace.
#include "game/computer.h"

#include <cstring>

#include "game/versus_keys.h"

namespace {

constexpr ComputerSetting computerSettings[] = {
    {CPU_EASY, "easy", 1200, 300, 50, 0, false, &TUNED_WEIGHTS},
    {CPU_MEDIUM, "medium", 900, 220, 8, 0, false, &TUNED_WEIGHTS},
    {CPU_HARD, "hard", PERSON_THINK_MS, PERSON_PRESS_MS, 2, 0, false, &TUNED_WEIGHTS},
    {CPU_EXPERT, "expert", PERSON_THINK_MS, PERSON_PRESS_MS, 1, 12, true, &EXPERT_WEIGHTS},
};
static_assert(sizeof(computerSettings) / sizeof(computerSettings[0]) == CPU_LEVELS,
              "one row per level, in level order");

constexpr bool keepsAPersonsPace() {
  for (const ComputerSetting& s : computerSettings)
    if (s.thinkMs < PERSON_THINK_MS || s.pressMs < PERSON_PRESS_MS) return false;
  return true;
}
static_assert(keepsAPersonsPace(), "no level is quicker than a person");

// The tactics' margins: a drop run is started only when it lands this long before the next
// fall tick is due; a piece this many levels or fewer above its landing is brought down
// whatever the pace says; and the room a piece takes, in cells, as the pace counts it (a little
// more than the 4.2 cells of the average piece: some room is lost on the way).
constexpr int TICK_MARGIN_MS = 40;
constexpr int PACE_NEAR_LEVELS = 3;
constexpr double PACE_CELLS_PER_PIECE = 4.5;

Placement found[MAX_PLACEMENTS];

// Among the best `choices` landings, the i-th best with weight choices - i.
int chooseAmongBest(ComputerState& cpu, int count, int choices) {
  int n = count < choices ? count : choices;
  if (n <= 1) return 0;
  int total = n * (n + 1) / 2;
  int draw = drawRange(cpu.choice, total);
  for (int i = 0; i < n; ++i) {
    draw -= n - i;
    if (draw <= 0) return i;
  }
  return n - 1;
}

bool sameGrid(const Grid& a, const Grid& b) {
  return std::memcmp(a.cells, b.cells, sizeof a.cells) == 0;
}

// Searches from where the piece stands; keeps the landing chosen for this piece while it can
// still be reached, so that a weaker level does not waver between equals and the expert's
// look ahead is made once a piece.
void replan(ComputerState& cpu, const Board& board, bool icy) {
  ++cpu.plans;
  const ComputerSetting& setting = computerSetting(cpu.level);
  cpu.searched = true;
  cpu.hasPlan = false;
  cpu.next = 0;
  cpu.expected = pieceStateOf(board.pieces[board.currentPiece]);
  cpu.expectedGrid = board.grid;
  int count = findPlacements(board, *cpu.weights, found, MAX_PLACEMENTS, icy);
  if (count == 0) return;
  int pick = -1;
  if (cpu.hasTarget)
    for (int i = 0; i < count && pick < 0; ++i)
      if (found[i].target == cpu.target) pick = i;
  if (pick < 0) {
    if (setting.lookAhead > 0)
      count = findPlacementsLookingAhead(board, *cpu.weights, setting.lookAhead, found,
                                         MAX_PLACEMENTS, icy);
    pick = chooseAmongBest(cpu, count, setting.choices);
  }
  cpu.plan = found[pick];
  cpu.target = cpu.plan.target;
  cpu.hasTarget = true;
  cpu.hasPlan = true;
}

// From the press of the drop key to the last of `drops` drops, held.
int heldDropsMs(int drops) { return drops <= 1 ? 0 : FIRST_REPEAT_MS + REPEAT_MS * (drops - 2); }

// With tactics, whether the drops that end the plan should wait: in the wind until they can
// land before the next fall tick pushes the piece, and while the game is ahead of its pace.
bool dropsWait(const ComputerState& cpu, const Board& board, const Match& match, int nowMs) {
  const PieceState now = pieceStateOf(board.pieces[board.currentPiece]);
  int drops = cpu.plan.length - cpu.next + 1;  // the landing's drop too
  // The pace counts to the landing: the drops start that much sooner.
  if (nowMs + heldDropsMs(drops) < cpu.paceUntil &&
      now.level - cpu.plan.target.level > PACE_NEAR_LEVELS)
    return true;
  if (match.weather != WEATHER_WINDY || cpu.fellAt < 0) return false;
  const int interval = board.fallInterval;
  int run = heldDropsMs(drops) + TICK_MARGIN_MS;
  if (run >= interval) return false;  // no gap between two ticks is long enough
  int sinceTick = (nowMs - cpu.fellAt) % interval;
  return sinceTick + run >= interval;
}

bool dropsToTheEnd(const ComputerState& cpu) {
  for (int i = cpu.next; i < cpu.plan.length; ++i)
    if (cpu.plan.commands[i] != CMD_DROP) return false;
  return true;
}

// Notes a new piece and the fall it has seen since its last look.
void look(ComputerState& cpu, const Board& board, const Match& match, int nowMs) {
  const ComputerSetting& setting = computerSetting(cpu.level);
  const ObjInstance& piece = board.pieces[board.currentPiece];
  if (board.currentPiece != cpu.piece) {
    cpu.piece = board.currentPiece;
    cpu.readyAt = nowMs + setting.thinkMs;
    cpu.hasTarget = false;
    cpu.searched = false;
    cpu.hasPlan = false;
    cpu.holding = false;
    cpu.seenLevel = piece.level;
    cpu.paceUntil = 0;
    if (setting.tactics) {
      // The pieces the room left still takes, spread over the time left.
      double pieces = roomLeft(board) / PACE_CELLS_PER_PIECE;
      if (pieces > MAXOBJECTS - board.currentPiece) pieces = MAXOBJECTS - board.currentPiece;
      if (pieces >= 1) cpu.paceUntil = nowMs + static_cast<int>(match.timeLeft * 1000.0 / pieces);
    }
    return;
  }
  if (piece.level < cpu.seenLevel) cpu.fellAt = nowMs;
  cpu.seenLevel = piece.level;
}

}  // namespace

const ComputerSetting& computerSetting(ComputerLevel level) {
  return computerSettings[level >= 0 && level < CPU_LEVELS ? level : CPU_HARD];
}

void startComputer(ComputerState& cpu, ComputerLevel level, uint64_t seed) {
  cpu = ComputerState{};
  cpu.level = level;
  cpu.choice = seededStream(seed);
  cpu.weights = computerSetting(level).weights;
}

Command computerChoose(ComputerState& cpu, const Player& player, const Match& match, int nowMs) {
  const Board& board = player.board;
  if (!hasActivePiece(board)) return CMD_NONE;
  const ComputerSetting& setting = computerSetting(cpu.level);
  look(cpu, board, match, nowMs);
  if (nowMs < cpu.readyAt) return CMD_NONE;
  // A plan stands while the piece and the grid are as its last command, or its search, left
  // them; anything else (the fall, the wind, a skid, lightning) calls for a new one.
  PieceState now = pieceStateOf(board.pieces[board.currentPiece]);
  if (!cpu.searched || now != cpu.expected || !sameGrid(board.grid, cpu.expectedGrid))
    replan(cpu, board, setting.tactics && match.weather == WEATHER_ICY);
  // After the plan's commands, the drop that lands the piece where it rests.
  Command command = CMD_DROP;
  if (cpu.hasPlan) {
    if (cpu.next < cpu.plan.length) command = cpu.plan.commands[cpu.next];
    if (setting.tactics && command == CMD_DROP && !cpu.holding && dropsToTheEnd(cpu) &&
        dropsWait(cpu, board, match, nowMs))
      return CMD_NONE;
  } else if (setting.tactics) {
    return CMD_NONE;  // no landing but those that end the game: a strike may yet make room
  }
  // The hands: a drop while the key is held comes at the key's repeat, else a press.
  if (cpu.holding && command == CMD_DROP &&
      nowMs <= cpu.holdStart + heldDropsMs(cpu.holdRepeats + 2) + REPEAT_MS) {
    if (nowMs < cpu.holdStart + heldDropsMs(cpu.holdRepeats + 2)) return CMD_NONE;
    ++cpu.holdRepeats;
  } else {
    if (nowMs < cpu.pressedAt + setting.pressMs) return CMD_NONE;
    cpu.pressedAt = nowMs;
    cpu.holding = command == CMD_DROP;
    cpu.holdStart = nowMs;
    cpu.holdRepeats = 0;
  }
  if (cpu.hasPlan && cpu.next < cpu.plan.length) {
    cpu.expected = cpu.plan.after[cpu.next];
    ++cpu.next;
  } else {
    cpu.searched = false;
  }
  return command;
}

void computerApplied(ComputerState& cpu, const Player& player) {
  const Board& board = player.board;
  cpu.expectedGrid = board.grid;
  if (hasActivePiece(board) && board.currentPiece == cpu.piece)
    cpu.seenLevel = board.pieces[board.currentPiece].level;
}
