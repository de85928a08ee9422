// The computer's games recorded through the rules' record.
#include "bench/replays/recorded_games.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "game/board_log.h"
#include "game/board_setup.h"
#include "game/game_draws.h"
#include "game/play_record.h"
#include "game/versus.h"

namespace {

constexpr int DIFFICULTY = 3;
// The match's rules with nothing printed.
constexpr PlayRules SILENT_MATCH_RULES = {false, true, "", false, true};

// File-level because the record's clock is a plain function without arguments. It still holds the
// last game's end time, so each game sets it to 0 before its record starts.
int nowMs = 0;
int clockNow() { return nowMs; }

struct Game {
  Play play;
  Match match;
  Player players[MAX_BOARDS];
  DrawRecord draws;
  PlayRecord record;
};

// Steps one millisecond at a time until a rules call takes match.running off 1, so the caller sets
// it to 1 first. Within a millisecond the clock goes before the boards, and on each board the fall
// goes before the computer's look. The computers' seeds differ by board: seed 3 gives 21 and 22.
void playOut(Game& g, ComputerLevel level, std::uint64_t seed) {
  ComputerState cpu[MAX_BOARDS];
  for (int who = 0; who < g.play.boards; ++who) startComputer(cpu[who], level, seed * 7 + who);
  int nextClock = 1000, nextFall[MAX_BOARDS] = {1000, 1000};
  for (nowMs = 0; g.match.running == 1; ++nowMs) {
    if (nowMs == nextClock) {
      nextClock += 1000;
      playClockStep(g.play, g.match, g.players, 1);
    }
    for (int who = 0; who < g.play.boards; ++who) {
      if (nowMs == nextFall[who]) {
        // The interval is read before the fall, so a change made by the fall itself waits one
        // round: with 800 read at time 1000, the next fall comes at 1800 whatever this one does.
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

Replay replayOf(const Game& g, ReplayMode mode, int seconds) {
  Replay r;
  ReplayHeader& h = r.header;
  h.fingerprint = rulesFingerprint();
  h.startTime = static_cast<std::int64_t>(std::time(nullptr));
  h.mode = mode;
  h.settings.gameTime = seconds;
  h.settings.difficulty = DIFFICULTY;
  h.settings.attacks = mode == REPLAY_ONE_PLAYER ? -1 : 1;
  h.seed = g.play.seed;
  h.boards = g.play.boards;
  for (int who = 0; who < h.boards; ++who) {
    std::snprintf(h.players[who].name, sizeof h.players[who].name, "Player %d", who + 1);
    h.players[who].score = g.players[who].board.score;
    r.logs[who] = g.record.logs[who];
  }
  if (mode == REPLAY_ONE_PLAYER) {
    // The chance in a one-player game lies in its recorded draws, so the header carries no seed.
    h.seed = 0;
    h.targetScore = 200;
    r.draws = g.draws.draws;
  }
  return r;
}

}  // namespace

Replay recordedMatch(std::uint64_t seed, ComputerLevel level, int seconds) {
  static Game g;
  // The static game still holds the logs and state of the previous call; this empties it.
  g = Game{};
  startVersus(g.play, 1);
  g.play.rules = &SILENT_MATCH_RULES;
  for (Player& p : g.players) applyBoardSetup(p.board, TOWER_STANDARD_HEIGHT, STONES_STANDARD);
  newVersusGame(g.play, g.match, g.players, seconds, DIFFICULTY, seed);
  g.match.running = 1;
  nowMs = 0;
  startPlayRecord(g.record, g.play, clockNow);
  playOut(g, level, seed);
  return replayOf(g, REPLAY_MATCH, seconds);
}

Replay recordedOnePlayerGame(unsigned seed, ComputerLevel level, int seconds) {
  static Game g;
  g = Game{};
  std::srand(seed);
  startPlay(g.play, HEADLESS_RULES, 1, -1, nullptr);
  startRecordingDraws(g.draws);
  // Attached ahead of the board set-up, so that any draws made there are recorded too.
  attachDrawRecord(g.draws, g.players[0].board, g.play);
  g.players[0].board.startLevel = startLevelOn(TOWER_STANDARD_HEIGHT, DIFFICULTY);
  applyBoardSetup(g.players[0].board, TOWER_STANDARD_HEIGHT, STONES_STANDARD);
  newBoardGame(g.match, g.players[0], seconds, DIFFICULTY);
  newPlayGame(g.play, g.players);
  g.players[0].board.currentPiece = 0;
  g.match.running = 1;
  nowMs = 0;
  startPlayRecord(g.record, g.play, clockNow);
  playOut(g, level, seed);
  return replayOf(g, REPLAY_ONE_PLAYER, seconds);
}

// Looks at last entries only, which relies on each log being in time order. Empty logs are passed
// over, so a replay without entries gives 0.
std::uint32_t replayLengthMs(const Replay& replay) {
  std::uint32_t last = 0;
  for (const std::vector<LogEntry>& log : replay.logs)
    if (!log.empty() && log.back().timeMs > last) last = log.back().timeMs;
  return last;
}
