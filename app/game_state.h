// The one record of game-wide values, with the screen and weather enumerations it uses.
// A leaf header: plain types only, no GL or GLUT.
#pragma once

// Pieces dealt per game.
constexpr int MAXOBJECTS = 90;

// The screens of the main window, in the order of the dispatch tables.
enum ScreenState : int {
  SCREEN_GAME,
  SCREEN_TITLE,
  SCREEN_HISCORES,
  SCREEN_ABOUT,
  SCREEN_PLAYERS,
  SCREEN_MAIN_MENU,
  SCREEN_KEYS,
  SCREEN_SETTINGS,
  SCREEN_CHARACTER,
  SCREEN_INSTRUCTIONS,
  SCREEN_END,
  SCREEN_HISCORE_ENTRY,
  SCREEN_COUNT
};

enum Weather : int {
  WEATHER_SUNNY = 0,
  WEATHER_FOGGY = 1,
  WEATHER_ICY = 2,
  WEATHER_WINDY = 3,
  WEATHER_LIGHTNING = 4,
  WEATHER_FAIR = 5
};

// Member initialisers are the stored start values; setStartValues() assigns the set ones.
// Two-valued flags hold 1 or -1 and are flipped by sign.
struct GameState {
  // Screen and window: start-up sets them, every reshape stores the size, the pop-up menu the
  // display mode, game start and end the panel ids. They survive games.
  ScreenState screen = SCREEN_GAME;
  int windowWidth = 0;
  int windowHeight = 0;
  int fullScreen = 0;
  int screenWidth = 0;
  int mainWindow = 0;
  int scorePanel = 0;
  int weatherPanel = 0;
  int characterPanel = 0;

  // Settings: written by the settings screen and the pop-up menu, never saved, never reset.
  int difficulty = 0;
  int gameTime = 240;
  int weatherOn = 1;
  int showGuidelines = -1;
  int showBoundaries = -1;
  int playerMode = 0;

  // The game in progress: newGame and startGame reset it, the timers, keys and board change it.
  int running = -1;
  int score = 0;
  int timeLeft = 0;
  Weather weather = WEATHER_SUNNY;
  int currentPiece = 0;
  int topLevel = 0;
  int topPiece = 0;
  // 1 once the piece that should enter finds its start cells taken (the tower has reached the
  // start level without meeting the top rows); it never becomes active, and the game ends.
  int entryBlocked = -1;
  int startLevel = 15;
  int fallInterval = 1000;

  // The run of rounds: the character screen starts a run, the end screen continues or closes it.
  int character = 0;
  int round = 0;
  int targetScore = 200;
  static constexpr int finalRound = 7;
  int totalScore = 0;

  // Camera: the game keys move it; the run start and key "5" reset it.
  double camX = 0;
  double camY = -5;
  double camZoom = -15;
  double camTilt = 0;
  double camTurn = 0;
  double camRoll = 0;
  int turnSteps = 0;

  // Constants of the record, never written.
  static constexpr double tiltStep = 10;
  static constexpr double turnStep = 10;
  static constexpr double rollStep = 10;
  static constexpr double tileSpacing = 4;
  static constexpr float fogColour[4] = {0.3f, 0.3f, 0.9f, 1.0f};

  // High-score entry: the end screen picks the rank, the entry screen types the initials;
  // newGame sets the initials to "AAA", the cursor is never reset.
  int entryRank = -1;
  char typedInitials[4] = {0, 0, 0, 0};
  int initialsCursor = 0;
};

extern GameState gameState;

// Start-up's set start values (screen, window size, mode, difficulty, time, weather, run).
void setStartValues();

// Back to the stored values, then the set ones: what start-up has before it loads anything.
// Test fixtures call it too.
void resetGameState();
