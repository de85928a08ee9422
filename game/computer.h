// The computer player: its levels, and one step of its timer that thinks, then carries out its
// plan one command at a time through applyCommand, planning again when the board is not as it
// expected (the fall, the wind, a skid or lightning changed it). Every level keeps a person's
// pace; the levels differ in how well they choose.
#pragma once

#include "board/draws.h"
#include "game/planner.h"

enum ComputerLevel { CPU_EASY, CPU_MEDIUM, CPU_HARD, CPU_EXPERT, CPU_LEVELS };

// A person's pace, which every level keeps: no command sooner than this after a piece enters,
// and no two key presses (a slide, a turn, or the press of the drop key) closer than this, so
// that no second holds more than six. A held drop repeats as a held key does: its first repeat
// FIRST_REPEAT_MS after the press, then one every REPEAT_MS (game/versus_keys.h).
constexpr int PERSON_THINK_MS = 600;
constexpr int PERSON_PRESSES_PER_SECOND = 6;
constexpr int PERSON_PRESS_MS = (1000 + PERSON_PRESSES_PER_SECOND - 1) / PERSON_PRESSES_PER_SECOND;

struct ComputerSetting {
  ComputerLevel level;
  const char* name;
  int thinkMs;  // no command this long after a piece enters
  int pressMs;  // at least this long between two key presses
  int choices;  // how many of the best landings it picks among (1: always the best)
  // How many of the best landings it judges again with the next piece after them (0: none).
  int lookAhead;
  // Whether it uses a person's timing: it starts a drop in the wind just after the fall tick,
  // so that the next push comes after the landing; it lets a piece fall by itself while it is
  // ahead of the pace that fills the tower as the time runs out, so that lightning has more
  // time to make room; and it never drops a piece into the top rows, waiting for a strike.
  bool tactics;
  const PlanWeights* weights;
};

const ComputerSetting& computerSetting(ComputerLevel level);

struct ComputerState {
  ComputerLevel level = CPU_HARD;
  DrawStream choice;  // the draws of the weaker levels' choices
  const PlanWeights* weights = &TUNED_WEIGHTS;
  int piece = -1;     // the piece it is playing
  int readyAt = 0;    // when its thinking ends
  int paceUntil = 0;  // with tactics: it lets the piece fall by itself until then
  // Its hands: the last key press, and the drop key while it is held.
  int pressedAt = -1000000;
  bool holding = false;
  int holdStart = 0;
  int holdRepeats = 0;
  // What it has seen of the fall: the piece's level at its last look, and the last time the
  // piece fell by itself (-1: not yet seen); the fall's rhythm follows from it.
  int seenLevel = 0;
  int fellAt = -1;
  bool hasTarget = false;
  PieceState target;
  // Whether it has searched from where the piece stands now (the plan may be empty: no landing
  // but those that end the game).
  bool searched = false;
  bool hasPlan = false;
  Placement plan;
  int next = 0;         // the plan's next command
  PieceState expected;  // where the piece should stand now
  Grid expectedGrid;    // and the grid as it last saw or left it
  int plans = 0;        // searches made, for the benchmarks
};

// A computer of `level` whose choices draw from a stream seeded with `seed`.
void startComputer(ComputerState& cpu, ComputerLevel level, uint64_t seed);

// The command the computer gives at `nowMs`, or CMD_NONE while it thinks, waits for its hands
// or has no piece. It sees what a player sees: the board and its active piece, the match's
// weather and time left; never the pieces after the active one nor the draws of the wind and
// the ice. The caller applies it (in a match through the match's command) and then calls
// computerApplied, so that the next step compares the board with what it left.
Command computerChoose(ComputerState& cpu, const Player& player, const Match& match, int nowMs);
void computerApplied(ComputerState& cpu, const Player& player);

// The computer's timer looks this often: its hands keep their pace between looks.
constexpr int COMPUTER_TICK_MS = 10;
