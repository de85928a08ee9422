// A fixed run against the computer through the real handlers under a real window, each round
// from a seed of its own: the character choice, a first round that the human wins (a steady
// hand on the one-player keys, with the camera keys turning the board under it and the "i"
// dump) and a second that the computer wins (the human only turns the camera and changes the
// character shown), both end screens and the human's high-score entry. The computer plays
// through its own timer's callback on the script's clock. The console goes to stdout;
// screenshots of chosen frames go to OUT_DIR as PPM files (golden_test.sh compares both).
//
// Usage: golden_vs_cpu OUT_DIR
#include <cstdint>
#include <cstdio>

#include "app/game_state.h"
#include "app/match_screens.h"
#include "game/vs_cpu.h"
#include "tests/golden/golden_driver.h"

namespace {

// A bound on the steps of one round (a step is one frame), so that a fault cannot make the
// session run for ever.
constexpr int ROUND_STEP_LIMIT = 20000;

constexpr std::uint64_t SEEDS[] = {0x5eed1001, 0x5eed1002};

// The human's moments in a round: camera keys at these steps, the dump and a shot.
struct Moment {
  int step;
  const char* keys;
  const char* shot;
};
constexpr Moment FIRST_ROUND[] = {
    {80, "1", nullptr},   {160, "88", nullptr}, {240, "i", "round_first"},
    {320, "3z", nullptr}, {400, "5", nullptr},
};
constexpr Moment SECOND_ROUND[] = {
    {100, "7e", nullptr},
    {300, "w", "round_second"},
};

template <int N>
void playRound(bool steady, const Moment (&moments)[N]) {
  SteadyHand hand;
  startHand(hand, CPU_HARD, nullptr);
  Player& human = gameState.players[VS_CPU_HUMAN];
  for (int step = 1; gameState.screen == SCREEN_PLAY; ++step) {
    if (step > ROUND_STEP_LIMIT) sessionFault("a round did not end");
    matchTimers(true);
    if (steady) {
      Command command = handCommand(hand, VS_CPU_HUMAN);
      if (command != CMD_NONE) {
        press(gameKeyFor(command, human.camera.turnSteps));
        handDone(hand, VS_CPU_HUMAN);
      }
    }
    for (const Moment& m : moments) {
      if (m.step != step) continue;
      for (const char* k = m.keys; *k; ++k) press(static_cast<unsigned char>(*k));
      if (m.shot) shot(m.shot);
    }
    noteMatchBoards();
    frame();
  }
  matchGameOver();
}

}  // namespace

int main(int argc, char** argv) {
  openSession(argc, argv, "golden_vs_cpu");
  note("settings: a game of 60 seconds");
  keys("s43b");
  note("the character");
  keys("13>");
  spinCharacter(20);
  shot("character");
  note("first round");
  setNextMatchSeed(SEEDS[0]);
  keys("s");
  playRound(true, FIRST_ROUND);
  shot("end_first");
  const Board& human = gameState.players[VS_CPU_HUMAN].board;
  const Board& computer = gameState.players[VS_CPU_COMPUTER].board;
  if (human.score <= computer.score) sessionFault("the human no longer wins the first round");
  note("second round");
  setNextMatchSeed(SEEDS[1]);
  key('c');
  playRound(false, SECOND_ROUND);
  shot("end_second");
  if (human.score >= computer.score) sessionFault("the computer no longer wins the second round");
  keys("s");
  note("high-score entry");
  keys("RUN");
  shot("entry");
  key('\r');
  note("table");
  keys("s3");
  shot("table");
  keys("b");
  note("closing");
  closeSession();
  return 0;
}
