// A one-board game played by the computer with no window: the clock, fall and computer timers
// driven by a simulated millisecond clock, every draw (deal, weather, wind, ice) from streams
// seeded by the game's seed, so the same seed replays the same game. The benchmarks, the
// weight tuning and the tests play it.
#pragma once

#include <vector>

#include "game/computer.h"
#include "game/play.h"

struct HeadlessConfig {
  uint64_t seed = 1;
  ComputerLevel level = CPU_HARD;
  int seconds = 240;
  int difficulty = 3;
  int weatherOn = 1;
  int towerHeight = TOWER_STANDARD_HEIGHT;
  StoneSet stones = STONES_STANDARD;
  const PlanWeights* weights = nullptr;  // the level's own unless given
};

struct LoggedCommand {
  int ms;
  Command command;
  int piece;  // the piece it moved
  Weather weather;
};

enum HeadlessEvent { EVENT_CLOCK, EVENT_FALL, EVENT_COMPUTER, EVENT_OVER };

struct HeadlessGame {
  HeadlessConfig config;
  Match match;
  Player player;  // its board's own draws give the wind's pushes and the ice's skids
  // The one board's rules, silent; its weather stream is seeded from the game's seed.
  Play play;
  ComputerState cpu;
  int now = 0;
  int nextClock = 0;
  int nextFall = 0;
  int nextComputer = 0;
  EndReason end = END_NONE;
  std::vector<LoggedCommand> log;
  Command lastCommand = CMD_NONE;  // the computer's command of the last event, if any
};

void startHeadless(HeadlessGame& game, const HeadlessConfig& config);
// Runs the next timer due (the clock first, then the fall, then the computer on a tie) through
// the play's steps, which run the end checks. EVENT_OVER once the game has ended.
HeadlessEvent stepHeadless(HeadlessGame& game);
// Plays the game to its end; returns the score.
int playHeadless(HeadlessGame& game, const HeadlessConfig& config);
