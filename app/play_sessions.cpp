// The player modes' sessions: each mode's row lives with the code that plays it.
#include "app/play_sessions.h"

#include "app/cpu_run.h"
#include "app/game_state.h"
#include "app/match_screens.h"
#include "app/net_game.h"
#include "app/one_player_run.h"

const PlaySession& sessionForMode(int playerMode) {
  switch (playerMode) {
    case PLAYER_MODE_MATCH:
      return TWO_PLAYER_MATCH;
    case PLAYER_MODE_VS_COMPUTER:
      return VS_CPU_SESSION;
    case PLAYER_MODE_NETWORK:
      return NET_MATCH_SESSION;
    default:
      return ONE_PLAYER_RUN;
  }
}
