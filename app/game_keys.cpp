// Game keys: each key becomes a command for player one through the keys in force and the play's
// rules, which say when it ends the game; the dump and quitting concern the whole game and are
// answered here.
#include "app/game_keys.h"

#include <GL/freeglut.h>

#include "app/game_flow.h"
#include "app/game_sounds.h"
#include "app/game_state.h"
#include "game/commands.h"
#include "game/key_bindings.h"
#include "game/play.h"
#include "sound/sound.h"

namespace {

void gameKey(int key) {
  if (gameState.match.running == -1) return;
  Player& player = playerOne();
  Command command = gameCommandFor(gameState.keys, key, player.camera.turnSteps);
  switch (command) {
    case CMD_DUMP:
      printDump(player, gameState.match, gameState.round);
      break;
    case CMD_QUIT:
      endGame();
      break;
    default: {
      PlayCommandReport report =
          playCommand(gameState.play, gameState.match, gameState.players, PLAYER_ONE, command);
      hearEvents(commandEvents(command, report.command), PAN_CENTRE);
      if (report.end.over) endGame();
      break;
    }
  }
}

}  // namespace

void gameKeys(unsigned char key, int, int) { gameKey(key); }

void gameSpecialKeys(int key, int, int) { gameKey(KEY_SPECIAL + key); }
