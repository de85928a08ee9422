// The match's timers on a clock of their own: the rules' steps in the order they fall due.
#include "game/match_timers.h"

// Each turn of the loop runs the one timer due first, then moves that timer on by its own
// interval.
void runMatchTimers(Play& play, Match& match, Player players[VERSUS_PLAYERS],
                    ComputerState* const computers[VERSUS_PLAYERS], int weatherOn,
                    MatchTimers& timers, int who) {
  while (match.running == 1 && play.ended[who] == END_NONE) {
    // Equal times pick board 0: with both falls due at 1000, board 0 falls first.
    int fall = timers.fallMs[0] <= timers.fallMs[1] ? 0 : 1;
    if (timers.clockMs <= timers.fallMs[fall] && timers.clockMs <= timers.computerMs) {
      playClockStep(play, match, players, weatherOn);
      timers.clockMs += MATCH_CLOCK_MS;
    } else if (timers.fallMs[fall] <= timers.computerMs) {
      playFallStep(play, match, players, fall);
      // Read after the fall step, so an interval that step changes already sets this board's next
      // fall.
      timers.fallMs[fall] += players[fall].board.fallInterval;
    } else {
      for (int p = 0; p < VERSUS_PLAYERS; ++p) {
        // The loop watches only board `who`, so the other board may have ended already.
        if (!computers[p] || play.ended[p] != END_NONE) continue;
        Command c = computerChoose(*computers[p], players[p], match, timers.computerMs);
        if (c == CMD_NONE) continue;
        playCommand(play, match, players, p, c);
        computerApplied(*computers[p], players[p]);
      }
      timers.computerMs += COMPUTER_TICK_MS;
    }
  }
}
