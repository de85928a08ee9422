// The Player record and the Match it plays in: what one board's game holds (its board, camera,
// character, panels and driver) and what every board of a game shares (pause, clock, weather).
#pragma once

#include "board/board.h"

enum Weather : int {
  WEATHER_SUNNY = 0,
  WEATHER_FOGGY = 1,
  WEATHER_ICY = 2,
  WEATHER_WINDY = 3,
  WEATHER_LIGHTNING = 4,
  WEATHER_FAIR = 5
};

// The game in progress, shared by its players. newGame resets it, the clock counts it down.
// Two-valued flags hold 1 or -1 and are flipped by sign.
struct Match {
  int running = -1;
  int timeLeft = 0;
  Weather weather = WEATHER_SUNNY;
};

// The camera of a board's view: the game keys move it, the run start and key "5" reset it.
struct Camera {
  double x = 0;
  double y = -5;
  double zoom = -15;
  double tilt = 0;
  double turn = 0;
  double roll = 0;
  // Net quarter-ish turn steps of the camera (one per 10 degrees), kept within -35 to 35: the
  // slides follow it.
  int turnSteps = 0;

  static constexpr double tiltStep = 10;
  static constexpr double turnStep = 10;
  static constexpr double rollStep = 10;
};

// The window ids of a player's side panels; 0 names none.
struct PanelIds {
  int score = 0;
  int weather = 0;
  int character = 0;
};

// The kinds of side panel, in the order a player's panels are made, walked and drawn.
enum PanelKind { PANEL_SCORE, PANEL_WEATHER, PANEL_CHARACTER };
constexpr PanelKind PANEL_KINDS[] = {PANEL_SCORE, PANEL_WEATHER, PANEL_CHARACTER};
constexpr int PANEL_KIND_COUNT = sizeof PANEL_KINDS / sizeof *PANEL_KINDS;
// The id of the panel of that kind among `ids`.
int& panelId(PanelIds& ids, PanelKind kind);
int panelId(const PanelIds& ids, PanelKind kind);

enum Driver { DRIVER_KEYS, DRIVER_COMPUTER };

struct Player {
  Board board;
  Camera camera;
  int character = 0;
  PanelIds panels;
  Driver driver = DRIVER_KEYS;
  // Where the moves' console lines go: the console in play; a trial copy sets it to null.
  MessageSink say = consoleSink;
  // The wind's last push on this board, as its draw: 1 -x, 2 +x, 3 +z, 4 -z; 0 none yet. The
  // game view blows its dust that way.
  int windPush = 0;
};

// The camera as a run starts and key "5" leaves it.
void resetCamera(Camera& camera);

// Deals 90 fresh pieces of the board's stone set at its start level from the unseeded
// generator (one draw per piece), empties the grid and resets the board's figures; keeps
// startLevel, the stone set and the tower's height. The shapes go through the draw record the
// board's draws carry, if any (recorded, or taken from it in a replay).
void dealBoard(Board& board, int fallInterval);
// The same deal with its shapes drawn from `shapes`; the board's own draws are left unseeded
// (a match seeds them after the deal), on the draw record they carried.
void dealBoardFrom(Board& board, int fallInterval, DrawStream& shapes);
// Turns a waiting piece into a fresh piece of shape `kind` at the start cell.
void makePiece(Board& board, int index, ShapeKind kind);

// A fresh game for one player: a new deal falling at the difficulty's pace, the full time and
// sunny weather. Leaves running, the camera, the character and the panels alone.
void newBoardGame(Match& match, Player& player, int gameTime, int difficulty);
