// The match's keys: each key is one player's, and a held slide or drop repeats on the game's
// own schedule.
#include "game/versus_keys.h"

#include <gtest/gtest.h>

#include "game/key_bindings.h"

namespace {

TEST(MatchKeysTest, EachDefaultKeyBelongsToOnePlayerWithItsCommand) {
  struct Row {
    int key;
    int player;
    Command command;
  };
  const Row rows[] = {
      {'a', 0, CMD_SLIDE_X_MINUS},
      {'D', 0, CMD_SLIDE_X_PLUS},
      {'w', 0, CMD_SLIDE_Z_MINUS},
      {'S', 0, CMD_SLIDE_Z_PLUS},
      {'z', 0, CMD_TURN_ANTICLOCKWISE},
      {'X', 0, CMD_TURN_CLOCKWISE},
      {' ', 0, CMD_DROP},
      {'c', 0, CMD_DROP_TO_LANDING},
      {KEY_LEFT, 1, CMD_SLIDE_X_MINUS},
      {KEY_RIGHT, 1, CMD_SLIDE_X_PLUS},
      {KEY_UP, 1, CMD_SLIDE_Z_MINUS},
      {KEY_DOWN, 1, CMD_SLIDE_Z_PLUS},
      {KEY_PAGE_UP, 1, CMD_TURN_ANTICLOCKWISE},
      {KEY_PAGE_DOWN, 1, CMD_TURN_CLOCKWISE},
      {KEY_END, 1, CMD_DROP},
      {KEY_HOME, 1, CMD_DROP_TO_LANDING},
  };
  const KeyBindings keys = defaultKeyBindings();
  for (const Row& row : rows) {
    MatchKey k = matchKeyFor(keys, row.key);
    EXPECT_EQ(k.player, row.player) << row.key;
    EXPECT_EQ(k.command, row.command) << row.key;
  }
  // The one-player game's piece and camera keys are nobody's in a match; "q" and "i" are the
  // shell's.
  for (int other : std::initializer_list<int>{'m', 'g', 'h', 'f', 'v', '<', '.', '7', '5', 'q', 'i',
                                              'e', KEY_INSERT})
    EXPECT_EQ(matchKeyFor(keys, other).player, -1) << other;
}

TEST(MatchKeysTest, SlidesAndDropsRepeatWhenHeldTurnsDoNot) {
  for (Command c :
       {CMD_SLIDE_X_MINUS, CMD_SLIDE_X_PLUS, CMD_SLIDE_Z_MINUS, CMD_SLIDE_Z_PLUS, CMD_DROP})
    EXPECT_TRUE(repeatsWhenHeld(c)) << c;
  for (Command c : {CMD_TURN_CLOCKWISE, CMD_TURN_ANTICLOCKWISE, CMD_NONE})
    EXPECT_FALSE(repeatsWhenHeld(c)) << c;
}

TEST(MatchKeysTest, AHeldKeyRepeatsFirstAfter170MsThenEvery50) {
  // Each row is one timer step and the repeats that fall due within it, not the running total.
  struct Step {
    int ms;
    int due;
  };
  // Timer steps of uneven length, as a loaded machine gives them.
  const Step steps[] = {{100, 0}, {69, 0}, {1, 1}, {49, 0}, {1, 1}, {120, 2}, {0, 0}, {30, 1}};
  // The running times are 100, 169, 170, 219, 220, 340, 340 and 370 ms. The 120 ms step passes
  // both 270 and 320, so it owes two repeats at once, and the zero-length step must not pay one
  // again.
  HeldKey key;
  EXPECT_EQ(advanceHeldKey(key, 500), 0) << "a key never pressed";
  pressKey(key);
  int total = 0;
  for (const Step& step : steps) {
    int due = advanceHeldKey(key, step.ms);
    EXPECT_EQ(due, step.due) << "after " << key.heldMs << " ms";
    total += due;
  }
  EXPECT_EQ(key.heldMs, 370);
  // One repeat at 170 ms plus 200 / 50 = 4 more gives 5, however the time was cut into steps.
  EXPECT_EQ(total, 1 + (370 - 170) / 50);
  releaseKey(key);
  EXPECT_EQ(advanceHeldKey(key, 1000), 0) << "a released key";
  pressKey(key);
  // 169 ms is one short of the delay, so time left over from the earlier hold would show here as a
  // repeat.
  EXPECT_EQ(advanceHeldKey(key, 169), 0) << "a new press waits for its first repeat again";
}

}  // namespace
