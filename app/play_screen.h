// The one play screen for one or two boards and its end screen. What differs between the
// one-player run, the two-player match and the run against the computer is a session row: its
// boards, how each is seen, what its keys mean, its end screen's lines and keys. A new way to
// play is a new row.
#pragma once

#include "app/screen_table.h"
#include "app/weather_view.h"
#include "game/player.h"
#include "game/versus.h"
#include "render/draw.h"

// Where a board is drawn in the main window.
enum BoardViewport {
  // The whole window, its perspective in the model-view matrix (the one-player arrangement,
  // which the reshape sets up and the lights are placed through).
  VIEWPORT_WHOLE_WINDOW,
  // The left or right half, each with a perspective of its own in the projection matrix.
  VIEWPORT_HALF,
};

// Which camera a board is seen through.
enum BoardCamera {
  CAMERA_PLAYERS_OWN,  // its player's camera, moved by the camera keys
  CAMERA_MATCH_FIXED,  // the match's fixed camera (matchCamera)
};

// What drives a board's piece.
enum BoardDriver {
  DRIVEN_BY_KEYS_X_REPEATS,     // keys, X's auto-repeat acting again on a held key
  DRIVEN_BY_KEYS_GAME_REPEATS,  // keys, the game's own repeats of held slides and drops
  DRIVEN_BY_THE_COMPUTER,       // the computer's timer
  DRIVEN_BY_THE_REPLAY,         // a replay's log, on the replay's timer
  DRIVEN_BY_REMOTE_LOG,         // the other machine's log, replayed by the network session
};

constexpr int PLAY_MAX_BOARDS = 2;

struct PlayBoard {
  BoardDriver driver;
  BoardCamera camera;
};

// One way to play. Null operations do nothing.
struct PlaySession {
  int playerMode;           // the player mode it is played in
  const PlayerName* names;  // how the console lines name the players
  int boards;               // 1 or 2
  PlayBoard board[PLAY_MAX_BOARDS];
  BoardViewport viewport;
  // The highest level a board's view shows (ALL_LEVELS_SHOWN: every one).
  int highestLevel;
  // How many players choose a character before it starts, and its start from the character
  // screen's last "S".
  int choosers;
  void (*start)();
  // Called as each game starts (game number `game`: its boards, screen, panels and timers set)
  // and as each ends (after it was recorded).
  void (*gameStarts)(int game);
  void (*gameEnds)();
  // Arms the game's timers as the play screen is entered, carrying a new game number (the
  // screen's leave changes the number again, which stops them).
  void (*armTimers)();
  // A key in a game while it runs ("q", "i", Enter and the bound keys; a special key comes as
  // KEY_SPECIAL plus GLUT's number), and its release.
  void (*keys)(int key);
  void (*keyUp)(int key);
  // The pop-up menu: "Exit" ends the game on the players' behalf, "New Game" starts it afresh,
  // a pause or its end has been toggled.
  void (*giveUp)();
  void (*restart)();
  void (*pauseToggled)();
  // The end screen: what it draws, and its keys (the continue rule, the high-score offer).
  void (*drawEnd)();
  void (*endKeys)(unsigned char key);
};

// The session being played, or last played (the one-player run before any).
const PlaySession& playSession();
// Plays `session` from now on: the play screen's and the end screen's rows follow it.
void usePlaySession(const PlaySession& session);
// Whether the play screen is up: its keys sound what they do to a piece, not a click.
bool playScreenUp();
// The panels of the session's layout for the display mode in force; a panel of another layout
// whose place stays the same is kept.
void createPlayPanels();

// Board `who`'s viewport in a window of width x height: the left or right half.
PixelRect matchViewport(int who, int width, int height);
// The match's fixed camera of a half, where the human's camera starts (and "5" takes it back)
// against the computer.
Camera matchCamera();
// The weather board `who`'s view shows at `nowMs`: the game's, with that board's own strike.
WeatherLook boardWeatherLook(int who, int nowMs);

// The one-player view's perspective for a window of width x height, multiplied into the
// current matrix (the model-view one: the whole window's arrangement).
void multiplyGamePerspective(int width, int height);

// The play screen's row operations.
void enterPlayScreen();
void leavePlayScreen();
// Every board's scene, then every board's weather over them; a frame in which only the
// weather moved gives the scenes back from the kept picture. It only draws.
void drawPlayScreen();
void reshapePlayScreen(int width, int height);
bool playScreenMoves();
HeldKeys playHeldKeys();
void playKeys(unsigned char key, int x, int y);
void playKeyUp(unsigned char key, int x, int y);
void playSpecialKeys(int key, int x, int y);
void playSpecialKeyUp(int key, int x, int y);

// The end screen's row operations.
void drawPlayEndScreen();
void playEndKeys(unsigned char key, int x, int y);
