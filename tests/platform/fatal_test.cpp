#include "platform/fatal.h"

#include <gtest/gtest.h>
#include <unistd.h>

TEST(FatalStopDeathTest, PrintsTheCheckModuleAndLineAndFails) {
  int storage = 0;
  // The stop line quotes the check as written: the formatter must not add blanks to it.
  // clang-format off
  int line = __LINE__ + 1;
  auto stop = [&] { STOP_UNLESS(!(storage<=0), "DIB"); };
  // clang-format on
  std::string expected =
      "^Assertion failed: !\\(storage<=0\\), file DIB, line " + std::to_string(line) + "\n$";
  // The stop line goes to stdout; the child sends stdout to stderr, where the matcher reads.
  EXPECT_EXIT(
      {
        dup2(2, 1);
        stop();
      },
      testing::ExitedWithCode(EXIT_FAILURE), expected);
}

TEST(FatalStopDeathTest, PassingCheckGoesOn) {
  int reached = 0;
  STOP_UNLESS(reached == 0, "main");
  reached = 1;
  EXPECT_EQ(reached, 1);
}
