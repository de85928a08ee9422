// The menu and information screens: each one a table of texts walked by one routine, and a
// keyboard operation that hands over to the next screen.
#include "app/menu_screens.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "app/game_sounds.h"
#include "app/game_state.h"
#include "app/key_bindings_screen.h"
#include "app/one_player_run.h"
#include "app/screen_table.h"
#include "app/screen_text.h"
#include "game/difficulty.h"
#include "render/catalogue_gl.h"
#include "render/draw.h"
#include "render/draw_text.h"

namespace {

// Index into characterInstances; the two offsets and the scale below are tuned to this model, so
// another index may need other numbers.
constexpr int TITLE_MODEL = 4;  // the white knight
constexpr float TITLE_MODEL_LIFT = 0.2f;
constexpr float TITLE_MODEL_DEPTH = -1.0f;
constexpr float TITLE_MODEL_SCALE = 0.125f;

// Both the step and the shortest time the settings key can choose: the cycle is 60, 120, 180, 240
// and then 60 again, as a sum that reaches GAME_TIME_WRAP is replaced by the step. The 300 itself
// is never kept.
constexpr int GAME_TIME_STEP = 60;
constexpr int GAME_TIME_WRAP = 300;
// One past the highest difficulty the settings key can reach: it cycles 1 to 5, and a 6 becomes 1.
constexpr int DIFFICULTY_WRAP = 6;

// N is deduced from the array's own type, so a table that gains or loses a row is still walked
// exactly to its end. A plain pointer does not match the parameter and fails to compile.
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

// These rows are only text. The digits in them are matched by hand to the keys in mainMenuChoices,
// so renumbering a row means changing both tables.
constexpr ScreenText mainMenuTexts[] = {
    {-0.25f, 0.7f, "1) Play Game", TEXT_LARGE, nullptr},
    {-0.25f, 0.5f, "2) See keys", TEXT_LARGE, nullptr},
    {-0.25f, 0.3f, "3) See High Scores", TEXT_LARGE, nullptr},
    {-0.25f, 0.1f, "4) Game Options", TEXT_LARGE, nullptr},
    {-0.25f, -0.1f, "5) Instructions", TEXT_LARGE, nullptr},
    {-0.25f, -0.3f, "6) Replays", TEXT_LARGE, nullptr},
    {-0.25f, -0.5f, "Q) Quit", TEXT_LARGE, nullptr},
    {-0.25f, -0.7f, "A) About", TEXT_LARGE, nullptr},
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

// The keys screen shows the keys in force: each such row's text is made afresh at each frame.
// One buffer per row, filled by helpRow.
constexpr int HELP_ROWS = 22;
// Size of one row in bytes with the terminating zero, so a row shows at most 63 characters and a
// longer one is cut.
constexpr int HELP_TEXT = 64;
// Static storage, since the caller gets a pointer into it that must outlive helpRow. With a buffer
// for each row, filling one row leaves the text of the others intact.
char helpTexts[HELP_ROWS][HELP_TEXT];

// Fills the buffer numbered row and returns it. The number must lie in 0 to HELP_ROWS - 1 and is
// not checked here; playerTwoSlides uses 0 and the lambdas in keysTexts use 1 to 21, each once. A
// further row needs a new number and a larger HELP_ROWS. Give as many actions as the format has
// key places, in the same order.
const char* helpRow(int row, KeySet set, const char* format,
                    std::initializer_list<KeyAction> actions) {
  // The finished text is passed as an argument to "%s", not as the format, so a percent sign in a
  // key's name is copied as it stands. The string from withKeys lives only until the end of this
  // statement, which is why its characters are copied out.
  std::snprintf(helpTexts[row], HELP_TEXT, "%s",
                withKeys(gameState.keys, set, format, actions).c_str());
  return helpTexts[row];
}

// Player two's slides as "Arrows" while they are the arrows.
const char* playerTwoSlides() {
  // The bound keys of player two's set, indexed by action.
  const int* keys = gameState.keys.keys[KEYS_MATCH_TWO];
  // All four slides must be on their own arrow: with just one of them rebound, or left and right
  // swapped, the row spells out every key instead.
  bool arrows = keys[ACTION_SLIDE_LEFT] == KEY_LEFT && keys[ACTION_SLIDE_RIGHT] == KEY_RIGHT &&
                keys[ACTION_SLIDE_IN] == KEY_UP && keys[ACTION_SLIDE_OUT] == KEY_DOWN;
  // A literal needs no buffer, so row 0 of helpTexts is left as it was.
  if (arrows) return "P2 Arrows...Slide";
  return helpRow(0, KEYS_MATCH_TWO, "P2 %s/%s %s/%s...Slide",
                 {ACTION_SLIDE_LEFT, ACTION_SLIDE_RIGHT, ACTION_SLIDE_IN, ACTION_SLIDE_OUT});
}

constexpr KeySet G = KEYS_GAME, P1 = KEYS_MATCH_ONE, P2 = KEYS_MATCH_TWO;

// clang-format off
constexpr ScreenText keysTexts[] = {
    {-0.1f, 0.9f, "Keys", TEXT_LARGE, nullptr},
    {-0.8f, 0.75f, "Camera Controls", TEXT_LARGE, nullptr},
    {-0.25f, 0.75f, nullptr, TEXT_LARGE, [] { return helpRow(1, G, "%s/%s...Tilt Board", {ACTION_TILT_UP, ACTION_TILT_DOWN}); }},
    {-0.25f, 0.65f, nullptr, TEXT_LARGE, [] { return helpRow(2, G, "%s/%s...Rotate Board", {ACTION_TURN_LEFT, ACTION_TURN_RIGHT}); }},
    {-0.25f, 0.55f, nullptr, TEXT_LARGE, [] { return helpRow(3, G, "%s/%s...Zoom In/Zoom Out", {ACTION_ZOOM_IN, ACTION_ZOOM_OUT}); }},
    {-0.25f, 0.45f, nullptr, TEXT_LARGE, [] { return helpRow(4, G, "%s/%s...Camera Left/Right", {ACTION_CAMERA_LEFT, ACTION_CAMERA_RIGHT}); }},
    {-0.25f, 0.35f, nullptr, TEXT_LARGE, [] { return helpRow(5, G, "%s/%s...Camera up/down", {ACTION_CAMERA_UP, ACTION_CAMERA_DOWN}); }},
    {-0.25f, 0.25f, nullptr, TEXT_LARGE, [] { return helpRow(6, G, "%s...Reset Camera", {ACTION_CAMERA_RESET}); }},
    {-0.8f, 0.1f, "Block Controls", TEXT_LARGE, nullptr},
    {-0.25f, 0.1f, nullptr, TEXT_LARGE, [] { return helpRow(7, G, "%s...Drop Shape", {ACTION_DROP}); }},
    {-0.25f, 0.0f, nullptr, TEXT_LARGE, [] { return helpRow(8, G, "%s...Left", {ACTION_SLIDE_LEFT}); }},
    {-0.25f, -0.1f, nullptr, TEXT_LARGE, [] { return helpRow(9, G, "%s...Right", {ACTION_SLIDE_RIGHT}); }},
    {-0.25f, -0.2f, nullptr, TEXT_LARGE, [] { return helpRow(10, G, "%s...Into Screen", {ACTION_SLIDE_IN}); }},
    {-0.25f, -0.3f, nullptr, TEXT_LARGE, [] { return helpRow(11, G, "%s...Out of Screen", {ACTION_SLIDE_OUT}); }},
    {-0.25f, -0.4f, nullptr, TEXT_LARGE, [] { return helpRow(12, G, "%s...Rotate Clockwise", {ACTION_TURN_CLOCKWISE}); }},
    {-0.25f, -0.5f, nullptr, TEXT_LARGE, [] { return helpRow(13, G, "%s...Rotate Anti-Clockwise", {ACTION_TURN_ANTICLOCKWISE}); }},
    {-0.8f, -0.1f, nullptr, TEXT_LARGE, [] { return helpRow(14, G, "%s...To Landing", {ACTION_DROP_TO_LANDING}); }},
    {-0.25f, -0.6f, "Q...Quit", TEXT_LARGE, nullptr},
    {-0.25f, -0.7f, "Right Mouse Button in game", TEXT_LARGE, nullptr},
    {-0.1f, -0.75f, "arena for more options", TEXT_LARGE, nullptr},
    {-0.275f, -0.9f, "Press B to go back", TEXT_LARGE, nullptr},
    // A match's keys, in a column of their own at the right.
    {0.45f, 0.75f, "Two Players", TEXT_LARGE, nullptr},
    {0.45f, 0.65f, nullptr, TEXT_LARGE, [] { return helpRow(15, P1, "P1 %s/%s %s/%s...Slide", {ACTION_SLIDE_LEFT, ACTION_SLIDE_RIGHT, ACTION_SLIDE_IN, ACTION_SLIDE_OUT}); }},
    {0.45f, 0.57f, nullptr, TEXT_LARGE, [] { return helpRow(16, P1, "%s/%s...Turn", {ACTION_TURN_ANTICLOCKWISE, ACTION_TURN_CLOCKWISE}); }},
    {0.45f, 0.49f, nullptr, TEXT_LARGE, [] { return helpRow(17, P1, "%s...Drop", {ACTION_DROP}); }},
    {0.45f, 0.41f, nullptr, TEXT_LARGE, [] { return helpRow(18, P1, "%s...To Landing", {ACTION_DROP_TO_LANDING}); }},
    {0.45f, 0.28f, nullptr, TEXT_LARGE, playerTwoSlides},
    {0.45f, 0.2f, nullptr, TEXT_LARGE, [] { return helpRow(19, P2, "%s/%s...Turn", {ACTION_TURN_ANTICLOCKWISE, ACTION_TURN_CLOCKWISE}); }},
    {0.45f, 0.12f, nullptr, TEXT_LARGE, [] { return helpRow(20, P2, "%s...Drop", {ACTION_DROP}); }},
    {0.45f, 0.04f, nullptr, TEXT_LARGE, [] { return helpRow(21, P2, "%s...To Landing", {ACTION_DROP_TO_LANDING}); }},
    {0.45f, -0.08f, "Q...End Match", TEXT_LARGE, nullptr},
    {0.45f, -0.16f, "I...Dump Boards", TEXT_LARGE, nullptr},
    {0.45f, -0.35f, "Vs. CPU", TEXT_LARGE, nullptr},
    {0.45f, -0.45f, "1 Player keys,", TEXT_LARGE, nullptr},
    {0.45f, -0.55f, "your board left", TEXT_LARGE, nullptr},
};
// clang-format on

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

// Values that can change are given as functions, so a setting altered by settingsKeys shows at the
// next draw without touching the table. Rows 2 and 6 have no value because their keys open
// something else. The digits must agree with the cases in settingsKeys.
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
    {-0.4f, 0.1f, "6) Keys", TEXT_LARGE, nullptr},
    {-0.4f, 0.0f, "7) Pieces", TEXT_LARGE, nullptr},
    {0.1f, 0.0f, nullptr, TEXT_LARGE, paletteText, true},
    {-0.4f, -0.1f, "8) Next Piece", TEXT_LARGE, nullptr},
    {0.1f, -0.1f, nullptr, TEXT_LARGE, nextPieceText, true},
    {-0.275f, -0.2f, "Press B to go back", TEXT_LARGE, nullptr},
};

// The digits must agree with the cases in playerMenuKeys, which are written out separately.
constexpr ScreenText playerMenuTexts[] = {
    {-0.3f, 0.6f, "1) 1 Player Game", TEXT_LARGE, nullptr},
    {-0.3f, 0.3f, "2) 2 Player Game", TEXT_LARGE, nullptr},
    {-0.3f, 0.0f, "3) 1 Player vs CPU Game", TEXT_LARGE, nullptr},
    {-0.3f, -0.3f, "4) Network Game", TEXT_LARGE, nullptr},
    {-0.275f, -0.6f, "Press B to go back", TEXT_LARGE, nullptr},
};

struct MenuChoice {
  unsigned char key;
  ScreenState to;
};
// Quitting has no entry, as it leads to no screen; mainMenuKeys deals with it before it looks
// here. A key missing from this table does nothing.
constexpr MenuChoice mainMenuChoices[] = {
    {'1', SCREEN_PLAYERS},  {'2', SCREEN_KEYS},         {'3', SCREEN_HISCORES},
    {'4', SCREEN_SETTINGS}, {'5', SCREEN_INSTRUCTIONS}, {'6', SCREEN_REPLAYS},
    {'a', SCREEN_ABOUT},
};

// The one key rule shared by the instructions, keys and about screens; any other key is ignored.
void backToMainMenu(unsigned char key) {
  if (key == 'B' || key == 'b') goToScreen(SCREEN_MAIN_MENU);
}

}  // namespace

// The text tables above reach this through a lambda because its value is not yet known where they
// are built as constants. The header's extern declaration gives this const its external linkage.
const char* const SHORT_CREDIT = "The Stonerise team";

// The flag is 1 for on and -1 for off, and settingsKeys flips it by changing its sign. It must
// never be 0: that would read as "Off" and no key press could turn it on.
const char* weatherText() { return gameState.weatherOn == 1 ? "On" : "Off"; }

const char* paletteText() {
  return gameState.palette == PALETTE_COLOUR_SAFE ? "Colour-blind safe" : "Standard";
}

// Kept as 1 or -1 like the weather flag, with the same rule against 0.
const char* nextPieceText() { return gameState.showNextPiece == 1 ? "On" : "Off"; }

// The text stays valid after the return because the buffer is static, but the next call overwrites
// it. Sixteen bytes hold any 32-bit number: the longest, -2147483648, takes 11 characters and the
// zero.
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
  // OpenGL transforms a light's position by the model-view matrix in force when it is set, so this
  // has to come before the translation and scaling below.
  placeLights();
  glDisable(GL_FOG);
  glEnable(GL_TEXTURE_2D);
  // The clear colour is lasting state that glClear reads, so black is set again here before each
  // clear.
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColor3f(1.0f, 1.0f, 0.0f);
  glPushMatrix();
  // The identity projection puts the knight's origin on the near plane: its front half is
  // clipped, as the scene is laid out for.
  glPushMatrix();
  // The scale is issued after the move, so it acts on the vertices first and the offsets stay in
  // full units. The other way round, the lift of 0.2 would shrink to 0.025 and the depth of -1 to
  // -0.125.
  glTranslatef(0.0f, TITLE_MODEL_LIFT, TITLE_MODEL_DEPTH);
  glScalef(TITLE_MODEL_SCALE, TITLE_MODEL_SCALE, TITLE_MODEL_SCALE);
  drawInstance(characterInstances[TITLE_MODEL]);
  // The knight's move and scale are dropped before the texts are drawn; otherwise they would be
  // lifted and shrunk to an eighth as well.
  glPopMatrix();
  drawScreenTexts(titleTexts, rowsOf(titleTexts));
  glPopMatrix();
}

void titleKeys(unsigned char key, int, int) {
  if (key == 'S' || key == 's') goToScreen(SCREEN_MAIN_MENU);
}

void drawMainMenu() { drawPlainScreen(mainMenuTexts, rowsOf(mainMenuTexts)); }

// Only the lower-case letters act: "A" and "Q" do nothing.
void mainMenuKeys(unsigned char key, int, int) {
  // std::exit still runs the handlers registered with std::atexit. Once network polling has begun,
  // leaveNetGame is among them and closes a session that is still open.
  if (key == 'q') std::exit(0);  // at once: nothing is saved
  // The keys in the table are distinct, so at most one entry matches and the loop needs no early
  // exit.
  for (const MenuChoice& choice : mainMenuChoices) {
    if (choice.key != key) continue;
    // Player one's choice goes back to character 0 on the way to the player menu; the number keys
    // there reset it again.
    if (choice.to == SCREEN_PLAYERS) playerOne().character = 0;
    goToScreen(choice.to);
  }
}

void drawInstructionsScreen() { drawPlainScreen(instructionsTexts, rowsOf(instructionsTexts)); }
void instructionsKeys(unsigned char key, int, int) { backToMainMenu(key); }

void drawKeysScreen() { drawPlainScreen(keysTexts, rowsOf(keysTexts)); }
void keysScreenKeys(unsigned char key, int, int) { backToMainMenu(key); }

void drawAboutScreen() { drawPlainScreen(aboutTexts, rowsOf(aboutTexts)); }
void aboutKeys(unsigned char key, int, int) { backToMainMenu(key); }

void drawSettingsScreen() { drawPlainScreen(settingsTexts, rowsOf(settingsTexts)); }

// Each change goes straight into gameState, with nothing to confirm or undo; "B" merely leaves the
// screen.
void settingsKeys(unsigned char key, int, int) {
  switch (key) {
    case '1':
      gameState.weatherOn = -gameState.weatherOn;
      break;
    case '2':
      goToScreen(SCREEN_BOARD_SETTINGS);
      break;
    case '3':
      gameState.gameTime += GAME_TIME_STEP;
      // From 240 the sum is 300, which becomes 60, while 120 simply becomes 180. Testing with >=
      // also brings a larger value from elsewhere back into the cycle.
      if (gameState.gameTime >= GAME_TIME_WRAP) gameState.gameTime = GAME_TIME_STEP;
      // The clock's remaining time is a separate field, so it is set along with the setting;
      // without this it would keep the earlier length.
      gameState.match.timeLeft = gameState.gameTime;
      break;
    case '4':
      gameState.difficulty += 1;
      // From 5 the sum is 6, which becomes 1; 0 is not part of the cycle.
      if (gameState.difficulty >= DIFFICULTY_WRAP) gameState.difficulty = 1;
      break;
    case '5':
      toggleSound();
      break;
    case '6':
      openKeyBindings();
      break;
    case '7':
      // Two states: anything other than the standard palette goes back to standard.
      gameState.palette =
          gameState.palette == PALETTE_STANDARD ? PALETTE_COLOUR_SAFE : PALETTE_STANDARD;
      break;
    case '8':
      gameState.showNextPiece = -gameState.showNextPiece;
      break;
    case 'B':
    case 'b':
      goToScreen(SCREEN_MAIN_MENU);
      break;
    default:
      break;
  }
}

void drawPlayerMenu() { drawPlainScreen(playerMenuTexts, rowsOf(playerMenuTexts)); }

// "2" chooses two characters, player one's first; "1", "3" (against the computer) and "4" (over
// the network) the one player's.
void playerMenuKeys(unsigned char key, int, int) {
  // Each game choice sets playerMode before goToScreen, so the character screen is entered with
  // the mode already in place.
  switch (key) {
    case '2':
      // Both players are reset here, as both choose a character. The driver is set too, so that
      // one left by an earlier kind of game does not steer a board in this match.
      for (Player& player : gameState.players) {
        player.character = 0;
        player.driver = DRIVER_KEYS;
      }
      gameState.playerMode = PLAYER_MODE_MATCH;
      // Must go back to 0 for each new match, or the choice could begin with the second player.
      gameState.chooser = 0;
      goToScreen(SCREEN_CHARACTER);
      break;
    case '1':
      playerOne().character = 0;
      // Of the four game choices, only this one calls newGame from the menu.
      newGame();
      gameState.playerMode = PLAYER_MODE_ONE;
      goToScreen(SCREEN_CHARACTER);
      break;
    case '3':
      playerOne().character = 0;
      gameState.playerMode = PLAYER_MODE_VS_COMPUTER;
      goToScreen(SCREEN_CHARACTER);
      break;
    case '4':
      // The character chosen next is read from player one when hostNetGame or joinNetGame starts
      // the session.
      playerOne().character = 0;
      gameState.playerMode = PLAYER_MODE_NETWORK;
      goToScreen(SCREEN_CHARACTER);
      break;
    case 'B':
    case 'b':
      goToScreen(SCREEN_MAIN_MENU);
      break;
    default:
      break;
  }
}
