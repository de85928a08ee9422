// The computer's levels and its timer step: think, choose a landing, carry it out.
#include "game/computer.h"

#include <cstring>

namespace {

constexpr ComputerSetting computerSettings[] = {
    {CPU_EASY, "easy", 1500, 450, 4},
    {CPU_MEDIUM, "medium", 700, 220, 2},
    {CPU_HARD, "hard", 250, 110, 1},
};
static_assert(sizeof(computerSettings) / sizeof(computerSettings[0]) == CPU_LEVELS,
              "one row per level, in level order");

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

// Searches from where the piece stands; keeps the landing chosen for this piece while it can
// still be reached, so a weaker level does not waver between equals.
void replan(ComputerState& cpu, const Board& board) {
  ++cpu.plans;
  int count = findPlacements(board, *cpu.weights, found, MAX_PLACEMENTS);
  cpu.hasPlan = false;
  if (count == 0) return;
  int pick = -1;
  if (cpu.hasTarget)
    for (int i = 0; i < count && pick < 0; ++i)
      if (found[i].target == cpu.target) pick = i;
  if (pick < 0) pick = chooseAmongBest(cpu, count, computerSetting(cpu.level).choices);
  cpu.plan = found[pick];
  cpu.target = cpu.plan.target;
  cpu.hasTarget = true;
  cpu.hasPlan = true;
  cpu.next = 0;
}

}  // namespace

const ComputerSetting& computerSetting(ComputerLevel level) {
  return computerSettings[level >= 0 && level < CPU_LEVELS ? level : CPU_HARD];
}

void startComputer(ComputerState& cpu, ComputerLevel level, uint64_t seed) {
  cpu = ComputerState{};
  cpu.level = level;
  cpu.choice = seededStream(seed);
}

Command computerChoose(ComputerState& cpu, const Player& player, int nowMs) {
  const Board& board = player.board;
  if (!hasActivePiece(board)) return CMD_NONE;
  const ComputerSetting& setting = computerSetting(cpu.level);
  if (board.currentPiece != cpu.piece) {
    cpu.piece = board.currentPiece;
    cpu.readyAt = nowMs + setting.thinkMs;
    cpu.hasTarget = false;
    cpu.hasPlan = false;
  }
  if (nowMs < cpu.readyAt || nowMs < cpu.nextAt) return CMD_NONE;
  PieceState now = pieceStateOf(board.pieces[board.currentPiece]);
  // A fresh plan starts from where the piece stands; a plan under way from where its last
  // command left the piece and the grid.
  bool asExpected =
      cpu.hasPlan && cpu.next > 0 && now == cpu.expected &&
      std::memcmp(board.grid.cells, cpu.expectedGrid.cells, sizeof board.grid.cells) == 0;
  if (!asExpected) replan(cpu, board);
  Command command = CMD_DROP;  // no landing left but those that end the game: let it fall
  if (cpu.hasPlan && cpu.next < cpu.plan.length) {
    command = cpu.plan.commands[cpu.next];
    cpu.expected = cpu.plan.after[cpu.next];
    ++cpu.next;
  }
  cpu.nextAt = nowMs + setting.periodMs;
  return command;
}

void computerApplied(ComputerState& cpu, const Player& player) {
  cpu.expectedGrid = player.board.grid;
}

Command computerStep(ComputerState& cpu, Player& player, Weather weather, int nowMs) {
  Command command = computerChoose(cpu, player, nowMs);
  if (command == CMD_NONE) return command;
  applyCommand(player, command, weather);
  computerApplied(cpu, player);
  return command;
}
