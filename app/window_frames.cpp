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
#include "app/pacing.h"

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
constexpr int MAX_WINDOWS = 1 + MAX_PLAYERS * PANEL_KIND_COUNT;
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

bool (*mainWindowMotion)() = nullptr;

}  // namespace

void noteInputEvent() { ++changes; }

void noteReshape() {
  ++changes;
  settlingFrames = FRAMES_AFTER_RESHAPE;
}

void useMainWindowMotion(bool (*moves)()) { mainWindowMotion = moves; }

bool mainWindowMoves() { return mainWindowMotion && mainWindowMotion(); }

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
    for (PanelKind kind : PANEL_KINDS)
      if (int panel = panelId(player.panels, kind)) ask(panel, false);
  std::copy(shown, shown + shownCount, windowFrames);
  windowCount = shownCount;
}
