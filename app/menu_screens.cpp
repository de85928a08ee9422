// The menu and information screens: each one a table of texts walked by one routine, and a
// keyboard operation that hands over to the next screen.
#include "app/menu_screens.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

#include "app/game_flow.h"
#include "app/game_sounds.h"
#include "app/game_state.h"
#include "game/difficulty.h"
#include "render/catalogue_gl.h"
#include "render/draw.h"
#include "render/draw_text.h"

namespace {

constexpr int TITLE_MODEL = 4;  // the white knight
constexpr float TITLE_MODEL_LIFT = 0.2f;
constexpr float TITLE_MODEL_DEPTH = -1.0f;
constexpr float TITLE_MODEL_SCALE = 0.125f;

constexpr int GAME_TIME_STEP = 60;
constexpr int GAME_TIME_WRAP = 300;
constexpr int DIFFICULTY_WRAP = 6;

template <int N>
constexpr int rowsOf(const ScreenText (&)[N]) {
  return N;
}

// The line feed has no glyph and draws nothing: the title stands on one line.
constexpr ScreenText titleTexts[] = {
    {-0.55f, 0.9f, "Stonerise\n Regalia GL", TEXT_LARGE, nullptr},
    {-0.225f, -0.8f, "Press S to start", TEXT_LARGE, nullptr},
    {0.6f, -0.9f, nullptr, TEXT_SMALL, [] { return SHORT_CREDIT; }},
};

constexpr ScreenText mainMenuTexts[] = {
    {-0.25f, 0.7f, "1) Play Game", TEXT_LARGE, nullptr},
    {-0.25f, 0.5f, "2) See keys", TEXT_LARGE, nullptr},
    {-0.25f, 0.3f, "3) See High Scores", TEXT_LARGE, nullptr},
    {-0.25f, 0.1f, "4) Game Options", TEXT_LARGE, nullptr},
    {-0.25f, -0.1f, "5) Instructions", TEXT_LARGE, nullptr},
    {-0.25f, -0.3f, "Q) Quit", TEXT_LARGE, nullptr},
    {-0.25f, -0.6f, "A) About", TEXT_LARGE, nullptr},
};

// "Press B to go back" stands right of the centre here, unlike the other screens.
constexpr ScreenText instructionsTexts[] = {
    {-0.2f, 0.9f, "Instructions", TEXT_LARGE, nullptr},
    {-0.7f, 0.6f, "The aim of the game is to build a keep for your warrior.", TEXT_LARGE, nullptr},
    {-0.7f, 0.5f, "However, you only have a limited amount of time, and if the", TEXT_LARGE,
     nullptr},
    {-0.7f, 0.4f, "weather turns foul, building may not be as easy as you might", TEXT_LARGE,
     nullptr},
    {-0.7f, 0.3f, "expect.", TEXT_LARGE, nullptr},
    {-0.7f, 0.2f, "", TEXT_LARGE, nullptr},
    {-0.7f, 0.1f, "You must also remember to build as sturdy a tower as", TEXT_LARGE, nullptr},
    {-0.7f, 0.0f, "possible, for there is no point in building a tower quickly", TEXT_LARGE,
     nullptr},
    {-0.7f, -0.1f, "if it is to fall down at the slightest hint of a gust of wind.", TEXT_LARGE,
     nullptr},
    {-0.7f, -0.2f, "", TEXT_LARGE, nullptr},
    {-0.7f, -0.3f, "So remember, speed and stability are of utmost importance!", TEXT_LARGE,
     nullptr},
    {0.275f, -0.6f, "Press B to go back", TEXT_LARGE, nullptr},
};

constexpr ScreenText keysTexts[] = {
    {-0.1f, 0.9f, "Keys", TEXT_LARGE, nullptr},
    {-0.8f, 0.75f, "Camera Controls", TEXT_LARGE, nullptr},
    {-0.25f, 0.75f, "7/9...Tilt Board", TEXT_LARGE, nullptr},
    {-0.25f, 0.65f, "1/3...Rotate Board", TEXT_LARGE, nullptr},
    {-0.25f, 0.55f, "8/2...Zoom In/Zoom Out", TEXT_LARGE, nullptr},
    {-0.25f, 0.45f, "4/6...Camera Left/Right", TEXT_LARGE, nullptr},
    {-0.25f, 0.35f, "-/+...Camera up/down", TEXT_LARGE, nullptr},
    {-0.25f, 0.25f, "5...Reset Camera", TEXT_LARGE, nullptr},
    {-0.8f, 0.1f, "Block Controls", TEXT_LARGE, nullptr},
    {-0.25f, 0.1f, "M...Drop Shape", TEXT_LARGE, nullptr},
    {-0.25f, 0.0f, "<...Left", TEXT_LARGE, nullptr},
    {-0.25f, -0.1f, ">...Right", TEXT_LARGE, nullptr},
    {-0.25f, -0.2f, "F...Into Screen", TEXT_LARGE, nullptr},
    {-0.25f, -0.3f, "V...Out of Screen", TEXT_LARGE, nullptr},
    {-0.25f, -0.4f, "G...Rotate Clockwise", TEXT_LARGE, nullptr},
    {-0.25f, -0.5f, "H...Rotate Anti-Clockwise", TEXT_LARGE, nullptr},
    {-0.25f, -0.6f, "Q...Quit", TEXT_LARGE, nullptr},
    {-0.25f, -0.7f, "Right Mouse Button in game", TEXT_LARGE, nullptr},
    {-0.1f, -0.75f, "arena for more options", TEXT_LARGE, nullptr},
    {-0.275f, -0.9f, "Press B to go back", TEXT_LARGE, nullptr},
    // A match's keys, in a column of their own at the right.
    {0.45f, 0.75f, "Two Players", TEXT_LARGE, nullptr},
    {0.45f, 0.65f, "P1 A/D W/S...Slide", TEXT_LARGE, nullptr},
    {0.45f, 0.55f, "Z/X...Turn", TEXT_LARGE, nullptr},
    {0.45f, 0.45f, "Space...Drop", TEXT_LARGE, nullptr},
    {0.45f, 0.3f, "P2 Arrows...Slide", TEXT_LARGE, nullptr},
    {0.45f, 0.2f, "PgUp/PgDn...Turn", TEXT_LARGE, nullptr},
    {0.45f, 0.1f, "End...Drop", TEXT_LARGE, nullptr},
    {0.45f, -0.05f, "Q...End Match", TEXT_LARGE, nullptr},
    {0.45f, -0.15f, "I...Dump Boards", TEXT_LARGE, nullptr},
    {0.45f, -0.35f, "Vs. CPU", TEXT_LARGE, nullptr},
    {0.45f, -0.45f, "1 Player keys,", TEXT_LARGE, nullptr},
    {0.45f, -0.55f, "your board left", TEXT_LARGE, nullptr},
};

// Two blanks before the edition name, on purpose.
constexpr ScreenText aboutTexts[] = {
    {-0.75f, 0.8f, "Stonerise  Regalia (OpenGL Version)", TEXT_LARGE, nullptr},
    {-0.75f, 0.5f, "Programming:", TEXT_LARGE, nullptr},
    {-0.2f, 0.5f, "The Stonerise team", TEXT_LARGE, nullptr},
    {-0.75f, 0.4f, "Artwork:", TEXT_LARGE, nullptr},
    {-0.2f, 0.4f, "The Stonerise team", TEXT_LARGE, nullptr},
    {-0.275f, -0.2f, "Press B to go back", TEXT_LARGE, nullptr},
    {-0.9f, -0.8f, "Every model and texture is the game's own,", TEXT_LARGE, nullptr},
    {-0.9f, -0.9f, "made by its asset generator.", TEXT_LARGE, nullptr},
    {0.6f, -0.9f, nullptr, TEXT_SMALL, [] { return SHORT_CREDIT; }},
};

constexpr ScreenText settingsTexts[] = {
    {-0.2f, 0.9f, "Game Settings", TEXT_LARGE, nullptr},
    {-0.4f, 0.6f, "1) Weather", TEXT_LARGE, nullptr},
    {0.1f, 0.6f, nullptr, TEXT_LARGE, weatherText, true},
    {-0.4f, 0.5f, "2) Board Settings", TEXT_LARGE, nullptr},
    {-0.4f, 0.4f, "3) Game Time:", TEXT_LARGE, nullptr},
    {0.1f, 0.4f, nullptr, TEXT_LARGE, gameTimeText, true},
    {0.2f, 0.4f, "seconds", TEXT_LARGE, nullptr, true},  // after the time, its "label"
    {-0.4f, 0.3f, "4) Difficulty", TEXT_LARGE, nullptr},
    {0.1f, 0.3f, nullptr, TEXT_LARGE, [] { return difficultyName(gameState.difficulty); }, true},
    {-0.4f, 0.2f, "5) Sound", TEXT_LARGE, nullptr},
    {0.1f, 0.2f, nullptr, TEXT_LARGE, soundText, true},
    {-0.275f, -0.2f, "Press B to go back", TEXT_LARGE, nullptr},
};

constexpr ScreenText playerMenuTexts[] = {
    {-0.3f, 0.6f, "1) 1 Player Game", TEXT_LARGE, nullptr},
    {-0.3f, 0.3f, "2) 2 Player Game", TEXT_LARGE, nullptr},
    {-0.3f, 0.0f, "3) 1 Player vs CPU Game", TEXT_LARGE, nullptr},
    {-0.275f, -0.6f, "Press B to go back", TEXT_LARGE, nullptr},
};

struct MenuChoice {
  unsigned char key;
  ScreenState to;
};
constexpr MenuChoice mainMenuChoices[] = {
    {'1', SCREEN_PLAYERS},  {'2', SCREEN_KEYS},         {'3', SCREEN_HISCORES},
    {'4', SCREEN_SETTINGS}, {'5', SCREEN_INSTRUCTIONS}, {'a', SCREEN_ABOUT},
};

void backToMainMenu(unsigned char key) {
  if (key == 'B' || key == 'b') gameState.screen = SCREEN_MAIN_MENU;
}

}  // namespace

const char* const SHORT_CREDIT = "The Stonerise team";

void drawScreenTexts(const ScreenText* rows, int count) {
  glPushAttrib(GL_ENABLE_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_FOG);
  glDisable(GL_DEPTH_TEST);
  glColor3f(1.0f, 1.0f, 0.0f);
  float previousX = 0.0f;
  const char* previousText = "";
  for (int i = 0; i < count; ++i) {
    const ScreenText& row = rows[i];
    const char* text = row.value ? row.value() : row.text;
    float x = row.againstPrevious ? placeAgainst(previousX, previousText, row.x, text) : row.x;
    if (row.font == TEXT_SMALL) {
      drawSmallText(x, row.y, text);
    } else {
      drawText(x, row.y, text);
    }
    previousX = x;
    previousText = text;
  }
  glPopAttrib();
}

void drawPlainScreen(const ScreenText* rows, int count) {
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColor3f(1.0f, 1.0f, 0.0f);
  glPushMatrix();
  drawScreenTexts(rows, count);
  glPopMatrix();
}

const char* weatherText() { return gameState.weatherOn == 1 ? "On" : "Off"; }

const char* gameTimeText() {
  static char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d", gameState.gameTime);
  return buffer;
}

void drawTitleScreen() {
  // The knight is lit as at start-up and clear of fog whatever the window drew before: a game
  // start places the lights through the game's matrix, and a foggy game leaves fog on. The
  // model-view matrix is the identity here, as at start-up.
  useSceneLighting();
  placeLights();
  glDisable(GL_FOG);
  glEnable(GL_TEXTURE_2D);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColor3f(1.0f, 1.0f, 0.0f);
  glPushMatrix();
  // The identity projection puts the knight's origin on the near plane: its front half is
  // clipped, as the scene is laid out for.
  glPushMatrix();
  glTranslatef(0.0f, TITLE_MODEL_LIFT, TITLE_MODEL_DEPTH);
  glScalef(TITLE_MODEL_SCALE, TITLE_MODEL_SCALE, TITLE_MODEL_SCALE);
  drawInstance(characterInstances[TITLE_MODEL]);
  glPopMatrix();
  drawScreenTexts(titleTexts, rowsOf(titleTexts));
  glPopMatrix();
}

void titleKeys(unsigned char key, int, int) {
  if (key == 'S' || key == 's') gameState.screen = SCREEN_MAIN_MENU;
}

void drawMainMenu() { drawPlainScreen(mainMenuTexts, rowsOf(mainMenuTexts)); }

// Only the lower-case letters act: "A" and "Q" do nothing.
void mainMenuKeys(unsigned char key, int, int) {
  if (key == 'q') std::exit(0);  // at once: nothing is saved
  for (const MenuChoice& choice : mainMenuChoices) {
    if (choice.key != key) continue;
    if (choice.to == SCREEN_PLAYERS) playerOne().character = 0;
    gameState.screen = choice.to;
  }
}

void drawInstructionsScreen() { drawPlainScreen(instructionsTexts, rowsOf(instructionsTexts)); }
void instructionsKeys(unsigned char key, int, int) { backToMainMenu(key); }

void drawKeysScreen() { drawPlainScreen(keysTexts, rowsOf(keysTexts)); }
void keysScreenKeys(unsigned char key, int, int) { backToMainMenu(key); }

void drawAboutScreen() { drawPlainScreen(aboutTexts, rowsOf(aboutTexts)); }
void aboutKeys(unsigned char key, int, int) { backToMainMenu(key); }

void drawSettingsScreen() { drawPlainScreen(settingsTexts, rowsOf(settingsTexts)); }

void settingsKeys(unsigned char key, int, int) {
  switch (key) {
    case '1':
      gameState.weatherOn = -gameState.weatherOn;
      break;
    case '2':
      gameState.screen = SCREEN_BOARD_SETTINGS;
      break;
    case '3':
      gameState.gameTime += GAME_TIME_STEP;
      if (gameState.gameTime >= GAME_TIME_WRAP) gameState.gameTime = GAME_TIME_STEP;
      gameState.match.timeLeft = gameState.gameTime;
      break;
    case '4':
      gameState.difficulty += 1;
      if (gameState.difficulty >= DIFFICULTY_WRAP) gameState.difficulty = 1;
      break;
    case '5':
      toggleSound();
      break;
    case 'B':
    case 'b':
      gameState.screen = SCREEN_MAIN_MENU;
      break;
    default:
      break;
  }
}

void drawPlayerMenu() { drawPlainScreen(playerMenuTexts, rowsOf(playerMenuTexts)); }

// "2" chooses two characters, player one's first; "1" and "3" (against the computer) the one
// player's.
void playerMenuKeys(unsigned char key, int, int) {
  switch (key) {
    case '2':
      for (Player& player : gameState.players) {
        player.character = 0;
        player.driver = DRIVER_KEYS;
      }
      gameState.playerMode = PLAYER_MODE_MATCH;
      gameState.chooser = 0;
      gameState.screen = SCREEN_CHARACTER;
      setupLighting();
      break;
    case '1':
      playerOne().character = 0;
      newGame();
      gameState.playerMode = PLAYER_MODE_ONE;
      gameState.screen = SCREEN_CHARACTER;
      setupLighting();
      break;
    case '3':
      playerOne().character = 0;
      gameState.playerMode = PLAYER_MODE_VS_COMPUTER;
      gameState.screen = SCREEN_CHARACTER;
      setupLighting();
      break;
    case 'B':
    case 'b':
      gameState.screen = SCREEN_MAIN_MENU;
      break;
    default:
      break;
  }
}
