// The golden sessions' shared driver: the window, the script's clocks, the events, the
// screenshots, the match's timers on the script's clock and the steady hand.
#include "tests/golden/golden_driver.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/computer_timer.h"
#include "app/game_state.h"
#include "app/match_screens.h"
#include "app/pacing.h"
#include "app/pad_timer.h"
#include "app/panel_layout.h"
#include "app/panels.h"
#include "app/play_clock.h"
#include "app/play_screen.h"
#include "app/popup_menu.h"
#include "app/shell.h"
#include "app/startup.h"
#include "app/timers.h"
#include "app/weather_view.h"
#include "board/grid.h"
#include "game/key_bindings.h"
#include "game/planner.h"
#include "game/versus_keys.h"
#include "render/catalogue_gl.h"

namespace {

// The weather's, the held keys' and the computer's clock move 40 ms per frame, so that a
// strike's flash, the wind's dust and every repeat come alike in every replay.
constexpr int FRAME_MS = 40;
constexpr int CLOCK_INTERVAL_MS = 1000;
// GLUT's loop runs this many rounds with the server after a resize has come, enough for every
// chain of events it starts; and at most this many before, or the resize failed.
constexpr int SETTLE_ROUNDS = 10;
constexpr int RESIZE_ROUNDS = 10000;

std::string outDir;
int clockMs = 0;
int scriptClock() { return clockMs; }
double animationSeconds = 0.0;
double scriptSeconds() { return animationSeconds; }
int lastWeather = -1;

// The current window's back buffer, rows from the bottom, [y0, y0 + h) of the full width.
void writeShot(const std::string& name, int window, int y0, int h) {
  glutSetWindow(window);
  int w = glutGet(GLUT_WINDOW_WIDTH);
  if (h <= 0) h = glutGet(GLUT_WINDOW_HEIGHT);
  std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, y0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  std::string path = outDir + "/" + name + ".ppm";
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) {
    std::perror(path.c_str());
    std::exit(2);
  }
  std::fprintf(out, "P6\n%d %d\n255\n", w, h);
  for (int y = h - 1; y >= 0; --y) std::fwrite(&rgb[static_cast<size_t>(y) * w * 3], 1, w * 3, out);
  std::fclose(out);
  glutSetWindow(gameState.mainWindow);
}

// Each of the match's panels after a frame of its own, named by kind and player.
void matchPanelShots(const std::string& base) {
  const PanelLayout layout = panelLayoutFor(true, gameState.fullScreen == 1);
  const char* const kindNames[] = {"_score", "_weather", "_character"};
  for (int i = 0; i < panelRowCount(layout); ++i) {
    const PanelRow& row = panelRow(layout, i);
    int id = panelId(gameState.players[row.owner].panels, row.kind);
    glutSetWindow(id);
    displayPanel();
    // The one weather panel is named by kind alone.
    std::string who = row.kind == PANEL_WEATHER ? "" : std::to_string(row.owner + 1);
    writeShot(base + kindNames[row.kind] + who, id, 0, 0);
  }
}

// The play screen showing the one-player run's board.
bool oneBoardGame() { return gameState.screen == SCREEN_PLAY && playSession().boards == 1; }

}  // namespace

void openSession(int argc, char** argv, const char* name) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR\n", name);
    std::exit(2);
  }
  outDir = argv[1];
  int glutArgc = 1;
  StartUpOptions options;
  options.windowSize = WINDOW_SIZE;
  options.fallTimer = false;
  options.framePacing = false;
  startUp(&glutArgc, argv, options);
  // The sessions play with the pads' poll running and no pad connected: every frame polls them,
  // and what they record is the game as it is without a pad.
  if (!padTimerArmed()) sessionFault("the pads' poll did not start");
  setWeatherClock(scriptClock);
  setPlayClock(scriptClock);
  setAnimationClock(scriptSeconds);
  reshapeMain(WINDOW_SIZE, WINDOW_SIZE);
}

void closeSession() {
  releaseCharacters();
  releasePieces();
}

void sessionFault(const char* what) {
  std::fprintf(stderr, "golden session: %s\n", what);
  std::exit(2);
}

void note(const char* what) { std::printf("-- golden: %s\n", what); }

int sessionMs() { return clockMs; }

// The transcript notes each change of the weather, so that a reader sees which kinds the
// session went through.
void frame() {
  clockMs += FRAME_MS;
  pollPadsOnce(FRAME_MS);
  glutSetWindow(gameState.mainWindow);
  dispatchDisplay();
  bool playing = gameState.screen == SCREEN_PLAY;
  if (playing && gameState.match.weather != lastWeather) {
    lastWeather = gameState.match.weather;
    std::printf("-- golden: weather %d\n", lastWeather);
  }
}

void press(unsigned char k) {
  glutSetWindow(gameState.mainWindow);
  dispatchKeys(k, 0, 0);
}

void key(unsigned char k) {
  press(k);
  frame();
}

void keys(const char* ks) {
  for (const char* k = ks; *k; ++k) key(static_cast<unsigned char>(*k));
}

void keyUp(unsigned char k) {
  glutSetWindow(gameState.mainWindow);
  dispatchKeyUp(k, 0, 0);
}

void specialKey(int k) {
  glutSetWindow(gameState.mainWindow);
  dispatchSpecialKeys(k, 0, 0);
}

void specialKeyUp(int k) {
  glutSetWindow(gameState.mainWindow);
  dispatchSpecialKeyUp(k, 0, 0);
}

void menu(const char* entry) {
  int i = 0;
  while (i < MENU_ENTRY_COUNT && std::strcmp(menuEntries[i].text, entry) != 0) ++i;
  if (i == MENU_ENTRY_COUNT) sessionFault("the pop-up menu has no such entry");
  glutSetWindow(gameState.mainWindow);
  menuSelect(menuEntries[i].value);
  frame();
}

void spinCharacter(int frames) {
  for (int i = 0; i < frames; ++i) {
    animationSeconds += 1.0 / 60.0;
    idleMain();
    frame();
  }
}

void panelFrames() {
  if (!oneBoardGame()) return;
  for (int panel :
       {playerOne().panels.score, playerOne().panels.weather, playerOne().panels.character}) {
    glutSetWindow(panel);
    displayPanel();
  }
  glutSetWindow(gameState.mainWindow);
}

// In a one-player game only the part below the panels is the main window's own; the panels are
// captured from their windows after a frame of each. A match's main window is captured whole.
void shot(const char* name) {
  frame();
  std::string base = name;
  if (gameState.screen == SCREEN_PLAY && !oneBoardGame()) {
    writeShot(base, gameState.mainWindow, 0, 0);
    matchPanelShots(base);
    return;
  }
  if (gameState.screen != SCREEN_PLAY) {
    writeShot(base, gameState.mainWindow, 0, 0);
    return;
  }
  writeShot(base, gameState.mainWindow, 0, gameState.windowHeight * 5 / 8);
  panelFrames();
  writeShot(base + "_score", playerOne().panels.score, 0, 0);
  writeShot(base + "_weather", playerOne().panels.weather, 0, 0);
  writeShot(base + "_character", playerOne().panels.character, 0, 0);
}

void pausedResize(const char* entry, int width, int height) {
  bool inPlay = gameState.screen == SCREEN_PLAY;
  if (inPlay && gameState.match.running != -1) sessionFault("a resize comes only while paused");
  bool screenSize =
      glutGet(GLUT_SCREEN_WIDTH) == SCREEN_WIDTH && glutGet(GLUT_SCREEN_HEIGHT) == SCREEN_HEIGHT;
  if (entry && !screenSize)
    sessionFault("full screen is recorded on a 1280 x 1024 screen (Xvfb -screen 0 1280x1024x24)");
  glutSetWindow(gameState.mainWindow);
  if (entry) {
    menu(entry);
  } else {
    glutReshapeWindow(width, height);
  }
  // Each round hands GLUT's pending requests to the server and waits until it has done them
  // (XSync), so the events they cause are queued for the next round to handle: the main
  // window's reshape places the panels, their moves bring their own reshapes. However loaded
  // the machine, the same rounds see the same events.
  Display* display = glXGetCurrentDisplay();
  bool sized = false;
  for (int round = 0; !sized || round < SETTLE_ROUNDS; ++round) {
    if (round >= RESIZE_ROUNDS) sessionFault("the window was not resized");
    glutMainLoopEvent();
    XSync(display, False);
    sized = gameState.windowWidth == width && gameState.windowHeight == height;
    if (!sized) usleep(1000);
  }
  frame();
}

// The match's timers. The schedule starts afresh with each match game's number.
namespace {
int scheduleGame = -1;
int nextClockAt = 0;
int nextFallAt[VERSUS_PLAYERS] = {};
}  // namespace

void matchTimers(bool computer) {
  if (gameState.screen != SCREEN_PLAY || oneBoardGame()) return;
  int game = playGameNumber();
  if (game != scheduleGame) {
    scheduleGame = game;
    nextClockAt = clockMs + CLOCK_INTERVAL_MS;
    for (int who = 0; who < VERSUS_PLAYERS; ++who)
      nextFallAt[who] = clockMs + gameState.players[who].board.fallInterval;
  }
  if (clockMs >= nextClockAt) {
    nextClockAt += CLOCK_INTERVAL_MS;
    clockTick(game);
  }
  for (int who = 0; who < VERSUS_PLAYERS; ++who) {
    if (clockMs < nextFallAt[who]) continue;
    nextFallAt[who] += gameState.players[who].board.fallInterval;
    fallTick(fallTickValue(game, who));
  }
  // The held keys' repeats by the script's clock. The held-key timer itself also asks the X
  // server whether each key is still down, and these keys never went through the server.
  advanceMatchKeys(clockMs);
  if (computer) computerTick(game);
}

namespace {
int trackedGame = -1;
int lastPiece[VERSUS_PLAYERS] = {};
}  // namespace

void noteMatchBoards() {
  if (playGameNumber() != trackedGame) {
    trackedGame = playGameNumber();
    for (int who = 0; who < VERSUS_PLAYERS; ++who)
      lastPiece[who] = gameState.players[who].board.currentPiece;
  }
  for (int who = 0; who < VERSUS_PLAYERS; ++who) {
    const Board& board = gameState.players[who].board;
    for (int k = lastPiece[who]; k < board.currentPiece; ++k) {
      const ObjInstance& p = board.pieces[k];
      std::printf(
          "-- golden: board %d piece %d (kind %d, orientation %d) rests at %d %d %d, weather %d\n",
          who + 1, k, p.kind, p.orientation, p.gridX, p.level, p.gridZ, gameState.match.weather);
    }
    lastPiece[who] = board.currentPiece;
  }
}

void matchGameOver() {
  const Play& v = gameState.play;
  std::printf("-- golden: match game over, %d - %d points, time left %d, wins %d - %d\n",
              gameState.players[0].board.score, gameState.players[1].board.score,
              gameState.match.timeLeft, v.wins[0], v.wins[1]);
}

namespace {

bool levelFull(const Grid& grid, int level) {
  for (int x = 0; x < grid.size; ++x)
    for (int z = 0; z < grid.size; ++z)
      if (gridCell(grid, x, level, z) == 0) return false;
  return true;
}

bool completesALevel(const Board& board, const PieceState& at) {
  ObjInstance piece = board.pieces[board.currentPiece];
  piece.gridX = at.x;
  piece.gridZ = at.z;
  piece.level = at.level;
  piece.orientation = at.orientation;
  Grid after = board.grid;
  markShape(after, piece, 1, nullptr);
  for (int level = 0; level < board.grid.levels; ++level)
    if (levelFull(after, level) && !levelFull(board.grid, level)) return true;
  return false;
}

Placement landings[MAX_PLACEMENTS];

}  // namespace

void startHand(SteadyHand& hand, ComputerLevel level, const PlanWeights* weights) {
  hand = SteadyHand{};
  startComputer(hand.cpu, level, 0);
  if (weights) hand.cpu.weights = weights;
}

// While the computer thinks about a new piece it has no target yet: a landing that completes a
// level becomes its target, which its plan then keeps while it can be reached.
Command handCommand(SteadyHand& hand, int who) {
  const Board& board = gameState.players[who].board;
  Command command = computerChoose(hand.cpu, gameState.players[who], gameState.match, clockMs);
  if (command != CMD_NONE || hand.cpu.hasTarget || hand.cpu.piece != board.currentPiece ||
      hand.lookedAt == board.currentPiece || !hasActivePiece(board))
    return command;
  hand.lookedAt = board.currentPiece;
  int count = findPlacements(board, *hand.cpu.weights, landings, MAX_PLACEMENTS);
  for (int i = 0; i < count; ++i) {
    if (!completesALevel(board, landings[i].target)) continue;
    hand.cpu.target = landings[i].target;
    hand.cpu.hasTarget = true;
    break;
  }
  return command;
}

void handDone(SteadyHand& hand, int who) { computerApplied(hand.cpu, gameState.players[who]); }

unsigned char playerOneKeyFor(Command command) {
  for (int k = ' '; k < 127; ++k) {
    MatchKey m = matchKeyFor(gameState.keys, k);
    if (m.player == 0 && m.command == command) return static_cast<unsigned char>(k);
  }
  sessionFault("player one has no key for a command");
}

unsigned char gameKeyFor(Command command, int turnSteps) {
  for (int k = ' '; k < 127; ++k)
    if (gameCommandFor(gameState.keys, k, turnSteps) == command)
      return static_cast<unsigned char>(k);
  sessionFault("the game has no key for a command");
}
