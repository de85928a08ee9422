// The keys screen through the real key dispatch: attempts to rebind (a free key, a taken one in
// either case, the game's own keys, the other match player's key, a special key, Escape, "D"),
// each with the line it shows and the settings file it leaves; then rebound keys at play, in a
// one-player game and in a match, where a held one repeats.
#include "app/key_bindings_screen.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/match_screens.h"
#include "app/menu_screens.h"
#include "app/one_player_run.h"
#include "app/popup_menu.h"
#include "app/settings_store.h"
#include "app/shell.h"
#include "tests/gl/game_support.h"
#include "tests/gl/gl_support.h"
#include "tests/gl/screen_check.h"
#include "tests/support/capture.h"

namespace {

void press(int key) {
  glutSetWindow(gameState.mainWindow);
  if (key >= KEY_SPECIAL) {
    dispatchSpecialKeys(key - KEY_SPECIAL, 0, 0);
  } else {
    dispatchKeys(static_cast<unsigned char>(key), 0, 0);
  }
}
void pressAll(const std::vector<int>& keys) {
  for (int key : keys) press(key);
}

std::string savedFile() {
  std::ifstream in(settingsFile());
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class KeyBindingsScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    resetMainWindow();
    gameState.screen = SCREEN_SETTINGS;
    press('6');
    ASSERT_EQ(gameState.screen, SCREEN_KEY_BINDINGS);
  }
  void TearDown() override {
    gameState.keys = defaultKeyBindings();
    saveChangedSettings();
    resetMainWindow();
  }
};

TEST_F(KeyBindingsScreenTest, EachAttemptBindsOrIsRefusedWithItsLine) {
  struct Attempt {
    const char* what;
    std::vector<int> moves;  // from the first cell: the arrows that choose the cell
    int key;                 // pressed after Enter
    KeySet set;
    KeyAction action;
    int boundAfter;  // the cell's key afterwards
    const char* line;
    const char* fileLine;  // a line the settings file then holds, or nullptr
  };
  const Attempt attempts[] = {
      {"a free key",
       {},
       'j',
       KEYS_GAME,
       ACTION_SLIDE_LEFT,
       'j',
       "Slide Left (1 Player) is now J",
       "slide_left = j"},
      {"a capital binds its letter",
       {},
       'K',
       KEYS_GAME,
       ACTION_SLIDE_LEFT,
       'k',
       "Slide Left (1 Player) is now K",
       "slide_left = k"},
      {"the drop's key",
       {KEY_DOWN},
       'm',
       KEYS_GAME,
       ACTION_SLIDE_RIGHT,
       '>',
       "Refused: M is already the key of Drop Shape",
       nullptr},
      {"the drop's key in capitals",
       {KEY_DOWN},
       'M',
       KEYS_GAME,
       ACTION_SLIDE_RIGHT,
       '>',
       "Refused: M is already the key of Drop Shape",
       nullptr},
      {"the key that shares the slide's cap",
       {KEY_DOWN, KEY_DOWN},
       ',',
       KEYS_GAME,
       ACTION_SLIDE_IN,
       'f',
       "Refused: , is already the key of Slide Left",
       nullptr},
      {"quitting's key",
       {},
       'q',
       KEYS_GAME,
       ACTION_SLIDE_LEFT,
       '<',
       "Refused: Q is the game's own Quit key",
       nullptr},
      {"the dump's key",
       {KEY_RIGHT},
       'I',
       KEYS_MATCH_ONE,
       ACTION_SLIDE_LEFT,
       'a',
       "Refused: I is the game's own Dump key",
       nullptr},
      {"the other player's key",
       {KEY_RIGHT},
       KEY_LEFT,
       KEYS_MATCH_ONE,
       ACTION_SLIDE_LEFT,
       'a',
       "Refused: Left is already the key of P2 Slide Left",
       nullptr},
      {"a free special key",
       {KEY_LEFT, KEY_UP},
       KEY_INSERT,
       KEYS_MATCH_TWO,
       ACTION_DROP_TO_LANDING,
       KEY_INSERT,
       "Drop to Landing (P2) is now Ins",
       "drop_to_landing = insert"},
      {"Escape", {KEY_UP}, KEY_ESCAPE, KEYS_GAME, ACTION_CHARACTER_NEXT, 'e', "Cancelled", nullptr},
  };
  for (const Attempt& a : attempts) {
    SetUp();
    pressAll(a.moves);
    press(KEY_ENTER);
    ASSERT_TRUE(keyBindingsCursor.waiting) << a.what;
    press(a.key);
    EXPECT_FALSE(keyBindingsCursor.waiting) << a.what;
    EXPECT_EQ(keyBindingsCursor.set, a.set) << a.what;
    EXPECT_EQ(keyBindingsCursor.action, a.action) << a.what;
    EXPECT_EQ(gameState.keys.keys[a.set][a.action], a.boundAfter) << a.what;
    EXPECT_EQ(keyBindingsCursor.line, a.line) << a.what;
    if (a.fileLine) {
      EXPECT_NE(savedFile().find(a.fileLine), std::string::npos) << a.what;
    }
    EXPECT_FALSE(keySetClashes(gameState.keys, a.set)) << a.what;
    TearDown();
  }
}

TEST_F(KeyBindingsScreenTest, DPutsBackEveryDefaultAndBGoesBack) {
  pressAll({KEY_ENTER, 'j', KEY_RIGHT, KEY_ENTER, 'k', KEY_RIGHT, KEY_ENTER, 'l'});
  EXPECT_EQ(gameState.keys.keys[KEYS_MATCH_TWO][ACTION_SLIDE_LEFT], 'l');
  press('D');
  const KeyBindings defaults = defaultKeyBindings();
  for (int set = 0; set < KEY_SETS; ++set)
    for (int a = 0; a < ACTION_COUNT; ++a)
      EXPECT_EQ(gameState.keys.keys[set][a], defaults.keys[set][a]) << set << " " << a;
  EXPECT_EQ(keyBindingsCursor.line, "Every key is back to its default");
  EXPECT_NE(savedFile().find("slide_left = left"), std::string::npos);
  press('b');
  EXPECT_EQ(gameState.screen, SCREEN_SETTINGS);
}

TEST_F(KeyBindingsScreenTest, AReboundSlideMovesThePieceInAGameAndAMatch) {
  // One player: J for the left slide; "<" no longer slides.
  pressAll({KEY_ENTER, 'j'});
  srand(1);
  newGame();
  gameState.screen = SCREEN_PLAY;
  gameState.match.running = 1;
  ObjInstance& piece = playerOne().board.pieces[playerOne().board.currentPiece];
  int x = piece.gridX;
  press('<');
  EXPECT_EQ(piece.gridX, x);
  press('j');
  EXPECT_EQ(piece.gridX, x - 1);
  press(' ');
  EXPECT_EQ(playerOne().board.currentPiece, 1) << "Space drops the piece to its landing";

  // A match: player 1 slides left with Insert, player 2 drops with K; held, K repeats.
  gameState.screen = SCREEN_SETTINGS;
  pressAll({'6', KEY_RIGHT, KEY_ENTER, KEY_INSERT, KEY_RIGHT});
  for (int i = 0; i < ACTION_DROP; ++i) press(KEY_DOWN);
  pressAll({KEY_ENTER, 'k', 'b', 'b'});
  ASSERT_EQ(gameState.keys.keys[KEYS_MATCH_ONE][ACTION_SLIDE_LEFT], KEY_INSERT);
  ASSERT_EQ(gameState.keys.keys[KEYS_MATCH_TWO][ACTION_DROP], 'k');
  gameState.screen = SCREEN_PLAYERS;
  press('2');
  setNextMatchSeed(4);
  press('s');
  press('s');
  ASSERT_EQ(gameState.screen, SCREEN_PLAY);
  auto pieceOf = [](int who) -> const ObjInstance& {
    const Board& board = gameState.players[who].board;
    return board.pieces[board.currentPiece];
  };
  int x0 = pieceOf(0).gridX, level1 = pieceOf(1).level;
  press(KEY_INSERT);
  EXPECT_EQ(pieceOf(0).gridX, x0 - 1);
  dispatchSpecialKeyUp(GLUT_KEY_INSERT, 0, 0);
  const int t0 = glutGet(GLUT_ELAPSED_TIME);
  press('k');
  EXPECT_EQ(pieceOf(1).level, level1 - 1);
  // The first repeat at 170 ms, then every 50: six drops in all by 400 ms.
  advanceMatchKeys(t0 + 200);
  advanceMatchKeys(t0 + 400);
  EXPECT_EQ(pieceOf(1).level, level1 - 6);
  dispatchKeyUp('k', 0, 0);
  advanceMatchKeys(t0 + 1000);
  EXPECT_EQ(pieceOf(1).level, level1 - 6) << "released";
  EXPECT_EQ(pieceOf(0).gridX, x0 - 1);
  leaveMatch();
}

// Keys rebound on this screen are the ones the main menu's keys screen and the console's key
// help name: the one-player slide and drop to the landing, and a match player's drop to the
// landing in its own column.
TEST_F(KeyBindingsScreenTest, TheHelpTextsNameTheReboundKeys) {
  pressAll({KEY_ENTER, 'j'});
  for (int i = 0; i < ACTION_DROP_TO_LANDING; ++i) press(KEY_DOWN);
  pressAll({KEY_ENTER, KEY_END, KEY_RIGHT, KEY_ENTER, 'r'});
  ASSERT_EQ(gameState.keys.keys[KEYS_GAME][ACTION_SLIDE_LEFT], 'j');
  ASSERT_EQ(gameState.keys.keys[KEYS_GAME][ACTION_DROP_TO_LANDING], KEY_END);
  ASSERT_EQ(gameState.keys.keys[KEYS_MATCH_ONE][ACTION_DROP_TO_LANDING], 'r');
  pressAll({'b', 'b', '2'});
  ASSERT_EQ(gameState.screen, SCREEN_KEYS);
  drawKeysScreen();
  Frame screen = grabFrame();
  EXPECT_TRUE(showsText(screen, -0.25f, 0.0f, "J...Left"));
  EXPECT_FALSE(showsText(screen, -0.25f, 0.0f, "<...Left"));
  EXPECT_TRUE(showsText(screen, -0.8f, -0.1f, "End...To Landing"));
  EXPECT_TRUE(showsText(screen, 0.45f, 0.41f, "R...To Landing"));
  EXPECT_TRUE(showsText(screen, -0.25f, 0.1f, "M...Drop Shape")) << "a key left alone";

  beginCapture();
  printKeyHelp();
  const std::string help = endCapture();
  for (const char* line : {"\nJ...Shape left\n", "\nEnd...Drop to Landing\n", "\nM...Drop Shape\n"})
    EXPECT_NE(help.find(line), std::string::npos) << line << "in:\n" << help;
  EXPECT_EQ(help.find("<...Shape left"), std::string::npos);
  EXPECT_EQ(help.find("Space...Drop to Landing"), std::string::npos);
}

}  // namespace
