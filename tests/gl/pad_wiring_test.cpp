// The pads wired into the screens: SDL virtual pads attached in this process, pressed while
// GLUT's loop runs, read by the program's own poll and handed to the screen on show. Each pad
// control in a game is held against the key its player has bound for the same action.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/cpu_run.h"
#include "app/game_state.h"
#include "app/key_bindings_screen.h"
#include "app/match_screens.h"
#include "app/one_player_run.h"
#include "app/pad_dispatch.h"
#include "app/pad_menus.h"
#include "app/pad_timer.h"
#include "app/run_screens.h"
#include "app/screen_table.h"
#include "app/settings_store.h"
#include "app/shell.h"
#include "app/timers.h"
#include "input/gamepads.h"
#include "render/draw.h"
#include "scores/hiscore.h"
#include "tests/gl/game_support.h"
#include "tests/input/virtual_pads.h"
#include "tests/support/capture.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr double WAIT_SECONDS = 2.0;
// Long enough for a few polls of the pads' timer.
constexpr double SETTLE_SECONDS = 0.05;

// One control of a pad as the test moves it: a button, or an axis pushed to `value`.
struct Control {
  const char* name;
  bool axis;
  int index;
  int value;
};

int restOf(const Control& c) {
  bool trigger =
      c.index == SDL_CONTROLLER_AXIS_TRIGGERLEFT || c.index == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  return trigger ? TRIGGER_REST : 0;
}

void move(const VirtualPad& pad, const Control& c, bool down) {
  if (c.axis) {
    setAxis(pad, c.index, down ? c.value : restOf(c));
  } else {
    setButton(pad, c.index, down);
  }
}

void settle() {
  pumpEventsUntil([] { return false; }, SETTLE_SECONDS);
}

// Every control that means something in a game, with the action of the keys it stands for.
struct GameCase {
  Control control;
  KeyAction action;
};
// clang-format off
const GameCase GAME_CASES[] = {
    {{"A", false, SDL_CONTROLLER_BUTTON_A, 1}, ACTION_TURN_CLOCKWISE},
    {{"B", false, SDL_CONTROLLER_BUTTON_B, 1}, ACTION_TURN_ANTICLOCKWISE},
    {{"X", false, SDL_CONTROLLER_BUTTON_X, 1}, ACTION_DROP},
    {{"Y", false, SDL_CONTROLLER_BUTTON_Y, 1}, ACTION_DROP_TO_LANDING},
    {{"left shoulder", false, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1}, ACTION_DROP},
    {{"right shoulder", false, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1}, ACTION_DROP},
    {{"d-pad up", false, SDL_CONTROLLER_BUTTON_DPAD_UP, 1}, ACTION_SLIDE_IN},
    {{"d-pad down", false, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1}, ACTION_SLIDE_OUT},
    {{"d-pad left", false, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1}, ACTION_SLIDE_LEFT},
    {{"d-pad right", false, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1}, ACTION_SLIDE_RIGHT},
    {{"left stick left", true, SDL_CONTROLLER_AXIS_LEFTX, -PAD_FULL}, ACTION_SLIDE_LEFT},
    {{"left stick right", true, SDL_CONTROLLER_AXIS_LEFTX, PAD_FULL}, ACTION_SLIDE_RIGHT},
    {{"left stick up", true, SDL_CONTROLLER_AXIS_LEFTY, -PAD_FULL}, ACTION_SLIDE_IN},
    {{"left stick down", true, SDL_CONTROLLER_AXIS_LEFTY, PAD_FULL}, ACTION_SLIDE_OUT},
    {{"right stick left", true, SDL_CONTROLLER_AXIS_RIGHTX, -PAD_FULL}, ACTION_TURN_LEFT},
    {{"right stick right", true, SDL_CONTROLLER_AXIS_RIGHTX, PAD_FULL}, ACTION_TURN_RIGHT},
    {{"right stick up", true, SDL_CONTROLLER_AXIS_RIGHTY, -PAD_FULL}, ACTION_TILT_UP},
    {{"right stick down", true, SDL_CONTROLLER_AXIS_RIGHTY, PAD_FULL}, ACTION_TILT_DOWN},
    {{"left trigger", true, SDL_CONTROLLER_AXIS_TRIGGERLEFT, PAD_FULL}, ACTION_ZOOM_OUT},
    {{"right trigger", true, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, PAD_FULL}, ACTION_ZOOM_IN},
};
// clang-format on

const Control START = {"Start", false, SDL_CONTROLLER_BUTTON_START, 1};
const Control BACK = {"Back", false, SDL_CONTROLLER_BUTTON_BACK, 1};
const Control A_BUTTON = {"A", false, SDL_CONTROLLER_BUTTON_A, 1};
const Control DPAD_UP = {"d-pad up", false, SDL_CONTROLLER_BUTTON_DPAD_UP, 1};
const Control DPAD_DOWN = {"d-pad down", false, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1};
const Control DPAD_LEFT = {"d-pad left", false, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1};
const Control DPAD_RIGHT = {"d-pad right", false, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1};
const Control X_BUTTON = {"X", false, SDL_CONTROLLER_BUTTON_X, 1};
const Control Y_BUTTON = {"Y", false, SDL_CONTROLLER_BUTTON_Y, 1};

// What a game shows of both boards: each falling piece's place and turn, the cameras, whether
// it runs and the screen.
std::string snapshot() {
  std::string s;
  for (int who = 0; who < 2; ++who) {
    const Player& player = gameState.players[who];
    const Board& board = player.board;
    s += "piece " + std::to_string(board.currentPiece);
    if (board.currentPiece < MAXOBJECTS) {
      const ObjInstance& p = board.pieces[board.currentPiece];
      s += " at " + std::to_string(p.gridX) + "," + std::to_string(p.level) + "," +
           std::to_string(p.gridZ) + " turned " + std::to_string(p.orientation);
    }
    const Camera& c = player.camera;
    s += "; camera " + std::to_string(c.x) + " " + std::to_string(c.y) + " " +
         std::to_string(c.zoom) + " " + std::to_string(c.tilt) + " " + std::to_string(c.turn) +
         "; ";
  }
  return s + "running " + std::to_string(gameState.match.running) + " screen " +
         std::to_string(gameState.screen);
}

// The key down and up through the main window's dispatch, as the keyboard gives it.
void typeKey(int key) {
  glutSetWindow(gameState.mainWindow);
  if (key >= KEY_SPECIAL) {
    dispatchSpecialKeys(key - KEY_SPECIAL, 0, 0);
    dispatchSpecialKeyUp(key - KEY_SPECIAL, 0, 0);
  } else {
    dispatchKeys(static_cast<unsigned char>(key), 0, 0);
    dispatchKeyUp(static_cast<unsigned char>(key), 0, 0);
  }
}

void leaveAnyGame() {
  glutSetWindow(gameState.mainWindow);
  if (gameState.screen == SCREEN_PLAY) goToScreen(SCREEN_TITLE);
  retirePanels();
}

class PadWiringTest : public testing::Test {
 protected:
  void SetUp() override {
    resetMainWindow();
    // Another test may have stopped the program's poll, or armed it for a receiver of its own.
    ASSERT_TRUE(startPads());
  }
  void TearDown() override {
    for (VirtualPad& pad : pads) detachVirtualPad(pad);
    pumpEventsUntil([] { return padsConnected() == 0; }, WAIT_SECONDS);
    leaveAnyGame();
    resetMainWindow();
  }

  // A pad plugged in, once the poll has taken it up.
  VirtualPad& plugIn(const char* name) {
    pads.push_back(attachVirtualPad(name));
    const int expected = padsConnected() + 1;
    EXPECT_TRUE(pumpEventsUntil([&] { return padsConnected() == expected; }, WAIT_SECONDS));
    return pads.back();
  }

  // A control pressed until `done` holds, then let go of and the release polled.
  template <typename F>
  bool tap(const VirtualPad& pad, const Control& c, F done) {
    move(pad, c, true);
    bool held = pumpEventsUntil(done, WAIT_SECONDS);
    move(pad, c, false);
    settle();
    return held;
  }
  bool tapUntilChanged(const VirtualPad& pad, const Control& c) {
    const std::string before = snapshot();
    return tap(pad, c, [&] { return snapshot() != before; });
  }

  // A one-player game as the character screen starts it, from the unseeded generator, its clock
  // stopped (the GL tests arm no falls of their own), in fine weather, the camera tilted up a
  // step so that a tilt down has room and then turned by `turns` steps.
  void startOnePlayerGame(int turns = 0) {
    leaveAnyGame();
    resetMainWindow();
    gameState.weatherOn = -1;
    gameState.playerMode = PLAYER_MODE_ONE;
    gameState.screen = SCREEN_CHARACTER;
    srand(1);
    characterKeys('s', 0, 0);
    newPlayGameNumber();
    typeKey(gameState.keys.keys[KEYS_GAME][ACTION_TILT_UP]);
    // The piece enters at the front edge: a step in gives a slide out room.
    typeKey(gameState.keys.keys[KEYS_GAME][ACTION_SLIDE_IN]);
    for (int i = 0; i < turns; ++i) typeKey(gameState.keys.keys[KEYS_GAME][ACTION_TURN_LEFT]);
  }

  // A match of two players from the same seed each time, its timers stopped, each piece a step
  // in from the front edge.
  void startTwoPlayerMatch() {
    leaveAnyGame();
    resetMainWindow();
    gameState.weatherOn = -1;
    for (Player& player : gameState.players) player.driver = DRIVER_KEYS;
    gameState.playerMode = PLAYER_MODE_MATCH;
    setNextMatchSeed(11);
    glutSetWindow(gameState.mainWindow);
    startMatch(TWO_PLAYER_MATCH);
    newPlayGameNumber();
    typeKey(gameState.keys.keys[KEYS_MATCH_ONE][ACTION_SLIDE_IN]);
    typeKey(gameState.keys.keys[KEYS_MATCH_TWO][ACTION_SLIDE_IN]);
  }

  // A deque: the pads handed out stay where they are as more are plugged in.
  std::deque<VirtualPad> pads;
};

TEST_F(PadWiringTest, EachControlOfAOnePlayerGameDoesWhatItsBoundKeyDoes) {
  VirtualPad& pad = plugIn("one player pad");
  struct Case {
    GameCase game;
    int turns;
  };
  std::vector<Case> cases;
  for (const GameCase& c : GAME_CASES) cases.push_back({c, 0});
  // The slides follow the camera as the keys do.
  for (const GameCase& c : GAME_CASES)
    if (c.action <= ACTION_SLIDE_OUT && !c.control.axis) cases.push_back({c, 9});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.game.control.name) + " turned " + std::to_string(c.turns));
    startOnePlayerGame(c.turns);
    const std::string before = snapshot();
    EXPECT_TRUE(tapUntilChanged(pad, c.game.control));
    const std::string byPad = snapshot();
    startOnePlayerGame(c.turns);
    ASSERT_EQ(snapshot(), before);
    typeKey(gameState.keys.keys[KEYS_GAME][c.game.action]);
    EXPECT_EQ(byPad, snapshot());
  }
  // A rebound key is the pad's too: the pad plays the action, whatever key has it.
  startOnePlayerGame();
  gameState.keys.keys[KEYS_GAME][ACTION_TURN_CLOCKWISE] = 'k';
  const int orientation = playerOne().board.pieces[playerOne().board.currentPiece].orientation;
  EXPECT_TRUE(tapUntilChanged(pad, A_BUTTON));
  EXPECT_NE(playerOne().board.pieces[playerOne().board.currentPiece].orientation, orientation);

  // Start pauses and goes on; Back ends the game.
  startOnePlayerGame();
  EXPECT_TRUE(tap(pad, START, [] { return gameState.match.running == -1; }));
  EXPECT_TRUE(tap(pad, START, [] { return gameState.match.running == 1; }));
  EXPECT_TRUE(tap(pad, BACK, [] { return gameState.screen == SCREEN_PLAY_END; }));
}

TEST_F(PadWiringTest, TwoPadsDriveTheMatchPlayersInTheOrderTheyWerePluggedIn) {
  VirtualPad& first = plugIn("first pad");
  VirtualPad& second = plugIn("second pad");
  const VirtualPad* padOf[2] = {&first, &second};
  for (int who = 0; who < 2; ++who) {
    const KeySet set = who == 0 ? KEYS_MATCH_ONE : KEYS_MATCH_TWO;
    for (const GameCase& c : GAME_CASES) {
      SCOPED_TRACE(std::string(c.control.name) + " of pad " + std::to_string(who + 1));
      startTwoPlayerMatch();
      const std::string before = snapshot();
      if (c.action >= MATCH_ACTIONS) {
        // A match's camera is fixed: the camera's controls do nothing.
        move(*padOf[who], c.control, true);
        settle();
        move(*padOf[who], c.control, false);
        settle();
        EXPECT_EQ(snapshot(), before);
        continue;
      }
      EXPECT_TRUE(tapUntilChanged(*padOf[who], c.control));
      const std::string byPad = snapshot();
      startTwoPlayerMatch();
      ASSERT_EQ(snapshot(), before);
      typeKey(gameState.keys.keys[set][c.action]);
      EXPECT_EQ(byPad, snapshot());
    }
  }
  startTwoPlayerMatch();
  EXPECT_TRUE(tap(second, START, [] { return gameState.match.running == -1; }));
  EXPECT_TRUE(tap(first, START, [] { return gameState.match.running == 1; }));
  EXPECT_TRUE(tap(second, BACK, [] { return gameState.screen == SCREEN_PLAY_END; }));
}

// The times, by GLUT's clock, of the pad events that changed `watched` of each board: a receiver
// standing before the program's own, for as long as the test holds the pads' controls.
int (*watched)(int who) = nullptr;
std::vector<int> changedAt[2];
void watchingReceiver(const PadEvent& event) {
  const int before[2] = {watched(0), watched(1)};
  const int atMs = glutGet(GLUT_ELAPSED_TIME);
  handPadEvent(event);
  for (int who = 0; who < 2; ++who)
    if (watched(who) != before[who]) changedAt[who].push_back(atMs);
}
void watchChanges(int (*value)(int who), double seconds) {
  watched = value;
  changedAt[0].clear();
  changedAt[1].clear();
  startPadTimer(padModeNow, watchingReceiver);
  pumpEventsUntil([] { return false; }, seconds);
  startPadTimer(padModeNow, handPadEvent);
}

// Each change no sooner than the schedule of a held key allows: the first repeat 170 ms after
// the press, each next one 50 ms after that (the press itself is the first change).
void expectHeldSchedule(const std::vector<int>& times, size_t atLeast, const char* what) {
  SCOPED_TRACE(what);
  // The receiver reads the clock a little after the poll read it for the schedule, by as much
  // as the events before it in the same poll took (a slow build takes a few milliseconds).
  constexpr int CLOCK_READ_MS = 5;
  ASSERT_GE(times.size(), atLeast);
  for (size_t k = 1; k < times.size(); ++k) {
    const int due = FIRST_REPEAT_MS + REPEAT_MS * static_cast<int>(k - 1);
    EXPECT_GE(times[k] - times[0], due - CLOCK_READ_MS) << "change " << k;
  }
}

int pieceLevel(int who) {
  const Board& board = gameState.players[who].board;
  return board.currentPiece < MAXOBJECTS ? board.pieces[board.currentPiece].level : -1;
}
int pieceX(int who) {
  const Board& board = gameState.players[who].board;
  return board.pieces[board.currentPiece].gridX;
}

TEST_F(PadWiringTest, HeldControlsOfBothPadsRepeatAtTheHeldKeysRate) {
  VirtualPad& first = plugIn("first pad");
  VirtualPad& second = plugIn("second pad");
  // Both d-pads held at once, up to the wall: a press, then a repeat 170 ms on.
  startTwoPlayerMatch();
  const int startX[2] = {pieceX(0), pieceX(1)};
  move(first, DPAD_LEFT, true);
  move(second, DPAD_LEFT, true);
  watchChanges(pieceX, 0.6);
  move(first, DPAD_LEFT, false);
  move(second, DPAD_LEFT, false);
  settle();
  expectHeldSchedule(changedAt[0], 2, "player 1's d-pad");
  expectHeldSchedule(changedAt[1], 2, "player 2's d-pad");
  EXPECT_LT(pieceX(0), startX[0]);
  EXPECT_LT(pieceX(1), startX[1]);

  // Both drops held: a level at the press and at each repeat.
  startTwoPlayerMatch();
  move(first, X_BUTTON, true);
  move(second, X_BUTTON, true);
  watchChanges(pieceLevel, 0.6);
  move(first, X_BUTTON, false);
  move(second, X_BUTTON, false);
  settle();
  expectHeldSchedule(changedAt[0], 5, "player 1's drop");
  expectHeldSchedule(changedAt[1], 5, "player 2's drop");
  // Let go of, nothing repeats.
  const std::string after = snapshot();
  pumpEventsUntil([] { return false; }, 0.3);
  EXPECT_EQ(snapshot(), after);
}

TEST_F(PadWiringTest, APadGoneMidGameLetsGoAndPausesAOnePlayerGameAndOnePluggedInIsTakenUp) {
  startOnePlayerGame();
  // Plugged in mid-game, a pad plays at once.
  VirtualPad& pad = plugIn("late pad");
  EXPECT_TRUE(tapUntilChanged(pad, Y_BUTTON));
  // Unplugged while its right stick turns the camera: the game pauses, and nothing more turns.
  move(pad, GAME_CASES[15].control, true);
  const double turn = playerOne().camera.turn;
  ASSERT_TRUE(pumpEventsUntil([&] { return playerOne().camera.turn != turn; }, WAIT_SECONDS));
  detachVirtualPad(pad);
  ASSERT_TRUE(pumpEventsUntil([] { return padsConnected() == 0; }, WAIT_SECONDS));
  EXPECT_EQ(gameState.match.running, -1);
  EXPECT_EQ(gameState.screen, SCREEN_PLAY);
  // Plugged back in: Start goes on, and the stick it held before is at rest.
  VirtualPad& again = plugIn("late pad again");
  const std::string paused = snapshot();
  EXPECT_TRUE(tap(again, START, [] { return gameState.match.running == 1; }));
  pumpEventsUntil([] { return false; }, 0.3);
  EXPECT_EQ(snapshot().substr(0, paused.find("running")), paused.substr(0, paused.find("running")));

  // In a match a pad gone lets go of its held drop without a pause; the other pad plays on, and
  // the pad plugged back in takes its number and its board again.
  VirtualPad& second = plugIn("second pad");
  startTwoPlayerMatch();
  move(second, X_BUTTON, true);
  const int level = pieceLevel(1);
  ASSERT_TRUE(pumpEventsUntil([&] { return pieceLevel(1) < level; }, WAIT_SECONDS));
  detachVirtualPad(second);
  ASSERT_TRUE(pumpEventsUntil([] { return padsConnected() == 1; }, WAIT_SECONDS));
  const int droppedTo = pieceLevel(1);
  pumpEventsUntil([] { return false; }, 0.3);
  EXPECT_EQ(pieceLevel(1), droppedTo);
  EXPECT_EQ(gameState.match.running, 1);
  const int board1 = pieceLevel(0);
  EXPECT_TRUE(tap(again, X_BUTTON, [&] { return pieceLevel(0) < board1; }));
  VirtualPad& back = plugIn("second pad again");
  const int board2 = pieceLevel(1);
  EXPECT_TRUE(tap(back, X_BUTTON, [&] { return pieceLevel(1) < board2; }));
}

TEST_F(PadWiringTest, TheSticksActPastThePressLevelAndLetGoOnlyInTheDeadZone) {
  VirtualPad& pad = plugIn("stick pad");
  startOnePlayerGame();
  const double& turn = playerOne().camera.turn;
  const double atRest = turn;
  // Short of the press level: nothing.
  setAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, PAD_PRESS_LEVEL - 1);
  pumpEventsUntil([] { return false; }, 0.3);
  EXPECT_EQ(turn, atRest);
  // At it: the camera turns, and keeps turning while held.
  setAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, PAD_PRESS_LEVEL);
  ASSERT_TRUE(pumpEventsUntil([&] { return turn != atRest; }, WAIT_SECONDS));
  // Back between the levels the stick is still held: the repeats go on.
  setAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, PAD_DEAD_ZONE + 1);
  const double held = turn;
  EXPECT_TRUE(pumpEventsUntil([&] { return turn != held; }, WAIT_SECONDS));
  // In the dead zone it is let go of.
  setAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, PAD_DEAD_ZONE);
  settle();
  const double released = turn;
  pumpEventsUntil([] { return false; }, 0.3);
  EXPECT_EQ(turn, released);
}

// The key each offered row gives, from the texts of the screens.
TEST(PadMenuRows, ARowOffersTheKeyItsTextNames) {
  const struct {
    const char* text;
    int key;
  } cases[] = {
      {"1) Play Game", '1'},
      {"A) About", 'a'},
      {"Q) Quit", 'q'},
      {"Press B to go back", 'b'},
      {" Press B to go back", 'b'},
      {"Press S to start", 's'},
      {"and S to select", 's'},
      {"Press C for the next game", 'c'},
      {"Press Enter to Finish", KEY_ENTER},
      {"Use < and > to Choose your Character", KEY_NONE},
      {"Press Space to go", KEY_NONE},
      {"Camera Controls", KEY_NONE},
      {"1)", KEY_NONE},
      {"", KEY_NONE},
  };
  for (const auto& c : cases) EXPECT_EQ(offeredKey(c.text), c.key) << '"' << c.text << '"';
}

TEST_F(PadWiringTest, EveryMenuScreenOffersItsRowsTopToBottom) {
  struct Case {
    ScreenState screen;
    std::string keys;
  } cases[] = {
      {SCREEN_TITLE, "s"},
      {SCREEN_MAIN_MENU, "123456qa"},
      {SCREEN_PLAYERS, "1234b"},
      {SCREEN_SETTINGS, "12345678b"},
      {SCREEN_BOARD_SETTINGS, "123b"},
      {SCREEN_KEYS, "b"},
      {SCREEN_ABOUT, "b"},
      {SCREEN_INSTRUCTIONS, "b"},
      {SCREEN_HISCORES, "b"},
      {SCREEN_CHARACTER, "s"},
      // The one-player run's end: the target missed, then reached.
      {SCREEN_PLAY_END, "s"},
      {SCREEN_PLAY_END, "cs"},
  };
  bool reached = false;
  for (const Case& c : cases) {
    resetMainWindow();
    if (c.screen == SCREEN_PLAY_END) {
      setEndScreen(0, reached ? 250 : 50, 0);
      reached = true;
    }
    gameState.screen = c.screen;
    std::string keys;
    float lastY = 2.0f;
    for (const MenuRow& row : offeredRows()) {
      keys += static_cast<char>(row.key);
      EXPECT_LT(row.y, lastY) << row.text;
      lastY = row.y;
    }
    EXPECT_EQ(keys, c.keys) << "screen " << c.screen;
  }
}

TEST_F(PadWiringTest, TheHighlightStandsOnTheChosenRowOnlyWhileAPadIsConnected) {
  gameState.screen = SCREEN_MAIN_MENU;
  glutSetWindow(gameState.mainWindow);
  std::vector<unsigned char> plain;
  drawCurrentScreen();
  plain = readRegion(0, 0, 800, 800);
  // No pad: the frame is the screen's picture alone.
  drawScreenForPads();
  EXPECT_TRUE(readRegion(0, 0, 800, 800) == plain);

  VirtualPad& pad = plugIn("menu pad");
  struct Step {
    const Control* control;
    const char* highlighted;
  } steps[] = {{nullptr, "1) Play Game"},          {&DPAD_DOWN, "2) See keys"},
               {&DPAD_DOWN, "3) See High Scores"}, {&DPAD_UP, "2) See keys"},
               {&DPAD_UP, "1) Play Game"},         {&DPAD_UP, "A) About"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.highlighted);
    if (step.control) {
      const int before = menuHighlight();
      EXPECT_TRUE(tap(pad, *step.control, [&] { return menuHighlight() != before; }));
    }
    std::vector<DrawnItem> items;
    drawnItems = &items;
    glutSetWindow(gameState.mainWindow);
    drawScreenForPads();
    drawnItems = nullptr;
    std::vector<const DrawnItem*> frames;
    for (const DrawnItem& item : items)
      if (item.kind == DRAWN_RECT) frames.push_back(&item);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->name, step.highlighted);
    // White lines around the row, where the plain screen has only yellow and black.
    const int x0 = static_cast<int>((frames[0]->x0 + 1) * 400);
    const int x1 = static_cast<int>((frames[0]->x1 + 1) * 400);
    const int y0 = static_cast<int>((frames[0]->y0 + 1) * 400);
    const int y1 = static_cast<int>((frames[0]->y1 + 1) * 400);
    EXPECT_GT(countPixels(x0 - 2, y0 - 2, x1 + 2, y0 + 2, {255, 255, 255}), (x1 - x0) / 2);
    EXPECT_EQ(countPixels(0, 0, 800, 800, {255, 255, 255}),
              countPixels(x0 - 2, y0 - 2, x1 + 2, y1 + 2, {255, 255, 255}))
        << "nothing white but the frame";
  }
}

TEST_F(PadWiringTest, APadAloneGoesFromTheTitleThroughAGameToASavedScore) {
  VirtualPad& pad = plugIn("only pad");
  gameState.weatherOn = -1;
  const auto on = [](ScreenState screen) {
    return [screen] { return gameState.screen == screen; };
  };
  ASSERT_EQ(gameState.screen, SCREEN_TITLE);
  ASSERT_TRUE(tap(pad, A_BUTTON, on(SCREEN_MAIN_MENU)));
  // Into the options and back with B, then the first row.
  ASSERT_TRUE(tap(pad, DPAD_DOWN, [] { return menuHighlight() == 1; }));
  ASSERT_TRUE(tap(pad, DPAD_DOWN, [] { return menuHighlight() == 2; }));
  ASSERT_TRUE(tap(pad, DPAD_DOWN, [] { return menuHighlight() == 3; }));
  ASSERT_TRUE(tap(pad, A_BUTTON, on(SCREEN_SETTINGS)));
  ASSERT_TRUE(tap(pad, {"B", false, SDL_CONTROLLER_BUTTON_B, 1}, on(SCREEN_MAIN_MENU)));
  EXPECT_EQ(menuHighlight(), 0) << "each screen shown starts on its first row";
  ASSERT_TRUE(tap(pad, A_BUTTON, on(SCREEN_PLAYERS)));
  ASSERT_TRUE(tap(pad, A_BUTTON, on(SCREEN_CHARACTER)));
  ASSERT_TRUE(tap(pad, DPAD_RIGHT, [] { return playerOne().character == 1; }));
  ASSERT_TRUE(tap(pad, A_BUTTON, on(SCREEN_PLAY)));
  newPlayGameNumber();  // the clock stopped: the game lasts as long as the test wants
  // Pieces dropped to their landing until the score earns a place in a table of low scores.
  for (HiScoreEntry& entry : hiScoreTable) entry = {1, "ZZZ"};
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(tapUntilChanged(pad, Y_BUTTON));
  const int score = playerOne().board.score;
  ASSERT_GT(score, 1);
  ASSERT_TRUE(tap(pad, BACK, on(SCREEN_PLAY_END)));
  leaveAnyGame();
  // The end screen's one row: "Press S to play again", to the entry.
  TempDir dir;
  ASSERT_TRUE(tap(pad, A_BUTTON, on(SCREEN_HISCORE_ENTRY)));
  gameState.initialsCursor = 0;
  // Up to B, typed; down from A to Z, typed; A typed; left back to the last and up to B; Start.
  const auto initials = [] { return std::string(gameState.typedInitials); };
  ASSERT_TRUE(tap(pad, DPAD_UP, [&] { return initials() == "BAA"; }));
  ASSERT_TRUE(tap(pad, A_BUTTON, [] { return gameState.initialsCursor == 1; }));
  ASSERT_TRUE(tap(pad, DPAD_DOWN, [&] { return initials() == "BZA"; }));
  ASSERT_TRUE(tap(pad, A_BUTTON, [] { return gameState.initialsCursor == 2; }));
  ASSERT_TRUE(tap(pad, A_BUTTON, [] { return gameState.initialsCursor == 0; }));
  ASSERT_TRUE(tap(pad, DPAD_LEFT, [] { return gameState.initialsCursor == 2; }));
  ASSERT_TRUE(tap(pad, DPAD_UP, [&] { return initials() == "BZB"; }));
  ASSERT_TRUE(tap(pad, START, on(SCREEN_TITLE)));
  EXPECT_EQ(dir.read("data.dat").substr(0, 4 + std::to_string(score).size() + 1),
            "BZB " + std::to_string(score) + "\n");
  clearHiScoreTable();
}

}  // namespace

namespace {

std::string fileText(const char* path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The texts the keys screen draws now.
std::vector<std::string> keysScreenTexts() {
  std::vector<DrawnItem> items;
  drawnItems = &items;
  glutSetWindow(gameState.mainWindow);
  drawScreenForPads();
  drawnItems = nullptr;
  std::vector<std::string> texts;
  for (const DrawnItem& item : items)
    if (item.kind == DRAWN_TEXT) texts.push_back(item.name);
  return texts;
}

bool hasText(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(PadWiringTest, TheKeysScreenBindsAPadControlThatGamesThenPlayAndTheFileKeeps) {
  EXPECT_FALSE(hasText(keysScreenTexts(), "Pad: Y")) << "no pad line without a pad";
  VirtualPad& pad = plugIn("binding pad");
  glutSetWindow(gameState.mainWindow);
  openKeyBindings();
  // Down the table to "Drop Shape" with the d-pad; its pad controls are shown.
  while (keyBindingsCursor.action != ACTION_DROP_TO_LANDING) {
    const int before = keyBindingsCursor.action;
    ASSERT_TRUE(tap(pad, DPAD_DOWN, [&] { return keyBindingsCursor.action != before; }));
  }
  EXPECT_TRUE(hasText(keysScreenTexts(), "Pad: Y"));
  ASSERT_TRUE(tap(pad, DPAD_UP, [] { return keyBindingsCursor.action == ACTION_DROP; }));
  EXPECT_TRUE(hasText(keysScreenTexts(), "Pad: X, LB, RB"));

  // A waits; the next control pressed is bound, or refused, or Back cancels.
  struct Case {
    int action;
    Control control;
    std::string line;
  } cases[] = {
      {ACTION_DROP, START, "Refused: pad Start pauses the game"},
      {ACTION_CAMERA_LEFT, Y_BUTTON, "Refused: no pad button plays Camera Left"},
      {ACTION_DROP, BACK, "Cancelled"},
      {ACTION_DROP, Y_BUTTON, "Drop Shape is now pad Y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    keyBindingsCursor.action = c.action;
    keyBindingsCursor.set = KEYS_GAME;
    ASSERT_TRUE(tap(pad, A_BUTTON, [] { return keyBindingsCursor.waiting; }));
    EXPECT_TRUE(hasText(keysScreenTexts(),
                        std::string("Key or pad button for ") + ACTION_ROWS[c.action].label + " (" +
                            KEY_SET_ROWS[KEYS_GAME].label + "), Esc/Back cancels"));
    beginCapture();
    const bool taken = tap(pad, c.control, [] { return !keyBindingsCursor.waiting; });
    const std::string console = endCapture();
    ASSERT_TRUE(taken);
    EXPECT_EQ(keyBindingsCursor.line, c.line);
    EXPECT_EQ(console, c.line == "Cancelled" ? "" : c.line + "\n");
  }
  EXPECT_EQ(gameState.padBindings.game[PAD_Y], PAD_DROP);
  EXPECT_EQ(gameState.padBindings.game[PAD_START], PAD_PAUSE) << "Start is never rebound";
  EXPECT_TRUE(hasText(keysScreenTexts(), "Pad: Y, X, LB, RB") ||
              hasText(keysScreenTexts(), "Pad: X, Y, LB, RB"));
  EXPECT_NE(fileText(settingsFile()).find("[pad]\n"), std::string::npos);
  EXPECT_NE(fileText(settingsFile()).find("\ny = drop\n"), std::string::npos)
      << fileText(settingsFile());

  // In a game Y now drops a level, and held it repeats as a drop does.
  const PadBindings bound = gameState.padBindings;
  startOnePlayerGame();
  gameState.padBindings = bound;
  const int piece = playerOne().board.currentPiece;
  const int level = pieceLevel(0);
  EXPECT_TRUE(tap(pad, Y_BUTTON, [&] { return pieceLevel(0) <= level - 3; }));
  EXPECT_EQ(playerOne().board.currentPiece, piece) << "no landing in one go";

  // "D" puts the pads' defaults back too.
  leaveAnyGame();
  gameState.padBindings = bound;
  openKeyBindings();
  typeKey('d');
  EXPECT_EQ(gameState.padBindings.game[PAD_Y], PAD_DROP_TO_LANDING);
}

}  // namespace

namespace {

TEST(PadBoards, TheNthPadDrivesTheNthBoardPlayedByKeys) {
  // The computer's board first, as a way to play might have it: pad 1 is the human's still.
  PlaySession computerFirst = VS_CPU_SESSION;
  std::swap(computerFirst.board[0], computerFirst.board[1]);
  const struct {
    const char* what;
    const PlaySession* session;
    int pad;
    int board;
    KeySet set;
  } cases[] = {
      {"one player", &ONE_PLAYER_RUN, 1, 0, KEYS_GAME},
      {"one player", &ONE_PLAYER_RUN, 2, -1, KEYS_GAME},
      {"match", &TWO_PLAYER_MATCH, 1, 0, KEYS_MATCH_ONE},
      {"match", &TWO_PLAYER_MATCH, 2, 1, KEYS_MATCH_TWO},
      {"match", &TWO_PLAYER_MATCH, 3, -1, KEYS_GAME},
      {"against the computer", &VS_CPU_SESSION, 1, 0, KEYS_GAME},
      {"against the computer", &VS_CPU_SESSION, 2, -1, KEYS_GAME},
      {"the computer's board first", &computerFirst, 1, 1, KEYS_GAME},
  };
  for (const auto& c : cases) {
    const PadBoard got = padBoard(*c.session, c.pad);
    EXPECT_EQ(got.board, c.board) << c.what << ", pad " << c.pad;
    if (c.board >= 0) {
      EXPECT_EQ(got.set, c.set) << c.what << ", pad " << c.pad;
    }
  }
}

TEST_F(PadWiringTest, AgainstTheComputerPadOnePlaysTheHumansBoardAndCamera) {
  VirtualPad& first = plugIn("first pad");
  VirtualPad& second = plugIn("second pad");
  gameState.weatherOn = -1;
  gameState.screen = SCREEN_PLAYERS;
  glutSetWindow(gameState.mainWindow);
  dispatchKeys('3', 0, 0);
  setNextMatchSeed(3);
  dispatchKeys('s', 0, 0);
  ASSERT_EQ(gameState.screen, SCREEN_PLAY);
  newPlayGameNumber();  // the computer and the clock stop: only the pads move anything
  const std::string before = snapshot();
  move(second, A_BUTTON, true);
  settle();
  move(second, A_BUTTON, false);
  settle();
  EXPECT_EQ(snapshot(), before) << "pad 2 plays no board";
  const ObjInstance& human =
      gameState.players[0].board.pieces[gameState.players[0].board.currentPiece];
  const int orientation = human.orientation;
  EXPECT_TRUE(tapUntilChanged(first, A_BUTTON));
  EXPECT_NE(human.orientation, orientation);
  const double turn = gameState.players[0].camera.turn;
  EXPECT_TRUE(tapUntilChanged(first, GAME_CASES[15].control));
  EXPECT_NE(gameState.players[0].camera.turn, turn) << "the human's own camera";
  // Pad 1 pulled out: the game pauses.
  detachVirtualPad(first);
  EXPECT_TRUE(pumpEventsUntil([] { return gameState.match.running == -1; }, WAIT_SECONDS));
}

}  // namespace
