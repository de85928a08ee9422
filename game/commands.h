// What a key asks of a player: the key table turned into commands, and a command applied.
#pragma once

#include "board/falling.h"
#include "game/player.h"

enum Command {
  CMD_NONE,  // a key of the game that does nothing now (or no key of the game)
  CMD_TILT_UP,
  CMD_TILT_DOWN,
  CMD_TURN_LEFT,
  CMD_TURN_RIGHT,
  CMD_ZOOM_IN,
  CMD_ZOOM_OUT,
  CMD_CAMERA_LEFT,
  CMD_CAMERA_RIGHT,
  CMD_CAMERA_DOWN,
  CMD_CAMERA_UP,
  CMD_ROLL,
  CMD_CAMERA_RESET,
  CMD_SLIDE_X_MINUS,
  CMD_SLIDE_X_PLUS,
  CMD_SLIDE_Z_MINUS,
  CMD_SLIDE_Z_PLUS,
  CMD_TURN_CLOCKWISE,
  CMD_TURN_ANTICLOCKWISE,
  CMD_DROP,
  CMD_DROP_TO_LANDING,  // drop steps until the piece lands
  CMD_CHARACTER_PREVIOUS,
  CMD_CHARACTER_NEXT,
  CMD_DUMP,
  CMD_QUIT,
  CMD_COUNT
};

// The four slides of the game screen as the player sees them; which board direction each means
// follows the camera.
enum Slide { SLIDE_LEFT, SLIDE_RIGHT, SLIDE_IN, SLIDE_OUT, SLIDES };
// The board slide that `slide` means with the camera `turnSteps` turned.
Command slideCommand(Slide slide, int turnSteps);

// What applying a command did.
struct CommandReport {
  bool moved = false;  // a slide or turn moved the piece, or a drop step ran
  DropReport drop;
};

// Applies a camera, piece or character command to the player; a piece command does nothing
// while the board has no active piece. The drop's landing skids when `weather` is icy.
// CMD_DUMP and CMD_QUIT are the caller's: they concern the whole game.
CommandReport applyCommand(Player& player, Command command, Weather weather);

// The "i" dump: the grid, then the game's figures, the orientation of the current piece last.
void printDump(const Player& player, const Match& match, int round);
