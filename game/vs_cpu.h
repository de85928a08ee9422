// A run against the computer: one game per round on the two boards of a match, the human on
// board 0 and the computer on board 1. The computer grows stronger from round to round, and
// only a game in which the human beats the computer's score goes on to the next round.
#pragma once

#include "board/board.h"
#include "game/computer.h"
#include "game/versus.h"

constexpr int VS_CPU_HUMAN = 0;
constexpr int VS_CPU_COMPUTER = 1;

// The console lines of the run speak to the human at the keyboard about the computer.
extern const PlayerName VS_CPU_NAMES[VERSUS_PLAYERS];

enum VsCpuResult { VS_CPU_HUMAN_WINS, VS_CPU_COMPUTER_WINS, VS_CPU_DRAW, VS_CPU_GIVEN_UP };

// The computer's level in round `round` (0 first): easy in rounds 0 to 2, medium in 3 to 5,
// hard in 6 and expert in 7, the final battle; a round past the table plays expert.
ComputerLevel computerLevelForRound(int round);

// Who won a game of the run, by score alone: the tower's height gives no tie-break here, since
// only a higher score beats the computer. A game the human gave up (`humanGaveUp`) goes to the
// computer whatever the scores: ending a round early is not winning it.
VsCpuResult vsCpuResult(const Board& human, const Board& computer, bool humanGaveUp);

// Whether the run goes on after round `round`: the human beat the computer's score and the
// round was not the final battle (`finalRound`).
bool vsCpuContinues(int round, int finalRound, VsCpuResult result);
