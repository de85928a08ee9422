// Drawing a board's view: what a frame of the game view shows, from const records.
#pragma once

#include "app/weather_view.h"
#include "board/board.h"
#include "game/player.h"

// The fog's colour, which is also the clear colour while it is foggy.
constexpr float FOG_COLOUR[4] = {0.3f, 0.3f, 0.9f, 1.0f};

// A view that shows every level a piece can enter at.
constexpr int ALL_LEVELS_SHOWN = -1;

// What the view shows beyond the board: the aids the pop-up menu turns on, and the weather.
struct BoardViewAids {
  bool guide;           // the drop guide under the falling piece
  bool boundaries;      // the board's boundary lattice
  WeatherLook weather;  // drawn over everything else
  // The highest level the view shows (ALL_LEVELS_SHOWN when it shows them all): a falling
  // piece above it is drawn at it, so that a piece entering above the view is seen at once.
  int highestLevel;
};

// The start of a frame: a black clear of colour and depth, then the fog of the weather (on,
// with its clear colour, when foggy; off otherwise). Each view's fog thins with its camera's
// distance from the board (drawBoardView), so that every view shows its board alike.
void beginBoardFrame(Weather weather);
// Clears colour and depth again, with the clear colour the fog left.
void clearBoardFrame();
// Floor, walls, tiles, the board's pieces, the aids and the weather, through the perspective
// already in force; only pushes and pops the model-view matrix. Changes nothing but GL state.
void drawBoardView(const Board& board, const Camera& camera, const BoardViewAids& aids);
