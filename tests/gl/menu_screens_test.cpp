// The menu and information screens: keys and hand-overs through the shell's dispatch, the
// settings cycles, and the texts read back from the main window.
#include "app/menu_screens.h"

#include <gtest/gtest.h>

#include <string>

#include "app/board_settings_screen.h"
#include "app/game_sounds.h"
#include "app/game_state.h"
#include "app/one_player_run.h"
#include "app/shell.h"
#include "game/difficulty.h"
#include "render/catalogue_gl.h"
#include "tests/gl/game_support.h"
#include "tests/gl/gl_support.h"
#include "tests/gl/screen_check.h"
#include "tests/support/temp_dir.h"

namespace {

// These tests drive the menu screens as the shell does: a test puts a screen in the global
// gameState, sends a key through dispatchKeys, and then checks the screen and settings the key
// left there. Others call a draw function directly and search the grabbed frame for texts at given
// positions. All of this runs on one shared gameState and one GL window, so the fixture resets the
// window before and after each test. Several tests first assert the starting settings, because
// their expected values are counted from those.
class MenuScreensTest : public testing::Test {
 protected:
  void SetUp() override { resetMainWindow(); }
  // GL enable flags belong to the context and outlive a test, so they are switched off here by
  // hand; the texture test, for one, ends with fog and depth testing still on. GoogleTest runs
  // this even when an ASSERT has left the test body early.
  void TearDown() override {
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_FOG);
    glDisable(GL_DEPTH_TEST);
    resetMainWindow();
  }
  // The screen is set first because the same key means different things on different screens.
  // Since each call overwrites the screen, presses don't chain: a second press starts from the
  // screen it is given, not from where the first one led.
  void press(ScreenState screen, unsigned char key) {
    gameState.screen = screen;
    dispatchKeys(key, 0, 0);
  }
};

// One press and the screen it must lead to. Where `to` equals `from`, the key must leave the
// screen as it is.
struct KeyCase {
  ScreenState from;
  unsigned char key;
  ScreenState to;
};

TEST_F(MenuScreensTest, KeysHandOverToTheirScreens) {
  // Lower-case 'q' on the main menu has no row because it ends the process; the quit test covers
  // it in a child process.
  const KeyCase cases[] = {
      {SCREEN_TITLE, 'S', SCREEN_MAIN_MENU},
      {SCREEN_TITLE, 's', SCREEN_MAIN_MENU},
      {SCREEN_TITLE, 'x', SCREEN_TITLE},
      {SCREEN_TITLE, '1', SCREEN_TITLE},
      {SCREEN_MAIN_MENU, '1', SCREEN_PLAYERS},
      {SCREEN_MAIN_MENU, '2', SCREEN_KEYS},
      {SCREEN_MAIN_MENU, '3', SCREEN_HISCORES},
      {SCREEN_MAIN_MENU, '4', SCREEN_SETTINGS},
      {SCREEN_MAIN_MENU, '5', SCREEN_INSTRUCTIONS},
      {SCREEN_MAIN_MENU, 'a', SCREEN_ABOUT},
      {SCREEN_MAIN_MENU, 'A', SCREEN_MAIN_MENU},
      {SCREEN_MAIN_MENU, 'Q', SCREEN_MAIN_MENU},
      {SCREEN_MAIN_MENU, '6', SCREEN_REPLAYS},
      {SCREEN_MAIN_MENU, '7', SCREEN_MAIN_MENU},
      {SCREEN_REPLAYS, 'x', SCREEN_REPLAYS},
      {SCREEN_REPLAYS, 'b', SCREEN_MAIN_MENU},
      {SCREEN_REPLAYS, 'B', SCREEN_MAIN_MENU},
      {SCREEN_MAIN_MENU, 'b', SCREEN_MAIN_MENU},
      {SCREEN_PLAYERS, '1', SCREEN_CHARACTER},
      {SCREEN_PLAYERS, '2', SCREEN_CHARACTER},
      {SCREEN_PLAYERS, '3', SCREEN_CHARACTER},
      {SCREEN_PLAYERS, 's', SCREEN_PLAYERS},
  };
  // Only the screen is set anew for each row. Other state a key changes, such as the player mode,
  // carries over to the rows after it.
  for (const KeyCase& c : cases) {
    press(c.from, c.key);
    EXPECT_EQ(gameState.screen, c.to) << "key '" << c.key << "' on screen " << c.from;
  }
}

TEST_F(MenuScreensTest, BGoesBackToTheMainMenuInBothCases) {
  for (ScreenState s :
       {SCREEN_INSTRUCTIONS, SCREEN_KEYS, SCREEN_ABOUT, SCREEN_SETTINGS, SCREEN_PLAYERS}) {
    for (unsigned char key : {'B', 'b'}) {
      press(s, key);
      EXPECT_EQ(gameState.screen, SCREEN_MAIN_MENU) << "key '" << key << "' on screen " << s;
    }
    // Without this check, a screen that went back on just any key would pass the loop above.
    press(s, 'x');
    EXPECT_EQ(gameState.screen, s) << "an unlisted key left screen " << s;
  }
}

TEST_F(MenuScreensTest, PlayGameStartsFromTheFirstCharacter) {
  // Starts away from 0, so that the 0 below can only come from the key.
  playerOne().character = 5;
  press(SCREEN_MAIN_MENU, '1');
  EXPECT_EQ(playerOne().character, 0);
}

TEST_F(MenuScreensTest, OnePlayerDealsAFreshGameAndLightsTheScene) {
  // Every value is put off its expected result first, lighting included, so a field that the new
  // game forgets to set shows up as 6, 3, 70, 12 or 40.
  playerOne().character = 6;
  gameState.playerMode = 3;
  playerOne().board.score = 70;
  gameState.match.timeLeft = 12;
  playerOne().board.currentPiece = 40;
  glDisable(GL_LIGHTING);
  press(SCREEN_PLAYERS, '1');
  EXPECT_EQ(gameState.screen, SCREEN_CHARACTER);
  EXPECT_EQ(playerOne().character, 0);
  EXPECT_EQ(gameState.playerMode, 1);
  EXPECT_EQ(playerOne().board.score, 0);
  // The clock restarts from the chosen game time, not from the 12 seconds left over above.
  EXPECT_EQ(gameState.match.timeLeft, gameState.gameTime);
  EXPECT_EQ(playerOne().board.currentPiece, 0);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
}

// "3" is the one player's choice of a character for a run against the computer.
TEST_F(MenuScreensTest, TheThreePlayerChoiceChoosesOneCharacterAgainstTheComputer) {
  gameState.playerMode = 1;
  playerOne().character = 4;
  press(SCREEN_PLAYERS, '3');
  EXPECT_EQ(gameState.screen, SCREEN_CHARACTER);
  EXPECT_EQ(gameState.playerMode, 3);
  EXPECT_EQ(playerOne().character, 0);
  // Compares addresses: the choosing player has to be player one's own object, not a copy with
  // equal values.
  EXPECT_EQ(&choosingPlayer(), &playerOne());
}

TEST_F(MenuScreensTest, GameTimeCyclesAndSetsTheTimeLeft) {
  // The expected values below hold only when counting from 240, so the test stops here if it
  // starts elsewhere.
  ASSERT_EQ(gameState.gameTime, 240);
  // Steps of 60 up to 240, then back to 60. The first and the fifth press both cross that wrap, so
  // a second round is seen to begin like the first.
  for (int expected : {60, 120, 180, 240, 60}) {
    press(SCREEN_SETTINGS, '3');
    EXPECT_EQ(gameState.gameTime, expected);
    EXPECT_EQ(gameState.match.timeLeft, expected);
    EXPECT_EQ(std::string(gameTimeText()), std::to_string(expected));
  }
}

TEST_F(MenuScreensTest, DifficultyCyclesThroughItsNames) {
  ASSERT_EQ(gameState.difficulty, 3);
  // Runs parallel to `values`: the first press goes from 3 to 4, "Hard", and the third wraps from
  // 5 to 1, "Very Easy".
  const char* names[] = {"Hard", "Very Hard", "Very Easy", "Easy", "Medium"};
  const int values[] = {4, 5, 1, 2, 3};
  for (int i = 0; i < 5; ++i) {
    press(SCREEN_SETTINGS, '4');
    EXPECT_EQ(gameState.difficulty, values[i]);
    EXPECT_STREQ(difficultyName(gameState.difficulty), names[i]);
  }
  // Values outside 1 to 5, below as well as above, read the same as 5.
  EXPECT_STREQ(difficultyName(0), "Very Hard");
  EXPECT_STREQ(difficultyName(9), "Very Hard");
}

TEST_F(MenuScreensTest, WeatherTogglesAndTwoOpensTheBoardSettings) {
  ASSERT_STREQ(weatherText(), "On");
  press(SCREEN_SETTINGS, '1');
  // Off is -1, not 0, so code that tests the setting for plain truth would take "off" for "on".
  EXPECT_EQ(gameState.weatherOn, -1);
  EXPECT_STREQ(weatherText(), "Off");
  press(SCREEN_SETTINGS, '1');
  EXPECT_EQ(gameState.weatherOn, 1);
  EXPECT_STREQ(weatherText(), "On");

  press(SCREEN_SETTINGS, '2');
  EXPECT_EQ(gameState.screen, SCREEN_BOARD_SETTINGS);
  // Opening the board settings must change nothing else; the weather is back at 1 from the second
  // press above.
  EXPECT_EQ(gameState.weatherOn, 1);
  EXPECT_EQ(gameState.soundOn, 1);
  EXPECT_EQ(gameState.gameTime, 240);
  EXPECT_EQ(gameState.match.timeLeft, 240);
  EXPECT_EQ(gameState.difficulty, 3);
}

// Sound has a key of its own and touches no other setting.
TEST_F(MenuScreensTest, SoundTogglesOnItsOwnKey) {
  ASSERT_STREQ(soundText(), "On");
  press(SCREEN_SETTINGS, '5');
  EXPECT_EQ(gameState.soundOn, -1);
  EXPECT_STREQ(soundText(), "Off");
  EXPECT_EQ(gameState.weatherOn, 1);
  EXPECT_EQ(gameState.gameTime, 240);
  EXPECT_EQ(gameState.difficulty, 3);
  EXPECT_EQ(gameState.screen, SCREEN_SETTINGS);
  press(SCREEN_SETTINGS, '5');
  EXPECT_EQ(gameState.soundOn, 1);
  EXPECT_STREQ(soundText(), "On");
}

// Each number key cycles its own setting and leaves the others and the screen alone; the
// values read back from the window as they change. "B" goes back to the game settings.
TEST_F(MenuScreensTest, BoardSettingsKeysCycleEachOptionAndBGoesBack) {
  TempDir dir;  // the setups' tables are made here
  dir.write("data.dat", "AAA 100\n");
  // The setup expected after the key, so each row builds on the one before and the rows can't be
  // reordered freely.
  struct Step {
    unsigned char key;
    int height;
    StoneSet stones;
    int attacks;
    const char* heightText;
    const char* stonesText;
    const char* attacksText;
  };
  // The height goes 12, 8 and, in the last row, 10 again; the stones and the attacks each flip
  // between two values. The 'x' row repeats the row above it, as an unlisted key changes nothing.
  const Step steps[] = {
      {'1', 12, STONES_STANDARD, 1, "Tall (12)", "Standard", "On"},
      {'1', 8, STONES_STANDARD, 1, "Low (8)", "Standard", "On"},
      {'2', 8, STONES_NO_CROSS, 1, "Low (8)", "No cross", "On"},
      {'3', 8, STONES_NO_CROSS, -1, "Low (8)", "No cross", "Off"},
      {'x', 8, STONES_NO_CROSS, -1, "Low (8)", "No cross", "Off"},
      {'2', 8, STONES_STANDARD, -1, "Low (8)", "Standard", "Off"},
      {'3', 8, STONES_STANDARD, 1, "Low (8)", "Standard", "On"},
      {'1', 10, STONES_STANDARD, 1, "Standard (10)", "Standard", "On"},
  };
  for (const Step& st : steps) {
    press(SCREEN_BOARD_SETTINGS, st.key);
    EXPECT_EQ(gameState.screen, SCREEN_BOARD_SETTINGS) << "key '" << st.key << "'";
    EXPECT_EQ(gameState.towerHeight, st.height) << "key '" << st.key << "'";
    EXPECT_EQ(gameState.stones, st.stones) << "key '" << st.key << "'";
    EXPECT_EQ(gameState.attacks, st.attacks) << "key '" << st.key << "'";
    drawBoardSettings();
    Frame screen = grabFrame();
    EXPECT_EQ(otherPixels(screen), 0);
    EXPECT_TRUE(showsText(screen, 0.1f, 0.6f, st.heightText)) << st.heightText;
    EXPECT_TRUE(showsText(screen, 0.1f, 0.5f, st.stonesText)) << st.stonesText;
    EXPECT_TRUE(showsText(screen, 0.1f, 0.4f, st.attacksText)) << st.attacksText;
  }
  // None of the keys pressed above may have reached the game settings.
  EXPECT_EQ(gameState.weatherOn, 1);
  EXPECT_EQ(gameState.gameTime, 240);
  EXPECT_EQ(gameState.difficulty, 3);
  for (unsigned char key : {'B', 'b'}) {
    press(SCREEN_BOARD_SETTINGS, key);
    EXPECT_EQ(gameState.screen, SCREEN_SETTINGS) << "key '" << key << "'";
  }
}

// A game started on a setup plays on it: the tower's height, the stones dealt, and a start
// level raised to the height where the difficulty's is lower.
TEST_F(MenuScreensTest, AGameStartsOnTheBoardSetupChosen) {
  resetForGame();
  gameState.towerHeight = 12;
  gameState.stones = STONES_NO_CROSS;
  gameState.difficulty = 5;  // its start level is 10
  press(SCREEN_PLAYERS, '1');
  ASSERT_EQ(gameState.screen, SCREEN_CHARACTER);
  startGameAsCharacterScreen();
  ASSERT_EQ(gameState.screen, SCREEN_PLAY);
  const Board& board = playerOne().board;
  EXPECT_EQ(board.grid.height, 12);
  EXPECT_EQ(board.stones, STONES_NO_CROSS);
  // The difficulty alone would start at level 10, below the tower's height of 12, so the height
  // wins.
  EXPECT_EQ(board.startLevel, 12);
  // Looks at every piece dealt, not just the active one, since a cross further down the deal would
  // turn up later in the game.
  for (const ObjInstance& piece : board.pieces) {
    EXPECT_NE(piece.kind, SHAPE_CROSS);
    EXPECT_EQ(piece.level, 12);
  }
  leaveGame();
}

TEST_F(MenuScreensTest, QuitEndsAtOnceWithStatusZeroAndLeavesTheScoresAlone) {
  TempDir dir;
  const std::string table = "ABC 100\nDEF 90\n";
  dir.write("data.dat", table);
  gameState.screen = SCREEN_MAIN_MENU;
  // 500 beats both entries in the table, so a quit that recorded the score would change the file.
  playerOne().board.score = 500;
  // The key is dispatched in a child process, so its exit doesn't end the test run. Changes to
  // memory stay in the child, but the file is shared, which is why the check after it reads the
  // table from disk.
  EXPECT_EXIT(dispatchKeys('q', 0, 0), testing::ExitedWithCode(0), "");
  EXPECT_EQ(dir.read("data.dat"), table);
}

// A text and the raster position it is drawn from. `small` is handed on to showsText, and only the
// credit line sets it.
struct TextAt {
  float x;
  float y;
  const char* text;
  bool small;
};

// The draw function is called directly, without the shell's display dispatch; `screen` sets the
// matching state and names the case in failures.
struct ScreenCase {
  ScreenState screen;
  void (*draw)();
  std::vector<TextAt> texts;
};

// Every listed text stands at its raster position in yellow, and nothing but yellow texts
// on black is drawn.
TEST_F(MenuScreensTest, PlainScreensShowTheirTextsInYellowOnBlack) {
  // The lists are a selection of each screen's lines, not all of them. The settings rows expect
  // the starting values: weather on, 240 and "Medium". The number and "seconds" are looked for as
  // two separate texts.
  const ScreenCase cases[] = {
      {SCREEN_MAIN_MENU,
       drawMainMenu,
       {{-0.25f, 0.7f, "1) Play Game", false},
        {-0.25f, 0.5f, "2) See keys", false},
        {-0.25f, 0.3f, "3) See High Scores", false},
        {-0.25f, 0.1f, "4) Game Options", false},
        {-0.25f, -0.1f, "5) Instructions", false},
        {-0.25f, -0.3f, "6) Replays", false},
        {-0.25f, -0.5f, "Q) Quit", false},
        {-0.25f, -0.7f, "A) About", false}}},
      {SCREEN_INSTRUCTIONS,
       drawInstructionsScreen,
       {{-0.2f, 0.9f, "Instructions", false},
        {-0.7f, 0.6f, "The aim of the game is to build a keep for your warrior.", false},
        {-0.7f, -0.1f, "if it is to fall down at the slightest hint of a gust of wind.", false},
        {-0.7f, -0.3f, "So remember, speed and stability are of utmost importance!", false},
        {0.275f, -0.6f, "Press B to go back", false}}},
      {SCREEN_KEYS,
       drawKeysScreen,
       {{-0.1f, 0.9f, "Keys", false},
        {-0.8f, 0.75f, "Camera Controls", false},
        {-0.25f, 0.75f, "7/9...Tilt Board", false},
        {-0.25f, 0.35f, "-/+...Camera up/down", false},
        {-0.8f, 0.1f, "Block Controls", false},
        {-0.25f, -0.5f, "H...Rotate Anti-Clockwise", false},
        {-0.25f, -0.7f, "Right Mouse Button in game", false},
        {-0.1f, -0.75f, "arena for more options", false},
        {-0.275f, -0.9f, "Press B to go back", false}}},
      {SCREEN_ABOUT,
       drawAboutScreen,
       {{-0.75f, 0.8f, "Stonerise  Regalia (OpenGL Version)", false},
        {-0.75f, 0.5f, "Programming:", false},
        {-0.2f, 0.5f, "The Stonerise team", false},
        {-0.75f, 0.4f, "Artwork:", false},
        {-0.275f, -0.2f, "Press B to go back", false},
        {0.6f, -0.9f, SHORT_CREDIT, true}}},
      {SCREEN_SETTINGS,
       drawSettingsScreen,
       {{-0.2f, 0.9f, "Game Settings", false},
        {-0.4f, 0.6f, "1) Weather", false},
        {0.1f, 0.6f, "On", false},
        {-0.4f, 0.5f, "2) Board Settings", false},
        {-0.4f, 0.4f, "3) Game Time:", false},
        {0.1f, 0.4f, "240", false},
        {0.2f, 0.4f, "seconds", false},
        {-0.4f, 0.3f, "4) Difficulty", false},
        {0.1f, 0.3f, "Medium", false},
        {-0.275f, -0.2f, "Press B to go back", false}}},
      {SCREEN_PLAYERS,
       drawPlayerMenu,
       {{-0.3f, 0.6f, "1) 1 Player Game", false},
        {-0.3f, 0.3f, "2) 2 Player Game", false},
        {-0.3f, 0.0f, "3) 1 Player vs CPU Game", false},
        {-0.275f, -0.6f, "Press B to go back", false}}},
  };
  for (const ScreenCase& c : cases) {
    gameState.screen = c.screen;
    c.draw();
    Frame screen = grabFrame();
    // Covers the lines not listed as well: a stray colour anywhere in the frame fails here.
    EXPECT_EQ(otherPixels(screen), 0) << "screen " << c.screen;
    for (const TextAt& t : c.texts) {
      EXPECT_TRUE(showsText(screen, t.x, t.y, t.text, t.small))
          << "\"" << t.text << "\" on screen " << c.screen;
    }
  }
}

TEST_F(MenuScreensTest, SettingsShowTheValuesAsTheyChange) {
  // Written straight into the state, without keys, so this checks only that drawing follows the
  // fields.
  gameState.weatherOn = -1;
  gameState.gameTime = 60;
  gameState.difficulty = 1;
  drawSettingsScreen();
  Frame screen = grabFrame();
  EXPECT_TRUE(showsText(screen, 0.1f, 0.6f, "Off"));
  EXPECT_TRUE(showsText(screen, 0.1f, 0.4f, "60"));
  EXPECT_TRUE(showsText(screen, 0.1f, 0.3f, "Very Easy"));
  // The old value must be gone from the place where "60" now stands, not drawn underneath it.
  EXPECT_FALSE(showsText(screen, 0.1f, 0.4f, "240"));
}

// Lighting, a bound texture and fog would tint bitmap text; the screens draw it plain and
// give the models their state back.
TEST_F(MenuScreensTest, TextsStayYellowWithLightingTexturingAndFogOnAndTheStateIsKept) {
  GLuint tex = 0;
  const unsigned char red[4 * 3] = {255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0};
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  // The default minifying filter expects mipmaps. With only level 0 loaded, the texture would be
  // incomplete and texturing would have no effect, so the test would prove nothing.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, red);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_FOG);
  glEnable(GL_DEPTH_TEST);

  drawMainMenu();
  Frame screen = grabFrame();
  // Under GL's default modulate mode, yellow (255, 255, 0) times the red texture gives (255, 0,
  // 0), which would be counted here.
  EXPECT_EQ(otherPixels(screen), 0);
  EXPECT_TRUE(showsText(screen, -0.25f, 0.7f, "1) Play Game"));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_FOG));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  // TearDown doesn't switch this light off, so the test does it itself.
  glDisable(GL_LIGHT0);
  glDeleteTextures(1, &tex);
}

// The title screen lights and textures its knight and still writes its texts in yellow; the
// title's line feed draws nothing, so it stands on one line.
TEST_F(MenuScreensTest, TitleTextsAreYellowBesideTheTexturedKnight) {
  setupLighting();
  drawTitleScreen();
  Frame screen = grabFrame();
  // There is no check for other colours on this screen, since the knight brings its own; only the
  // texts are searched for.
  EXPECT_TRUE(showsText(screen, -0.55f, 0.9f, "Stonerise Regalia GL"));
  EXPECT_TRUE(showsText(screen, -0.225f, -0.8f, "Press S to start"));
  EXPECT_TRUE(showsText(screen, 0.6f, -0.9f, SHORT_CREDIT, true));
  EXPECT_GT(modelColours(screen, 200, 100, 600, 750), 50) << "no lit, textured knight";
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
}

}  // namespace
