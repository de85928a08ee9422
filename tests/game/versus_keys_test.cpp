// The match's keys: each key is one player's, and a held slide or drop repeats on the game's
// own schedule.
#include "game/versus_keys.h"

#include <gtest/gtest.h>

namespace {

// Checks the key lookups against tables, then which commands repeat, then the timing of one held
// key. Letters must map to player 0 and special keys to player 1, while a key that belongs to
// neither gives player -1. The repeat timing lives in a HeldKey that is pressed, advanced by
// elapsed milliseconds and released, so the last test needs its calls in exactly that order.
TEST(MatchKeysTest, EachKeyBelongsToOnePlayerWithItsCommand) {
  struct Row {
    unsigned char key;
    Command command;
  };
  const Row letters[] = {
      {'a', CMD_SLIDE_X_MINUS}, {'D', CMD_SLIDE_X_PLUS},       {'w', CMD_SLIDE_Z_MINUS},
      {'S', CMD_SLIDE_Z_PLUS},  {'z', CMD_TURN_ANTICLOCKWISE}, {'X', CMD_TURN_CLOCKWISE},
      {' ', CMD_DROP}};
  for (const Row& row : letters) {
    MatchKey k = matchLetterKey(row.key);
    EXPECT_EQ(k.player, 0) << row.key;
    EXPECT_EQ(k.command, row.command) << row.key;
  }
  // The one-player game's piece and camera keys are nobody's in a match; "q" and "i" are the
  // shell's.
  for (unsigned char other : {'m', 'g', 'h', 'f', 'v', '<', '.', '7', '5', 'q', 'i', 'e'})
    EXPECT_EQ(matchLetterKey(other).player, -1) << other;

  struct Special {
    MatchSpecialKey key;
    Command command;
  };
  const Special specials[] = {{MATCH_KEY_LEFT, CMD_SLIDE_X_MINUS},
                              {MATCH_KEY_RIGHT, CMD_SLIDE_X_PLUS},
                              {MATCH_KEY_UP, CMD_SLIDE_Z_MINUS},
                              {MATCH_KEY_DOWN, CMD_SLIDE_Z_PLUS},
                              {MATCH_KEY_PAGE_UP, CMD_TURN_ANTICLOCKWISE},
                              {MATCH_KEY_PAGE_DOWN, CMD_TURN_CLOCKWISE},
                              {MATCH_KEY_END, CMD_DROP}};
  for (const Special& row : specials) {
    MatchKey k = matchSpecialKey(row.key);
    EXPECT_EQ(k.player, 1) << row.key;
    EXPECT_EQ(k.command, row.command) << row.key;
  }
  EXPECT_EQ(matchSpecialKey(MATCH_KEY_OTHER).player, -1);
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
