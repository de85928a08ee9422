// The pads as the game reads them: SDL virtual pads pressed by the test, read through SDL's
// game-controller API by the game's own poll.
#include "input/gamepads.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "tests/input/virtual_pads.h"
#include "tests/support/capture.h"
#include "tests/support/temp_dir.h"

bool operator==(const PadEvent& a, const PadEvent& b) {
  return a.pad == b.pad && a.action == b.action && a.pressed == b.pressed && a.repeat == b.repeat;
}
void PrintTo(const PadEvent& e, std::ostream* out) {
  *out << "{pad " << e.pad << ", " << PAD_ACTION_ROWS[e.action].name
       << (e.repeat    ? ", repeat"
           : e.pressed ? ", pressed"
                       : ", let go")
       << "}";
}

namespace {

using Events = std::vector<PadEvent>;

PadEvent press(int pad, PadAction action) { return {pad, action, true, false}; }
PadEvent repeat(int pad, PadAction action) { return {pad, action, true, true}; }
PadEvent letGo(int pad, PadAction action) { return {pad, action, false, false}; }
PadEvent connected(int pad) { return {pad, PAD_CONNECTED, true, false}; }
PadEvent disconnected(int pad) { return {pad, PAD_DISCONNECTED, false, false}; }

class Gamepads : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(startGamepads()); }
  void TearDown() override {
    for (VirtualPad& pad : pads)
      if (pad.joystick) detachVirtualPad(pad);
    stopGamepads();
  }

  VirtualPad& attach(int n, const char* name = "test pad") {
    pads[n] = attachVirtualPad(name);
    EXPECT_NE(pads[n].joystick, nullptr) << SDL_GetError();
    return pads[n];
  }
  Events poll(int ms = 0, PadMode mode = PAD_IN_GAME) {
    Events out;
    pollGamepads(ms, mode, out);
    return out;
  }

  VirtualPad pads[3];
};

// Where a control is set on the virtual pad, and what it gives in a menu and in a game.
struct ControlCase {
  const char* name;
  bool axis;
  int index;  // SDL_CONTROLLER_BUTTON_* or SDL_CONTROLLER_AXIS_*
  int value;  // an axis's value when pressed
  int rest;   // and at rest
  PadAction inMenu, inGame;
};
// clang-format off
const ControlCase CONTROL_CASES[] = {
    {"A", false, SDL_CONTROLLER_BUTTON_A, 0, 0, PAD_MENU_CHOOSE, PAD_TURN_CLOCKWISE},
    {"B", false, SDL_CONTROLLER_BUTTON_B, 0, 0, PAD_MENU_BACK, PAD_TURN_ANTICLOCKWISE},
    {"X", false, SDL_CONTROLLER_BUTTON_X, 0, 0, PAD_NONE, PAD_DROP},
    {"Y", false, SDL_CONTROLLER_BUTTON_Y, 0, 0, PAD_NONE, PAD_DROP_TO_LANDING},
    {"Back", false, SDL_CONTROLLER_BUTTON_BACK, 0, 0, PAD_MENU_BACK, PAD_END_GAME},
    {"Start", false, SDL_CONTROLLER_BUTTON_START, 0, 0, PAD_PAUSE, PAD_PAUSE},
    {"left shoulder", false, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0, 0, PAD_NONE, PAD_DROP},
    {"right shoulder", false, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0, 0, PAD_NONE, PAD_DROP},
    {"guide", false, SDL_CONTROLLER_BUTTON_GUIDE, 0, 0, PAD_NONE, PAD_NONE},
    {"d-pad up", false, SDL_CONTROLLER_BUTTON_DPAD_UP, 0, 0, PAD_MENU_UP, PAD_SLIDE_IN},
    {"d-pad down", false, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0, 0, PAD_MENU_DOWN, PAD_SLIDE_OUT},
    {"d-pad left", false, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0, 0, PAD_MENU_LEFT, PAD_SLIDE_LEFT},
    {"d-pad right", false, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0, 0, PAD_MENU_RIGHT, PAD_SLIDE_RIGHT},
    {"left stick left", true, SDL_CONTROLLER_AXIS_LEFTX, -32768, 0, PAD_MENU_LEFT, PAD_SLIDE_LEFT},
    {"left stick right", true, SDL_CONTROLLER_AXIS_LEFTX, 32767, 0, PAD_MENU_RIGHT, PAD_SLIDE_RIGHT},
    {"left stick up", true, SDL_CONTROLLER_AXIS_LEFTY, -32768, 0, PAD_MENU_UP, PAD_SLIDE_IN},
    {"left stick down", true, SDL_CONTROLLER_AXIS_LEFTY, 32767, 0, PAD_MENU_DOWN, PAD_SLIDE_OUT},
    {"right stick left", true, SDL_CONTROLLER_AXIS_RIGHTX, -32768, 0, PAD_NONE, PAD_TURN_LEFT},
    {"right stick right", true, SDL_CONTROLLER_AXIS_RIGHTX, 32767, 0, PAD_NONE, PAD_TURN_RIGHT},
    {"right stick up", true, SDL_CONTROLLER_AXIS_RIGHTY, -32768, 0, PAD_NONE, PAD_TILT_UP},
    {"right stick down", true, SDL_CONTROLLER_AXIS_RIGHTY, 32767, 0, PAD_NONE, PAD_TILT_DOWN},
    {"left trigger", true, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, TRIGGER_REST, PAD_NONE, PAD_ZOOM_OUT},
    {"right trigger", true, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, TRIGGER_REST, PAD_NONE, PAD_ZOOM_IN},
};
// clang-format on

void setControl(const VirtualPad& pad, const ControlCase& c, bool down) {
  if (c.axis)
    setAxis(pad, c.index, down ? c.value : c.rest);
  else
    setButton(pad, c.index, down);
}

Events pressAndRelease(PadAction action) {
  if (action == PAD_NONE) return {};
  return {press(1, action), letGo(1, action)};
}

TEST_F(Gamepads, EveryControlGivesItsActionInAMenuAndInAGame) {
  VirtualPad& pad = attach(0);
  ASSERT_EQ(poll(), Events{connected(1)});
  for (const ControlCase& c : CONTROL_CASES) {
    SCOPED_TRACE(c.name);
    for (PadMode mode : {PAD_IN_MENU, PAD_IN_GAME}) {
      Events seen;
      setControl(pad, c, true);
      for (const PadEvent& e : poll(10, mode)) seen.push_back(e);
      setControl(pad, c, false);
      for (const PadEvent& e : poll(10, mode)) seen.push_back(e);
      EXPECT_EQ(seen, pressAndRelease(mode == PAD_IN_MENU ? c.inMenu : c.inGame))
          << (mode == PAD_IN_MENU ? "in a menu" : "in a game");
    }
  }
}

TEST_F(Gamepads, TwoPadsAreNumberedInTheOrderTheyWereConnected) {
  VirtualPad& first = attach(0, "first pad");
  VirtualPad& second = attach(1, "second pad");
  EXPECT_EQ(poll(), (Events{connected(1), connected(2)}));
  EXPECT_EQ(padsConnected(), 2);

  // Both at once: each pad's press is its own.
  setButton(second, SDL_CONTROLLER_BUTTON_A, true);
  setButton(first, SDL_CONTROLLER_BUTTON_B, true);
  EXPECT_EQ(poll(), (Events{press(1, PAD_TURN_ANTICLOCKWISE), press(2, PAD_TURN_CLOCKWISE)}));

  // Pad 1 goes: pad 2 keeps its number, and the next pad plugged in takes the free one.
  detachVirtualPad(first);
  EXPECT_EQ(poll(), (Events{letGo(1, PAD_TURN_ANTICLOCKWISE), disconnected(1)}));
  VirtualPad& third = attach(2, "third pad");
  EXPECT_EQ(poll(), Events{connected(1)});
  setButton(third, SDL_CONTROLLER_BUTTON_X, true);
  setButton(second, SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_EQ(poll(), (Events{press(1, PAD_DROP), letGo(2, PAD_TURN_CLOCKWISE)}));
  EXPECT_EQ(padsConnected(), 2);
}

// Polls of `count` times `ms` each, and the repeats they give altogether.
struct HeldStep {
  int count;
  int ms;
  int repeats;
};

TEST_F(Gamepads, AHeldDpadRepeatsAfter170MsThenEvery50MsOfTheTimeGiven) {
  VirtualPad& pad = attach(0);
  poll();
  // clang-format off
  const HeldStep steps[] = {
      {1, 169, 0}, {1, 1, 1},                  // the first repeat at 170 ms
      {1, 49, 0}, {1, 1, 1},                   // then one every 50 ms
      {1000, 0, 0},                            // polls alone bring none
      {1, 100, 2},                             // a long poll brings what fell due in it
      {49, 1, 0}, {1, 1, 1},
  };
  // clang-format on
  for (PadMode mode : {PAD_IN_GAME, PAD_IN_MENU}) {
    const PadAction action = mode == PAD_IN_GAME ? PAD_SLIDE_LEFT : PAD_MENU_LEFT;
    SCOPED_TRACE(PAD_ACTION_ROWS[action].name);
    setButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_EQ(poll(0, mode), Events{press(1, action)});
    int elapsed = 0;
    for (const HeldStep& step : steps) {
      Events seen;
      for (int i = 0; i < step.count; ++i)
        for (const PadEvent& e : poll(step.ms, mode)) seen.push_back(e);
      elapsed += step.count * step.ms;
      EXPECT_EQ(seen, Events(step.repeats, repeat(1, action))) << "held " << elapsed << " ms";
    }
    setButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    EXPECT_EQ(poll(500, mode), Events{letGo(1, action)});
    EXPECT_EQ(poll(500, mode), Events{});
  }
}

TEST_F(Gamepads, HeldTurnsAndChoicesDoNotRepeat) {
  VirtualPad& pad = attach(0);
  poll();
  for (PadMode mode : {PAD_IN_GAME, PAD_IN_MENU}) {
    const PadAction action = mode == PAD_IN_GAME ? PAD_TURN_CLOCKWISE : PAD_MENU_CHOOSE;
    setButton(pad, SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(poll(0, mode), Events{press(1, action)});
    EXPECT_EQ(poll(1000, mode), Events{});
    setButton(pad, SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_EQ(poll(0, mode), Events{letGo(1, action)});
  }
}

// The left stick pushed to a value, and what that poll gives.
struct StickCase {
  int axis;
  int value;
  Events events;
};

TEST_F(Gamepads, SticksAndTriggersPressBeyondTheLevelAndLetGoInsideTheDeadZone) {
  VirtualPad& pad = attach(0);
  poll();
  constexpr int X = SDL_CONTROLLER_AXIS_LEFTX, Y = SDL_CONTROLLER_AXIS_LEFTY,
                RT = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  // clang-format off
  const StickCase cases[] = {
      {X, 8000, {}}, {X, 15999, {}},                       // short of the press level
      {X, 16000, {press(1, PAD_SLIDE_RIGHT)}},
      {X, 15999, {}}, {X, 8001, {}},                       // back between: still held
      {X, 8000, {letGo(1, PAD_SLIDE_RIGHT)}},              // in the dead zone: let go
      {X, 15999, {}},                                      // between again: still up
      {X, -16000, {press(1, PAD_SLIDE_LEFT)}},
      {X, -8001, {}},
      {X, 32767, {letGo(1, PAD_SLIDE_LEFT), press(1, PAD_SLIDE_RIGHT)}},  // across in one poll
      {X, 0, {letGo(1, PAD_SLIDE_RIGHT)}},
      {X, -32768, {press(1, PAD_SLIDE_LEFT)}},
      {X, -8000, {letGo(1, PAD_SLIDE_LEFT)}},
      {Y, -15999, {}}, {Y, -16000, {press(1, PAD_SLIDE_IN)}}, {Y, -8000, {letGo(1, PAD_SLIDE_IN)}},
      {Y, 16000, {press(1, PAD_SLIDE_OUT)}}, {Y, 8000, {letGo(1, PAD_SLIDE_OUT)}},
      // A trigger's axis is scaled to half as much over the rest: SDL gives 15583 pulled at
      // -1600, 16383 at 0, 8383 at -16000 and 7983 at -16800.
      {RT, -1600, {}}, {RT, 0, {press(1, PAD_ZOOM_IN)}}, {RT, -16000, {}},
      {RT, -16800, {letGo(1, PAD_ZOOM_IN)}},
  };
  // clang-format on
  for (const StickCase& c : cases) {
    setAxis(pad, c.axis, c.value);
    EXPECT_EQ(poll(), c.events) << "axis " << c.axis << " at " << c.value;
  }
}

TEST_F(Gamepads, ControlsHeldWhenTheModeChangesActOnlyOncePressedAgain) {
  VirtualPad& pad = attach(0);
  poll(0, PAD_IN_MENU);
  setButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  EXPECT_EQ(poll(0, PAD_IN_MENU), Events{press(1, PAD_MENU_DOWN)});
  // The menu's choice starts a game with the d-pad still down: no slide, no repeat.
  EXPECT_EQ(poll(10, PAD_IN_GAME), Events{letGo(1, PAD_MENU_DOWN)});
  EXPECT_EQ(poll(500, PAD_IN_GAME), Events{});
  setButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
  EXPECT_EQ(poll(10, PAD_IN_GAME), Events{});
  setButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  EXPECT_EQ(poll(10, PAD_IN_GAME), Events{press(1, PAD_SLIDE_OUT)});
}

TEST_F(Gamepads, APadComingOrGoingMidGameIsTakenUpOrLetGo) {
  // Plugged in with A and the d-pad already down: nothing until they are let go.
  VirtualPad& pad = attach(0);
  setButton(pad, SDL_CONTROLLER_BUTTON_A, true);
  setButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  EXPECT_EQ(poll(10), Events{connected(1)});
  EXPECT_EQ(poll(500), Events{});
  setButton(pad, SDL_CONTROLLER_BUTTON_A, false);
  setButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, false);
  EXPECT_EQ(poll(10), Events{});

  setButton(pad, SDL_CONTROLLER_BUTTON_A, true);
  setButton(pad, SDL_CONTROLLER_BUTTON_X, true);
  setAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  EXPECT_EQ(poll(10),
            (Events{press(1, PAD_TURN_CLOCKWISE), press(1, PAD_DROP), press(1, PAD_SLIDE_RIGHT)}));
  EXPECT_EQ(poll(170), (Events{repeat(1, PAD_DROP), repeat(1, PAD_SLIDE_RIGHT)}));

  // Pulled out mid-poll with three controls down: each is let go, then the pad is reported gone.
  detachVirtualPad(pad);
  EXPECT_EQ(poll(10), (Events{letGo(1, PAD_TURN_CLOCKWISE), letGo(1, PAD_DROP),
                              letGo(1, PAD_SLIDE_RIGHT), disconnected(1)}));
  EXPECT_EQ(poll(500), Events{});
  EXPECT_EQ(padsConnected(), 0);

  // Plugged back in, it is pad 1 again and starts with nothing held.
  VirtualPad& back = attach(1);
  EXPECT_EQ(poll(10), Events{connected(1)});
  setButton(back, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  EXPECT_EQ(poll(10), Events{press(1, PAD_SLIDE_LEFT)});
}

TEST(GamepadsAlone, NoPadGivesNoEventAndPrintsNothing) {
  beginCapture();
  beginStderrCapture();
  const bool started = startGamepads();
  Events out;
  for (int i = 0; i < 100; ++i) pollGamepads(10, i % 2 ? PAD_IN_GAME : PAD_IN_MENU, out);
  stopGamepads();
  // Polls after a stop, or without a start, do nothing either.
  pollGamepads(10, PAD_IN_GAME, out);
  const std::string err = endStderrCapture();
  const std::string text = endCapture();
  EXPECT_TRUE(started);
  EXPECT_EQ(out, Events{});
  EXPECT_EQ(padsConnected(), 0);
  EXPECT_EQ(text, "");
  EXPECT_EQ(err, "");
}

TEST(GamepadsAlone, TheMappingFileInTheWorkingDirectoryAddsAPad) {
  ASSERT_TRUE(startGamepads());
  // The test's own hold on SDL's joysticks keeps its plain stick attached across the restart.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
  VirtualPad stick = attachVirtualPad("tiny stick", false, 4);
  ASSERT_NE(stick.joystick, nullptr) << SDL_GetError();
  Events out;
  pollGamepads(10, PAD_IN_GAME, out);
  EXPECT_EQ(out, Events{}) << "SDL knows no mapping for the plain stick";
  stopGamepads();

  TempDir dir;
  // Its button 3 is the pad's A. As in the community database each line names its platform
  // (SDL takes only its own); a line SDL cannot read is passed over in silence.
  dir.write(PAD_MAPPINGS_FILE,
            "not a mapping\n" + virtualPadGuid(stick) +
                ",Tiny stick,a:b3,b:b2,x:b1,y:b0,leftx:a0,lefty:a1,platform:Linux,\n");
  beginStderrCapture();
  EXPECT_TRUE(startGamepads());
  pollGamepads(10, PAD_IN_GAME, out);
  setButton(stick, 3, true);
  pollGamepads(10, PAD_IN_GAME, out);
  setButton(stick, 3, false);
  setAxis(stick, 1, -32768);
  pollGamepads(10, PAD_IN_GAME, out);
  EXPECT_EQ(endStderrCapture(), "");
  EXPECT_EQ(out, (Events{connected(1), press(1, PAD_TURN_CLOCKWISE), letGo(1, PAD_TURN_CLOCKWISE),
                         press(1, PAD_SLIDE_IN)}));

  detachVirtualPad(stick);
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  stopGamepads();
}

}  // namespace
