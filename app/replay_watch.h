// Watching a replay: the game played again on the play screen in its own way to play (its
// views, panels, weather and sounds), driven by the replay's log on a timer of its own instead
// of the keys, the clock and the computer, at a speed the viewer sets, ending on the game's own
// end screen. Nothing is recorded and no high-score table is offered.
#pragma once

#include <string>

#include "app/game_state.h"

// Reads the replay at `path` and judges it against this program's format and rules; false
// with the reason (naming both versions, or both rules) when it cannot be watched.
bool loadReplayToWatch(const std::string& path, std::string& why);
// Plays the replay loaded on the play screen; `back` comes up when it ends ("q", or a key on
// its end screen). The player's own settings and run are given back then.
void watchLoadedReplay(ScreenState back);

// The viewer's speeds, in quarters: 1/4x to 8x.
constexpr int REPLAY_SPEEDS = 6;
constexpr int REPLAY_SPEED_QUARTERS[REPLAY_SPEEDS] = {1, 2, 4, 8, 16, 32};
