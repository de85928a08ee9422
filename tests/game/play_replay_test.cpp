// A game recorded as the rules take its steps and given back to them: for many seeds and each
// local way to play (the computer on every board), the replay ends with the same boards, the
// same scores and the same console lines, and every landing's hash agrees.
#include "game/play_replay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/board_setup.h"
#include "game/computer.h"
#include "game/game_draws.h"
#include "game/play_record.h"
#include "game/versus.h"
#include "game/vs_cpu.h"
#include "tests/support/board_compare.h"
#include "tests/support/capture.h"

namespace {

enum Mode { ONE_PLAYER, MATCH, VS_CPU };

int nowMs = 0;
int clockNow() { return nowMs; }

struct Game {
  Play play;
  Match match;
  Player players[MAX_BOARDS];
  DrawRecord draws;
};

// The game as each way to play starts it; a one-player game's draws go through `draws`
// (recording, or replaying what it holds).
void startGame(Game& g, Mode mode, std::uint64_t seed, const DrawRecord* replaying) {
  const int gameTime = 40 + static_cast<int>(seed % 3) * 40, difficulty = 1 + seed % 5;
  if (mode == ONE_PLAYER) {
    startPlay(g.play, ONE_PLAYER_RULES, 1, -1, nullptr);
    if (replaying) {
      startReplayingDraws(g.draws, replaying->draws);
    } else {
      startRecordingDraws(g.draws);
    }
    attachDrawRecord(g.draws, g.players[0].board, g.play);
    applyBoardSetup(g.players[0].board, TOWER_STANDARD_HEIGHT, STONES_STANDARD);
    g.players[0].board.startLevel = startLevelOn(TOWER_STANDARD_HEIGHT, difficulty);
    newBoardGame(g.match, g.players[0], gameTime, difficulty);
    newPlayGame(g.play, g.players);
  } else {
    startVersus(g.play, 1, mode == VS_CPU ? VS_CPU_NAMES : MATCH_NAMES);
    for (Player& p : g.players) applyBoardSetup(p.board, TOWER_STANDARD_HEIGHT, STONES_STANDARD);
    newVersusGame(g.play, g.match, g.players, gameTime, difficulty, seed);
  }
  g.match.running = 1;
}

// The timers as the game's screen fires them, each board played by the computer: the clock
// each second, each board's fall at its interval, the computers' looks.
void playOut(Game& g, std::uint64_t seed) {
  ComputerState cpu[MAX_BOARDS];
  const ComputerLevel levels[] = {CPU_EASY, CPU_MEDIUM, CPU_HARD, CPU_EXPERT};
  for (int who = 0; who < g.play.boards; ++who)
    startComputer(cpu[who], levels[(seed + who) % 4], seed * 7 + who);
  int nextClock = 1000, nextFall[MAX_BOARDS] = {1000, 1000};
  for (nowMs = 0; g.match.running == 1; ++nowMs) {
    if (nowMs == nextClock) {
      nextClock += 1000;
      playClockStep(g.play, g.match, g.players, 1);
    }
    for (int who = 0; who < g.play.boards; ++who) {
      if (nowMs == nextFall[who]) {
        nextFall[who] += g.players[who].board.fallInterval;
        playFallStep(g.play, g.match, g.players, who);
      }
      if (nowMs % COMPUTER_TICK_MS == 0 && g.play.ended[who] == END_NONE) {
        Command c = computerChoose(cpu[who], g.players[who], g.match, nowMs);
        if (c != CMD_NONE) {
          playCommand(g.play, g.match, g.players, who, c);
          computerApplied(cpu[who], g.players[who]);
        }
      }
    }
  }
}

TEST(PlayReplayTest, AReplayedGameEndsWithTheSameBoardsScoresAndLines) {
  for (Mode mode : {ONE_PLAYER, MATCH, VS_CPU}) {
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " seed " << seed);
      static Game played, again;
      std::srand(static_cast<unsigned>(seed));
      PlayRecord record;
      beginCapture();
      startGame(played, mode, seed, nullptr);
      nowMs = 0;
      startPlayRecord(record, played.play, clockNow);
      playOut(played, seed);
      const std::string lines = endCapture();
      ASSERT_FALSE(record.overflowed);
      ASSERT_FALSE(played.draws.broken);

      Replay replay;
      replay.header.boards = played.play.boards;
      if (mode == ONE_PLAYER) replay.draws = played.draws.draws;
      for (int who = 0; who < played.play.boards; ++who) replay.logs[who] = record.logs[who];
      // The program's generator stands elsewhere now: the draws come from the record.
      std::srand(static_cast<unsigned>(seed) + 1000);
      DrawRecord given;
      given.draws = replay.draws;
      beginCapture();
      startGame(again, mode, seed, &given);
      ReplayCursor cursor;
      int hashes = 0, differing = 0;
      for (int who; (who = nextReplayBoard(replay, cursor)) >= 0;) {
        ReplayedStep step =
            replayNextEntry(replay, cursor, who, again.play, again.match, again.players, 1);
        hashes += step.kind == LOG_HASH;
        differing += step.hashDiffers;
      }
      const std::string replayedLines = endCapture();

      EXPECT_GT(hashes, 0);
      EXPECT_EQ(differing, 0);
      EXPECT_EQ(replayedLines, lines);
      EXPECT_EQ(again.match.running, -1);
      EXPECT_FALSE(again.draws.broken);
      EXPECT_EQ(again.match.timeLeft, played.match.timeLeft);
      for (int who = 0; who < played.play.boards; ++who) {
        EXPECT_TRUE(sameBoard(again.players[who].board, played.players[who].board)) << who;
        EXPECT_EQ(again.play.ended[who], played.play.ended[who]);
        EXPECT_EQ(again.play.attacksReceived[who], played.play.attacksReceived[who]);
      }
    }
  }
}

// A replay that has left its game (here a drop the game never took, landing a piece early)
// shows at the next landing's hash.
TEST(PlayReplayTest, AStepTheGameDidNotTakeShowsAtTheNextLanding) {
  static Game played, again;
  PlayRecord record;
  startGame(played, MATCH, 4, nullptr);
  nowMs = 0;
  startPlayRecord(record, played.play, clockNow);
  beginCapture();
  playOut(played, 4);
  endCapture();
  Replay replay;
  replay.header.boards = 2;
  for (int who = 0; who < 2; ++who) replay.logs[who] = record.logs[who];
  std::vector<LogEntry>& log = replay.logs[1];
  ASSERT_FALSE(log.empty());
  LogEntry drop = log.front();
  drop.kind = LOG_COMMAND;
  drop.command = CMD_DROP_TO_LANDING;
  log.insert(log.begin(), drop);
  beginCapture();
  startGame(again, MATCH, 4, nullptr);
  ReplayCursor cursor;
  bool differed = false;
  for (int who; !differed && (who = nextReplayBoard(replay, cursor)) >= 0;)
    differed =
        replayNextEntry(replay, cursor, who, again.play, again.match, again.players, 1).hashDiffers;
  endCapture();
  EXPECT_TRUE(differed);
}

}  // namespace
