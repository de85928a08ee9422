// The replays screen: the kept replays newest first with their date, mode, players and scores,
// the chosen one marked, a file that cannot be read listed with its reason, and a replay that
// cannot be watched refused on the screen with the reason naming both versions.
#include "app/replays_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "app/game_replays.h"
#include "app/game_state.h"
#include "game/replay_store.h"
#include "tests/support/temp_dir.h"

namespace {

// Noon UTC: the same date in every time zone but the farthest.
constexpr std::int64_t FIRST_TIME = 1799928000;

std::string dateOf(std::int64_t t) {
  const std::time_t when = static_cast<std::time_t>(t);
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

TEST(ReplaysScreenTest, ListsTheReplaysNewestFirstAndSaysWhyOneCannotBeWatched) {
  TempDir dir;
  Replay one;
  one.header.startTime = FIRST_TIME;
  std::strcpy(one.header.players[0].name, "Player 1");
  one.header.players[0].score = 130;
  Replay match;
  match.header.startTime = FIRST_TIME + 3600;
  match.header.mode = REPLAY_MATCH;
  match.header.boards = 2;
  std::strcpy(match.header.players[0].name, "Player 1");
  std::strcpy(match.header.players[1].name, "Player 2");
  match.header.players[0].score = 40;
  match.header.players[1].score = 70;
  ASSERT_FALSE(keepReplay(one).empty());
  ASSERT_FALSE(keepReplay(match).empty());
  // The newest of all, but of a format this program does not read.
  dir.write(std::string(REPLAY_FOLDER) + "/" + replayFileName(FIRST_TIME + 7200, REPLAY_MATCH, 1),
            std::string("SRPL\x09\x00", 6));

  enterReplaysScreen();
  const std::string newer = replayFileName(FIRST_TIME + 7200, REPLAY_MATCH, 1);
  const std::string refusal = "a replay of format version 9, and this program reads version 2";
  std::vector<std::string> lines = replaysScreenLines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "Replays");
  EXPECT_EQ(lines[1], "> " + newer + "  (" + refusal + ")");
  EXPECT_EQ(lines[2], "  " + dateOf(FIRST_TIME + 3600) + "  match  Player 1: 40 - Player 2: 70");
  EXPECT_EQ(lines[3], "  " + dateOf(FIRST_TIME) + "  one player  Player 1: 130");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "< > to choose   Enter to watch   B to go back");

  gameState.screen = SCREEN_REPLAYS;
  replaysScreenKeys('\r', 0, 0);
  EXPECT_EQ(gameState.screen, SCREEN_REPLAYS);
  EXPECT_EQ(replaysScreenLines()[4], "This replay cannot be watched: " + refusal);
  // "<" from the first row wraps to the last; choosing again clears the refusal.
  replaysScreenKeys('<', 0, 0);
  lines = replaysScreenLines();
  EXPECT_EQ(lines[3].substr(0, 2), "> ");
  EXPECT_EQ(lines[4], "");
  gameState.screen = SCREEN_TITLE;
}

}  // namespace
