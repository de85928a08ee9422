// The pad's game actions against the keys': the same commands, slides following the camera,
// and held repeats where a held key repeats.
#include "input/pad_mapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/key_bindings.h"
#include "input/pad_state.h"

namespace {

TEST(PadMapping, GameActionsGiveTheCommandsOfTheirKeys) {
  const KeyBindings keys = defaultKeyBindings();
  for (int a = 0; a < PAD_ACTIONS; ++a) {
    const PadActionRow& row = PAD_ACTION_ROWS[a];
    SCOPED_TRACE(row.name);
    if (row.keyAction < 0) {
      EXPECT_EQ(padCommand(static_cast<PadAction>(a), 0), CMD_NONE);
      continue;
    }
    // The one-player game's key at every turn of its camera, both ways round.
    for (int turnSteps = -35; turnSteps <= 35; turnSteps += 5)
      EXPECT_EQ(padCommand(static_cast<PadAction>(a), turnSteps),
                gameCommandFor(keys, keys.keys[KEYS_GAME][row.keyAction], turnSteps))
          << "turn steps " << turnSteps;
    // A match's fixed camera: the match player's key.
    if (row.keyAction < MATCH_ACTIONS) {
      EXPECT_EQ(padCommand(static_cast<PadAction>(a), 0),
                matchKeyFor(keys, keys.keys[KEYS_MATCH_TWO][row.keyAction]).command);
    }
  }
}

TEST(PadMapping, PieceActionsRepeatWhereHeldKeysDo) {
  for (int a = PAD_SLIDE_LEFT; a <= PAD_DROP_TO_LANDING; ++a) {
    SCOPED_TRACE(PAD_ACTION_ROWS[a].name);
    EXPECT_EQ(PAD_ACTION_ROWS[a].repeats,
              repeatsWhenHeld(padCommand(static_cast<PadAction>(a), 0)));
  }
}

}  // namespace

namespace {

// One control pressed and held for 200 ms in `mode`, through the pad's steps.
std::vector<PadEvent> holdFor200Ms(PadControl control, PadMode mode, const PadBindings& bindings) {
  PadState state;
  int readings[PAD_CONTROLS] = {};
  takeUpPad(state, readings, mode);
  std::vector<PadEvent> out;
  readings[control] = PAD_FULL;
  stepPad(state, 1, readings, mode, 10, out, &bindings);
  stepPad(state, 1, readings, mode, 200, out, &bindings);
  return out;
}

TEST(PadBindings, AReboundControlGivesItsNewActionInAGameWithThatActionsRepeatsOnly) {
  PadBindings bindings = defaultPadBindings();
  bindings.game[PAD_A] = PAD_DROP;  // from a turn, which does not repeat, to a drop, which does
  bindings.game[PAD_X] = PAD_TURN_CLOCKWISE;
  const struct {
    PadControl control;
    PadMode mode;
    PadAction action;
    size_t events;
  } cases[] = {
      {PAD_A, PAD_IN_GAME, PAD_DROP, 2},            // its press and its first repeat
      {PAD_X, PAD_IN_GAME, PAD_TURN_CLOCKWISE, 1},  // its press alone
      {PAD_A, PAD_IN_MENU, PAD_MENU_CHOOSE, 1},     // the menus' meanings stay
      {PAD_X, PAD_IN_MENU, PAD_NONE, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(PAD_CONTROL_ROWS[c.control].name) +
                 (c.mode ? " in a game" : " in a menu"));
    const std::vector<PadEvent> events = holdFor200Ms(c.control, c.mode, bindings);
    ASSERT_EQ(events.size(), c.events);
    for (const PadEvent& e : events) {
      EXPECT_EQ(e.action, c.action);
      EXPECT_EQ(e.control, c.control);
    }
  }
}

}  // namespace
