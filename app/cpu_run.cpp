// The run against the computer on the match's boards: its start, the human's keys, the
// computer armed each round at the round's level, and the end screen of each round.
#include "app/cpu_run.h"

#include <cstdio>

#include "app/computer_timer.h"
#include "app/game_replays.h"
#include "app/game_state.h"
#include "app/hiscore_screens.h"
#include "app/match_screens.h"
#include "app/screen_table.h"
#include "app/timers.h"
#include "game/key_bindings.h"
#include "game/vs_cpu.h"
#include "render/catalogue_gl.h"

namespace {

// Follows gameState.round, so it names the level of the game just played only until the round is
// raised.
const char* levelName() { return computerSetting(computerLevelForRound(gameState.round)).name; }

bool humanGaveUp() { return gameState.play.gaveUp == VS_CPU_HUMAN; }

VsCpuResult lastResult() {
  return vsCpuResult(gameState.players[VS_CPU_HUMAN].board,
                     gameState.players[VS_CPU_COMPUTER].board, humanGaveUp());
}

// Both the end screen's text and its "c" key ask this, so the offer of another round and the key
// that takes it agree.
bool runContinues() { return vsCpuContinues(gameState.round, GameState::finalRound, lastResult()); }

bool finalBattle() { return gameState.round >= GameState::finalRound; }

// Indexed by VsCpuResult.
const char* const resultTexts[] = {"You beat the computer", "The computer beat you",
                                   "A draw does not beat the computer",
                                   "You gave up the round: the computer wins it"};
static_assert(sizeof resultTexts / sizeof *resultTexts == VS_CPU_GIVEN_UP + 1,
              "one text per result");

// The slides, turns and the drop go through the match; the camera and character keys act on
// the human's own player as in a one-player game.
bool isPieceCommand(Command command) {
  return command >= CMD_SLIDE_X_MINUS && command <= CMD_DROP_TO_LANDING;
}

}  // namespace

void startCpuRun() {
  Player& human = gameState.players[VS_CPU_HUMAN];
  Player& computer = gameState.players[VS_CPU_COMPUTER];
  human.camera = matchCamera();
  computer.character = (human.character + 1) % CHARACTER_COUNT;
  computer.driver = DRIVER_COMPUTER;
  gameState.round = 0;
  startMatch(VS_CPU_SESSION);
}

void startCpuRound(int game) {
  ComputerLevel level = computerLevelForRound(gameState.round);
  std::printf("\nVs. CPU round %d: the computer plays %s\n", gameState.round + 1,
              computerSetting(level).name);
  // A replay's computer plays from the log.
  if (watchingReplay()) return;
  startComputerTimer(VS_CPU_COMPUTER, level, gameState.play.seed, game,
                     {playGameNumber, matchCommand, matchTimersDue});
}

void giveUpCpuRound() {
  gameState.play.gaveUp = VS_CPU_HUMAN;
  endMatchGame();
}

void endCpuRound() { std::printf("\n%s\n", resultTexts[lastResult()]); }

void printCpuRunDump() {
  printVersusDump(gameState.play, gameState.players, gameState.match);
  std::printf("Vs. CPU round:%d level:%s\n", gameState.round + 1, levelName());
}

void cpuRunKeys(int key) {
  // Enter once the human's board has stopped: the computer's plays to its end at once.
  if ((key == '\r' || key == '\n') && gameState.play.ended[VS_CPU_HUMAN] != END_NONE) {
    finishComputerBoard();
    endMatchGame();
    return;
  }
  Player& human = gameState.players[VS_CPU_HUMAN];
  Command command = gameCommandFor(gameState.keys, key, human.camera.turnSteps);
  switch (command) {
    case CMD_NONE:
      break;
    case CMD_DUMP:
      noteGameDump();
      printCpuRunDump();
      break;
    case CMD_CAMERA_RESET:
      human.camera = matchCamera();
      break;
    case CMD_QUIT:
      noteGameQuit(true);
      std::printf("\nmatch ended\n");
      giveUpCpuRound();
      break;
    default:
      if (isPieceCommand(command)) {
        matchCommand(VS_CPU_HUMAN, command);
      } else {
        applyCommand(human, command, gameState.match.weather);
      }
      break;
  }
}

std::vector<std::string> cpuRunEndLines() {
  const Play& v = gameState.play;
  const Board& human = gameState.players[VS_CPU_HUMAN].board;
  const Board& computer = gameState.players[VS_CPU_COMPUTER].board;
  std::vector<std::string> lines;
  lines.push_back(finalBattle()
                      ? std::string("The final battle")
                      : "Round " + std::to_string(gameState.round + 1) + " against the computer");
  lines.push_back("You: " + std::to_string(human.score) + " points, " +
                  (humanGaveUp() ? "gave up" : matchEndReasonText(v.ended[VS_CPU_HUMAN])));
  lines.push_back(std::string("Computer (") + levelName() + "): " + std::to_string(computer.score) +
                  " points, " + matchEndReasonText(v.ended[VS_CPU_COMPUTER]));
  VsCpuResult result = lastResult();
  lines.push_back(resultTexts[result]);
  if (runContinues()) {
    lines.push_back("Press C for the next round");
  } else if (finalBattle() && result == VS_CPU_HUMAN_WINS) {
    lines.push_back("You have vanquished the computer!");
  } else {
    lines.push_back("The run is over");
  }
  lines.push_back("Your overall score is " + std::to_string(v.totals[VS_CPU_HUMAN]) + " points");
  lines.push_back("Press S to close the run");
  return lines;
}

void cpuRunEndKeys(unsigned char key) {
  if (key == 'c' && runContinues()) {
    ++gameState.round;
    startMatchGame();
  } else if (key == 's') {
    // Only the human's total of the run may enter the table.
    goToScreen(SCREEN_TITLE);
    gameState.playerMode = PLAYER_MODE_ONE;
    offerMatchEntry(VS_CPU_HUMAN, -1);
  }
}

namespace {

void drawCpuRunEnd() { drawMatchEndLines(cpuRunEndLines()); }

}  // namespace

// clang-format off
const PlaySession VS_CPU_SESSION = {
    PLAYER_MODE_VS_COMPUTER, VS_CPU_NAMES, 2,
    {{DRIVEN_BY_KEYS_X_REPEATS, CAMERA_PLAYERS_OWN}, {DRIVEN_BY_THE_COMPUTER, CAMERA_MATCH_FIXED}},
    VIEWPORT_HALF, MATCH_HIGHEST_LEVEL,
    1, startCpuRun, startCpuRound, endCpuRound,     // choosers, start, game starts, game ends
    startMatchTimers,                               // timers
    cpuRunKeys, releaseMatchKeyOf,                  // keys, key up
    giveUpCpuRound, startMatchGame, followMatchWind,  // give up, restart, pause toggled
    drawCpuRunEnd, cpuRunEndKeys};
// clang-format on
