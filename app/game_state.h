// The one record of game-wide values and the screen enumeration it uses. Plain types only, no
// GL or GLUT. What belongs to one board (its pieces, camera, character, panels) is its Player's.
#pragma once

#include "game/key_bindings.h"
#include "game/net_messages.h"
#include "game/play.h"
#include "game/player.h"
#include "game/versus.h"
#include "input/pad_mapping.h"

// Players of a game; a one-player game is player 0.
constexpr int MAX_PLAYERS = MAX_BOARDS;
constexpr int PLAYER_ONE = 0;

// The screens of the main window, in the order of the dispatch tables.
enum ScreenState : int {
  SCREEN_PLAY,  // a game of one or two boards, as the session plays it
  SCREEN_TITLE,
  SCREEN_HISCORES,
  SCREEN_ABOUT,
  SCREEN_PLAYERS,
  SCREEN_MAIN_MENU,
  SCREEN_KEYS,
  SCREEN_SETTINGS,
  SCREEN_CHARACTER,
  SCREEN_INSTRUCTIONS,
  SCREEN_PLAY_END,  // the end of a game, its lines and keys the session's
  SCREEN_HISCORE_ENTRY,
  SCREEN_BOARD_SETTINGS,
  SCREEN_KEY_BINDINGS,  // the options screen's keys table, where keys are rebound
  SCREEN_REPLAYS,       // the kept replays, newest first, to choose one to watch
  SCREEN_NET_LOBBY,     // a network game's Host and Join screen and its lobby
  SCREEN_COUNT
};

// The palettes of the pieces.
constexpr int PALETTE_STANDARD = 0;
constexpr int PALETTE_COLOUR_SAFE = 1;

// The player-mode menu's choices, as `playerMode` holds them (0 before the first choice).
constexpr int PLAYER_MODE_ONE = 1;
constexpr int PLAYER_MODE_MATCH = 2;        // two players at one keyboard
constexpr int PLAYER_MODE_VS_COMPUTER = 3;  // one player against the computer
constexpr int PLAYER_MODE_NETWORK = 4;      // one player against another machine's

// Member initialisers are the stored start values; setStartValues() assigns the set ones.
// Two-valued flags hold 1 or -1 and are flipped by sign.
struct GameState {
  // Screen and window: start-up sets them, every reshape stores the size, the pop-up menu the
  // display mode. They survive games. The screen changes only through goToScreen (a program
  // starts on the title).
  ScreenState screen = SCREEN_TITLE;
  int windowWidth = 0;
  int windowHeight = 0;
  int fullScreen = 0;
  int screenWidth = 0;
  // The window's size as full screen found it, which "Window View" gives back.
  int windowedWidth = 0;
  int windowedHeight = 0;
  int mainWindow = 0;

  // Settings: written by the settings screens and the pop-up menu, read from settings.ini at
  // start-up and saved there whenever one changes, never reset.
  int difficulty = 0;
  int gameTime = 240;
  int weatherOn = 1;
  int showGuidelines = -1;
  int showBoundaries = -1;
  int playerMode = 0;
  // Board settings: the tower's height in levels and the stones dealt.
  int towerHeight = TOWER_STANDARD_HEIGHT;
  StoneSet stones = STONES_STANDARD;
  int soundOn = 1;
  // 1: a landing that fills a level of a match sends the opponent the hardest piece its stones
  // hold (a cross, or a T without the cross); -1: it does not.
  int attacks = 1;
  // The keys of the one-player game and of each match player.
  KeyBindings keys = defaultKeyBindings();
  // What each pad control does in a game, for every pad.
  PadBindings padBindings = defaultPadBindings();
  // The pieces' colours: PALETTE_STANDARD or PALETTE_COLOUR_SAFE.
  int palette = 0;
  // 1: the score panel shows the next piece's shape; -1: it does not.
  int showNextPiece = -1;

  // The game in progress that its players share: newGame and startGame reset it, the timers
  // and the pop-up menu change it.
  Match match;
  // Each player's board, camera, character, panels and driver.
  Player players[MAX_PLAYERS];
  // The character screen's chooser in a match (0 or 1), and the play: the rules of the game's
  // boards (one, or a match's two) and what they keep between the steps and over a match.
  int chooser = 0;
  Play play;

  // The run of rounds: the character screen starts a run, the end screen continues or closes it.
  int round = 0;
  int targetScore = 200;
  static constexpr int finalRound = 7;
  int totalScore = 0;

  // High-score entry: the end screen picks the rank, the entry screen types the initials;
  // newGame sets the initials to "AAA", the cursor is never reset.
  int entryRank = -1;
  char typedInitials[4] = {0, 0, 0, 0};
  int initialsCursor = 0;
  // A match's entries: the player whose total is being entered (-1: a one-player entry) and
  // the one whose total may enter next (-1: none).
  int entryPlayer = -1;
  int nextEntryPlayer = -1;
};

extern GameState gameState;

// The player of a one-player game.
inline Player& playerOne() { return gameState.players[PLAYER_ONE]; }
// The player whose character the character screen shows: player one but in a match's choice.
inline Player& choosingPlayer() {
  return gameState
      .players[gameState.playerMode == PLAYER_MODE_MATCH ? gameState.chooser : PLAYER_ONE];
}

// The game settings in force (tower, stones, game time, difficulty, weather, attacks), as a
// network match's host offers them and a replay's header keeps them.
NetSettings settingsInForce();
// Puts those settings in force, as a replay plays on its game's and then gives the player's back.
void useSettings(const NetSettings& settings);

// Start-up's set start values (window size, mode, difficulty, time, weather, run).
void setStartValues();

// Back to the stored values, then the set ones: what start-up has before it loads anything.
// Test fixtures call it too.
void resetGameState();
