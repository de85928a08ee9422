// The generator is never seeded: after start-up as the program's entry does it and a game
// started the way a player starts one (title "s", main menu "1", player menu "1", character
// screen "s"), with the clock and fall ticks of the first seconds, rand() goes on with the
// sequence that srand(1) starts, which is the sequence of a generator nobody seeded.
// Runs in a process of its own, so that no test before it has touched the generator.
#include <GL/freeglut.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/game_state.h"
#include "app/one_player_run.h"
#include "app/popup_menu.h"
#include "app/shell.h"
#include "app/startup.h"
#include "app/timers.h"
#include "render/catalogue_gl.h"
#include "scores/hiscore.h"

namespace {

constexpr int CHECKED_VALUES = 8;
// How far into the sequence the values are looked for: far more than start-up, two supplies
// of pieces and a few seconds of weather draw.
constexpr int SEARCH_LIMIT = 1000000;
// Each supply draws at least once per piece: start-up deals one, the game start another.
constexpr int LEAST_DRAWS = 2 * MAXOBJECTS;
constexpr double PLAY_SECONDS = 2.5;

void pumpFor(double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    glutMainLoopEvent();
    usleep(5000);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The build folder's settings, if a player made some, are not this check's.
  StartUpOptions options;
  options.settingsFile = nullptr;
  startUp(&argc, argv, options);
  pumpFor(0.3);

  for (unsigned char key : {'s', '1', '1', 's'}) {
    glutSetWindow(gameState.mainWindow);
    dispatchKeys(key, 0, 0);
    pumpFor(0.1);
  }
  if (gameState.screen != SCREEN_PLAY) {
    std::fprintf(stderr, "FAIL: the keys did not start a game (screen %d)\n", gameState.screen);
    return 1;
  }
  pumpFor(PLAY_SECONDS);

  int drawn[CHECKED_VALUES];
  for (int& value : drawn) value = rand();
  srand(1);
  std::vector<int> unseeded(SEARCH_LIMIT + CHECKED_VALUES);
  for (int& value : unseeded) value = rand();
  for (int at = 0; at < SEARCH_LIMIT; ++at) {
    int k = 0;
    while (k < CHECKED_VALUES && unseeded[at + k] == drawn[k]) ++k;
    if (k < CHECKED_VALUES) continue;
    if (at < LEAST_DRAWS) {
      std::fprintf(stderr, "FAIL: the sequence started again: only %d values drawn before\n", at);
      return 1;
    }
    std::printf("unseeded: the next values follow %d values of the unseeded sequence\n", at);
    return 0;
  }
  std::fprintf(stderr, "FAIL: the values drawn are not in the first %d of the unseeded sequence\n",
               SEARCH_LIMIT);
  return 1;
}
