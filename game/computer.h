// The computer player: its levels, and one step of its timer that thinks, then carries out its
// plan one command at a time through applyCommand, planning again when the board is not as it
// expected (the fall, the wind, a skid or lightning changed it).
#pragma once

#include "board/draws.h"
#include "game/planner.h"

enum ComputerLevel { CPU_EASY, CPU_MEDIUM, CPU_HARD, CPU_LEVELS };

struct ComputerSetting {
  ComputerLevel level;
  const char* name;
  int thinkMs;   // no command this long after a piece enters
  int periodMs;  // at least this long between two commands
  int choices;   // how many of the best landings it picks among (1: always the best)
};

const ComputerSetting& computerSetting(ComputerLevel level);

struct ComputerState {
  ComputerLevel level = CPU_HARD;
  DrawStream choice;  // the draws of the weaker levels' choices
  const PlanWeights* weights = &TUNED_WEIGHTS;
  int piece = -1;   // the piece it is playing
  int readyAt = 0;  // when its thinking ends
  int nextAt = 0;   // the earliest time of its next command
  bool hasTarget = false;
  PieceState target;
  bool hasPlan = false;
  Placement plan;
  int next = 0;         // the plan's next command
  PieceState expected;  // where the piece should stand now
  Grid expectedGrid;    // and the grid as its last command left it
  int plans = 0;        // searches made, for the benchmarks
};

// A computer of `level` whose choices draw from a stream seeded with `seed`.
void startComputer(ComputerState& cpu, ComputerLevel level, uint64_t seed);

// The command the computer gives at `nowMs`, or CMD_NONE while it thinks, waits for its rate
// or has no piece. The caller applies it (in a match through the match's command) and then
// calls computerApplied, so that the next step compares the board with what it left.
Command computerChoose(ComputerState& cpu, const Player& player, int nowMs);
void computerApplied(ComputerState& cpu, const Player& player);

// One step of the computer's timer at `nowMs` on a board of its own: chooses, applies through
// applyCommand and notes. Returns the command applied, or CMD_NONE.
Command computerStep(ComputerState& cpu, Player& player, Weather weather, int nowMs);
