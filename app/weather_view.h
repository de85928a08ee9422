// The weather a player sees in the board's view, drawn over what the view has drawn: the flash
// and the strike of lightning, dust in the wind, frost and glints while it is icy. Sunny, fair
// and foggy weather (the fog is the view's own) add nothing.
#pragma once

#include "board/board.h"
#include "game/play.h"
#include "game/player.h"

// How long a strike shows: the sky's flash, and the bolt with the glow of the piece it hit.
constexpr int FLASH_MS = 250;
constexpr int STRIKE_MS = 500;

// What one frame of the weather shows: the weather, the wind's last push (1 -x, 2 +x, 3 +z,
// 4 -z, 0 none), the piece the last strike knocked out (-1 none), the time since that strike
// (negative when the game has had none) and the clock the dust and glints move by.
struct WeatherLook {
  Weather weather = WEATHER_SUNNY;
  int windPush = 0;
  int struckPiece = -1;
  int sinceStrikeMs = -1;
  int nowMs = 0;
  // The sky's flash is already over the kept picture of the scene (showKeptSceneUnderVeil): only
  // the struck piece's glow and the bolt are left, given back and drawn where they reach.
  bool flashLaid = false;
};

// The clock the weather moves by and strikes are stamped with, in milliseconds: GLUT's elapsed
// time (unless a driver that replays a session exactly sets a clock of its own), standing still
// while the game is paused, so that a paused view holds its dust, glints and flash.
int weatherClockMs();
void setWeatherClock(int (*clock)());

// The look of board `who`'s frame at `nowMs`, in the program's elapsed milliseconds: the shared
// weather, the board's wind and its own last strike.
WeatherLook weatherLookOf(const Match& match, const Play& play, const Player& player, int who,
                          int nowMs);

// Whether a frame at another moment would look different: the wind's dust and the ice's glints
// move, and a strike shows for a while after it came.
bool weatherMoves(const WeatherLook& look);

// The sky's flash at this moment, its colour and alpha in `colour`; false while it does not show.
bool skyFlashOf(const WeatherLook& look, float colour[4]);
// Whether the flash is drawn over nothing of the weather's but the struck piece's glow and the
// bolt: true while it shows in weather that adds nothing of its own (no dust, no frost), so that
// it may be laid with the kept picture under them.
bool skyFlashLaysUnderStrike(const WeatherLook& look, float colour[4]);

// Draws the weather through the board view's camera (the model-view matrix in world units,
// one per cell). Reads only its arguments, draws nothing when there is nothing to show, and
// leaves every GL state and matrix as it found them.
void drawWeatherView(const Board& board, const WeatherLook& look);
