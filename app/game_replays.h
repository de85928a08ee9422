// Every local game kept as a replay: its steps recorded from its start, its header and draws
// taken from the game, and the whole saved into the replays folder as its end screen comes up.
// While a replay is watched nothing is recorded and the one-player game's draws come from the
// replay instead.
#pragma once

#include <string>

#include "game/replay_file.h"

// Called by each way to play as a game starts: for a one-player game after its play is set up
// and before the deal (its draws are recorded, or given back while a replay is watched); for a
// match game after both boards are dealt.
void startGameRecord(ReplayMode mode);
// The dump asked for, and the game given up ("q" when `byKey`, whose line a match prints; the
// menu's "Exit" otherwise), noted among the first board's steps.
void noteGameDump();
void noteGameQuit(bool byKey);
// Called as the game's end screen comes up: the replay of the game saved (never while one is
// watched, nor of a game whose record broke).
void saveGameReplay();

// Saves `replay` into the replays folder and keeps that folder to the newest REPLAYS_KEPT plus
// the replays whose scores still stand in a high-score table; "" when it could not be saved
// (one line on stderr). A network match hands its finished game here.
std::string keepReplay(const Replay& replay);

// Whether a replay is being watched, and which: set by the watching screen for the games it
// starts, cleared when it ends.
bool watchingReplay();
const Replay& watchedReplay();
void watchReplay(const Replay* replay);

// Whether the replays folder keeps the replay of `header` for the entries of its board
// setup's table in `scores` (the scores of the table, any order): a one-player game's score,
// or a run's or match's total after it, equal to one of them.
bool replayScoreInTable(const ReplayHeader& header, const int* scores, int count);
