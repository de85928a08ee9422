// The frame step's choice of windows. Every change a window can show comes from a GLUT callback:
// the input callbacks say so themselves (noteInputEvent), and whatever a timer did shows as a
// difference in the game's records, compared byte for byte with what the last frame step saw,
// so that no timer, old or new, has to report its work.
#include "app/window_frames.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "app/game_state.h"
#include "app/match_screens.h"
#include "app/pacing.h"
#include "app/weather_view.h"

namespace {

static_assert(std::is_trivially_copyable<GameState>::value,
              "the game's records are compared byte for byte");

// The records as the last frame step saw them, and a count of the changes seen so far: an input
// event or a difference in the records is one change for every window.
GameState seenState;
bool seenAny = false;
unsigned long changes = 0;

// Frame steps after a reshape at which every window draws: half a second at 60 frames a second,
// long enough for the server's resizes of the panels to come in on a loaded machine.
constexpr int FRAMES_AFTER_RESHAPE = 30;
int settlingFrames = 0;

// The main window and each player's three panels.
constexpr int MAX_WINDOWS = 1 + MAX_PLAYERS * 3;
struct WindowFrame {
  int window;  // GLUT's id
  unsigned long changesShown;
  bool moving;  // its picture moved by time at its last frame
};
// The windows of the last frame step. A window not found here is new and has not drawn yet.
WindowFrame windowFrames[MAX_WINDOWS];
int windowCount = 0;

const WindowFrame* lastFrameOf(int window) {
  for (int i = 0; i < windowCount; ++i)
    if (windowFrames[i].window == window) return &windowFrames[i];
  return nullptr;
}

void noteRecordChanges() {
  if (seenAny && std::memcmp(&seenState, &gameState, sizeof gameState) == 0) return;
  // The copy takes the padding too, so that the comparison sees only what was written since.
  std::memcpy(static_cast<void*>(&seenState), &gameState, sizeof gameState);
  seenAny = true;
  ++changes;
}

bool always() { return true; }

// A paused game's weather stands still with its clock.
bool gameWeatherMoves() {
  if (gameState.match.running != 1) return false;
  return weatherMoves(
      weatherLookOf(gameState.match, gameState.play, playerOne(), PLAYER_ONE, weatherClockMs()));
}

// Each board's view, its strike taken from the match's own records of it.
bool matchWeatherMoves() {
  if (gameState.match.running != 1) return false;
  int now = weatherClockMs();
  for (int who = 0; who < VERSUS_PLAYERS; ++who)
    if (weatherMoves(matchWeatherLook(who, now))) return true;
  return false;
}

// The screens whose picture moves by time, and when; every other screen stands still.
struct MovingScreen {
  ScreenState screen;
  bool (*moves)();
};
constexpr MovingScreen movingScreens[] = {
    {SCREEN_CHARACTER, always},  // the shown character turns
    {SCREEN_GAME, gameWeatherMoves},
    {SCREEN_MATCH, matchWeatherMoves},
};

}  // namespace

void noteInputEvent() { ++changes; }

void noteReshape() {
  ++changes;
  settlingFrames = FRAMES_AFTER_RESHAPE;
}

bool mainWindowMoves() {
  for (const MovingScreen& row : movingScreens)
    if (row.screen == gameState.screen) return row.moves();
  return false;
}

void askForNeededFrames() {
  noteRecordChanges();
  const bool settling = settlingFrames > 0;
  if (settling) --settlingFrames;
  // Only the windows that exist now keep a record: a destroyed panel's goes with it.
  WindowFrame shown[MAX_WINDOWS];
  int shownCount = 0;
  auto ask = [&](int window, bool moves) {
    const WindowFrame* last = lastFrameOf(window);
    // A picture that stopped moving gets one frame more, so that it rests as it now stands (a
    // strike's flash gone, not half faded).
    bool needed = !last || last->changesShown != changes || moves || last->moving || settling ||
                  framesUncapped();
    if (shownCount < MAX_WINDOWS) shown[shownCount++] = {window, changes, moves};
    if (needed) glutPostWindowRedisplay(window);
  };
  ask(gameState.mainWindow, mainWindowMoves());
  for (const Player& player : gameState.players)
    for (int panel : {player.panels.score, player.panels.weather, player.panels.character})
      if (panel != 0) ask(panel, false);
  std::copy(shown, shown + shownCount, windowFrames);
  windowCount = shownCount;
}
