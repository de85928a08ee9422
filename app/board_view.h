// Drawing a board's view: what a frame of the game view shows, from const records.
#pragma once

#include "app/kept_scene.h"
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

// The start of a frame: the fog of the weather (on, with its colour as the clear colour, when
// foggy; off otherwise), then one clear of colour and depth, black but in fog. Each view's fog
// thins with its camera's distance from the board (drawBoardView), so that every view shows its
// board alike.
void beginBoardFrame(Weather weather);
// Floor, walls, tiles, the board's pieces, the aids and the weather, through the perspective
// already in force; only pushes and pops the model-view matrix. Changes nothing but GL state.
// It is drawBoardScene and then drawBoardWeather.
void drawBoardView(const Board& board, const Camera& camera, const BoardViewAids& aids);
// The scene without the weather: floor, walls, tiles, pieces and the aids.
void drawBoardScene(const Board& board, const Camera& camera, const BoardViewAids& aids);
// The weather alone, through the camera, over the scene drawn or given back before it. It writes
// no depth, so the scene's depth stays as the scene left it.
void drawBoardWeather(const Board& board, const Camera& camera, const WeatherLook& look);
// What the scene of a board is drawn from, added to its frame's key: the board, the camera, the
// aids and the weather (whose fog is the scene's), but not the weather's moving look.
void addBoardToSceneKey(SceneKey& key, const Board& board, const Camera& camera,
                        const BoardViewAids& aids);
