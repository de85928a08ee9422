// Random play through the real handlers, a long bounded run for the sanitizer build: keys on
// every screen, pop-up menu choices, reshapes, clock and fall ticks, frames of the main window
// and of the side panels, with the invariants of the board and of the game state checked
// after every event.
//
// Each stretch of play is one life of the program in a child process: start-up as the program
// does it, then random events until an exit. The exits are events like the others: the main
// menu's "q" and the pop-up "Exit" outside a game are taken now and then and must end the
// process at once with status 0 (anything else is a failure); the others are skipped. A life
// that reaches its share of the budget ends as when the window is closed, with the clean-up.
// The parent starts the lives one after another in one temporary run directory, so the
// high-score table saved by one life is the table the next one loads.
//
// Usage: random_play [EVENTS [SEED]]   (default 20000 events, seed 1)
#include <GL/freeglut.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "app/computer_timer.h"
#include "app/game_state.h"
#include "app/match_screens.h"
#include "app/one_player_run.h"
#include "app/panel_layout.h"
#include "app/panels.h"
#include "app/play_screen.h"
#include "app/popup_menu.h"
#include "app/shell.h"
#include "app/startup.h"
#include "app/timers.h"
#include "board/grid.h"
#include "render/catalogue_gl.h"
#include "scores/hiscore.h"

namespace {

constexpr long DEFAULT_EVENTS = 20000;
// The window is closed after this many events of one life, so that every life also ends
// through the clean-up and the next one reloads the saved table.
constexpr long LIFE_EVENTS = 25000;
// One exit event in this many is taken (the life ends there); the others are skipped.
constexpr int EXIT_TAKEN_ONE_IN = 6;
constexpr int RECENT_EVENTS = 32;
constexpr int EVENT_TEXT = 96;
// The main window is opened small to keep the frames cheap; the handlers are told the sizes
// that the reshape events give them.
constexpr int DRIVER_WINDOW_SIZE = 160;
constexpr int START_WINDOW_SIZE = 800;
// Every handler posts a redisplay and GLUT's loop draws the posted windows after each batch
// of events it takes in, so a frame of the main window follows within this many events.
constexpr int EVENTS_BETWEEN_FRAMES = 3;

enum EventKind {
  EVENT_KEY,
  EVENT_MENU,
  EVENT_RESHAPE,
  EVENT_FALL_TICK,
  EVENT_CLOCK_TICK,
  EVENT_FRAME,
  EVENT_PANEL_FRAME,
  EVENT_IDLE,
  EVENT_COMPUTER_TICK,
  EVENT_KIND_COUNT
};

struct EventKindRow {
  const char* name;
  int weight;
};
constexpr EventKindRow eventKinds[] = {
    {"key", 45},   {"menu", 2},        {"reshape", 2}, {"fall tick", 22},    {"clock tick", 10},
    {"frame", 13}, {"panel frame", 4}, {"idle", 2},    {"computer tick", 3},
};
static_assert(sizeof(eventKinds) / sizeof(eventKinds[0]) == EVENT_KIND_COUNT, "one row per kind");

// Keys that take a screen somewhere, drawn with the share below; the rest of the keys are any
// byte 0 to 255. In ScreenState order.
struct ScreenKeys {
  const char* keys;
  int percent;
};
constexpr ScreenKeys screenKeys[] = {
    {"mmmmmmmmmM<>,.<>,.<><>fvFVfvfvgGhHgh13798246+-zZ5weiGH", 85},  // game
    {"sS", 50},                                                      // title
    {"bB", 50},                                                      // high scores
    {"bB", 50},                                                      // about
    {"11123bB", 50},                                                 // player mode
    {"11111234445aqAQ6", 50},                                        // main menu
    {"bB", 50},                                                      // keys
    {"133334446788bB2", 50},                                         // settings
    {"<>,.ssssSbB", 50},                                             // character
    {"bB", 50},                                                      // instructions
    {"cccccsssSC", 60},                                              // end of a game
    {"XYZ0a~ \r\r\b\x1b\x7f\t", 50},                                 // high-score entry
    {"1112223bB", 50},                                               // board settings
    {"\r\r\rdDbB", 50},                                              // key bindings
    {"<>,.\r\r\rbB", 50},                                            // replays
    // Only back out of the network game's screen: random play never listens or joins.
    {"bB", 100},  // network game
};
static_assert(sizeof(screenKeys) / sizeof(screenKeys[0]) == SCREEN_COUNT, "one row per screen");
// The play screen and its end as two boards play them.
constexpr ScreenKeys matchKeys = {"aaddwwsszzxx    iq", 85};
constexpr ScreenKeys matchEndKeys = {"cccs", 60};

// Whether `screen` shows a game of one board (the one-player run).
bool oneBoardGame(int screen) { return screen == SCREEN_PLAY && playSession().boards == 1; }

constexpr int menuOutOfRange[] = {-1, 11, 12, 100, -1000000, INT_MAX, INT_MIN};

// Game ends, by what ended them.
enum EndCause {
  END_KEY,
  END_MENU,
  END_ALL_PIECES,
  END_TOP_ROWS,
  END_NO_ROOM,
  END_TIME_UP,
  END_OTHER,
  END_CAUSE_COUNT
};
constexpr const char* endCauseNames[] = {
    "q key", "pop-up Exit", "all pieces used", "top rows", "no room to enter", "time up", "other"};
static_assert(sizeof(endCauseNames) / sizeof(endCauseNames[0]) == END_CAUSE_COUNT, "names");

struct Stats {
  long events[EVENT_KIND_COUNT];
  long lives;
  long exitsTaken;
  long exitsSkipped;
  long windowsClosed;
  long gamesStarted;
  long continues;
  long ends[END_CAUSE_COUNT];
  long landings;
  long strikes;
  long hiScores;
  long maxRound;
  long pauses;
};

// Lives in shared memory: the parent reads what a child did after it ended.
struct Shared {
  long budget;
  long eventsDone;
  int exitExpected;  // set just before an event that must end the process
  int lifeFinished;  // the life reached its events and closed the window
  char exitEvent[EVENT_TEXT];
  char recent[RECENT_EVENTS][EVENT_TEXT];
  long recentCount;
  Stats stats;
};

Shared* shared;
std::mt19937_64 rng;
long lifeEvents = 0;
int eventsSinceFrame = 0;

int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
bool oneIn(int n) { return uniform(1, n) == 1; }

__attribute__((format(printf, 1, 2))) void noteEvent(const char* format, ...) {
  char* slot = shared->recent[shared->recentCount % RECENT_EVENTS];
  va_list args;
  va_start(args, format);
  std::vsnprintf(slot, EVENT_TEXT, format, args);
  va_end(args);
  ++shared->recentCount;
}

const char* screenName(int screen) {
  static const char* const names[] = {"play",           "title",        "high scores",
                                      "about",          "player mode",  "main menu",
                                      "keys",           "settings",     "character",
                                      "instructions",   "end",          "high-score entry",
                                      "board settings", "key bindings", "replays",
                                      "network game"};
  static_assert(sizeof(names) / sizeof(names[0]) == SCREEN_COUNT, "one name per screen");
  return (screen >= 0 && screen < SCREEN_COUNT) ? names[screen] : "(invalid)";
}

[[noreturn]] __attribute__((format(printf, 1, 2))) void fail(const char* format, ...) {
  std::fflush(stdout);
  std::fprintf(stderr, "random_play: invariant broken after event %ld: ", shared->eventsDone);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fprintf(stderr, "\nlast events, oldest first:\n");
  long first = shared->recentCount > RECENT_EVENTS ? shared->recentCount - RECENT_EVENTS : 0;
  for (long i = first; i < shared->recentCount; ++i)
    std::fprintf(stderr, "  %s\n", shared->recent[i % RECENT_EVENTS]);
  _exit(3);
}

// ---- Start-up and the end of a life, as the program's entry does them ----

void startProgram() {
  int argc = 1;
  char name[] = "random_play";
  char* argv[] = {name, nullptr};
  // The fall timer is not armed: the fall ticks are the driver's events (a real timer would
  // never fire, as events are not pumped, and each direct call re-arms one of its own).
  StartUpOptions options;
  options.framePacing = false;  // the driver draws its own frames
  options.windowSize = DRIVER_WINDOW_SIZE;
  options.fallTimer = false;
  startUp(&argc, argv, options);
  // GLUT's first reshape, with the size start-up asks for.
  reshapeMain(START_WINDOW_SIZE, START_WINDOW_SIZE);
}

[[noreturn]] void closeWindow() {
  // What follows the return of GLUT's main loop when the player closes the window.
  noteEvent("window closed");
  releaseCharacters();
  releasePieces();
  ++shared->stats.windowsClosed;
  shared->lifeFinished = 1;
  std::fflush(stdout);
  std::exit(0);
}

// ---- Invariants ----

bool windowExists(int id) {
  int was = glutGetWindow();
  glutSetWindow(id);
  bool found = glutGetWindow() == id;
  if (was != 0) glutSetWindow(was);
  return found;
}

struct Offset {
  int dx, dz;
};
struct Footprint {
  bool known;
  int count;
  Offset cells[GRID_SIZE * GRID_SIZE];
};
// Kinds 0 to 4 by orientation 0 to 4 (0 unused): the cells markShape writes for a piece at
// (3, 0, 3), learnt from markShape itself on an empty grid of its own.
Footprint footprints[5][5];

bool validOrientation(int kind, int orientation) {
  switch (kind) {
    case SHAPE_CUBE:
    case SHAPE_CROSS:
      return orientation == 1;
    case SHAPE_OBLONG:
      return orientation == 1 || orientation == 2;
    case SHAPE_TSHAPE:
    case SHAPE_LSHAPE:
      return orientation >= 1 && orientation <= 4;
    default:
      return false;
  }
}

const Footprint& footprintOf(int kind, int orientation) {
  Footprint& f = footprints[kind][orientation];
  if (f.known) return f;
  Grid grid;
  ObjInstance probe{};
  probe.kind = kind;
  probe.orientation = orientation;
  probe.gridX = 3;
  probe.gridZ = 3;
  probe.level = 0;
  markShape(grid, probe, 1, nullptr);
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int z = 0; z < GRID_SIZE; ++z)
      if (gridCell(grid, x, 0, z)) f.cells[f.count++] = {x - 3, z - 3};
  for (int i = 0; i < GRID_CELLS; ++i)
    if (i >= GRID_SIZE * GRID_SIZE && grid.cells[i]) fail("markShape wrote off the piece's level");
  f.known = true;
  return f;
}

// A piece knocked out by lightning while it was the active one keeps falling and marking its
// cells, unseen, and lands like any other: it holds cells although `active` is -1.
bool unseenHolder[MAX_PLAYERS][MAXOBJECTS];

// The players whose boards are in play: a one-player game plays player 0 only.
constexpr int PLAYERS_IN_PLAY = 1;

void checkPieces(const Board& board, int player) {
  static unsigned char cover[GRID_CELLS];
  std::memset(cover, 0, sizeof(cover));
  int last = board.currentPiece < MAXOBJECTS ? board.currentPiece : MAXOBJECTS - 1;
  for (int k = 0; k <= last; ++k) {
    const ObjInstance& p = board.pieces[k];
    bool isActive = k == board.currentPiece;
    // A piece whose start cells were taken never enters: it holds no cells.
    if (isActive && board.entryBlocked == 1) continue;
    if (!isActive && p.active != 1 && !unseenHolder[player][k]) continue;
    if (!validOrientation(p.kind, p.orientation))
      fail("player %d, piece %d: kind %d with orientation %d", player, k, p.kind, p.orientation);
    if (p.level < 0 || p.level >= GRID_LEVELS)
      fail("player %d, piece %d at level %d", player, k, p.level);
    const Footprint& f = footprintOf(p.kind, p.orientation);
    for (int c = 0; c < f.count; ++c) {
      int x = p.gridX + f.cells[c].dx, z = p.gridZ + f.cells[c].dz;
      if (x < 0 || x >= GRID_SIZE || z < 0 || z >= GRID_SIZE)
        fail("player %d, piece %d (kind %d, orientation %d) at (%d, %d, %d) reaches off the board",
             player, k, p.kind, p.orientation, p.gridX, p.level, p.gridZ);
      int cell = gridIndex(board.grid, x, p.level, z);
      if (cover[cell])
        fail("player %d: pieces %d and %d both cover cell (%d, %d, %d)", player, cover[cell] - 1, k,
             x, p.level, z);
      cover[cell] = static_cast<unsigned char>(k + 1);
    }
  }
  for (int i = 0; i < gridCellCount(board.grid); ++i) {
    if (board.grid.cells[i] > 1)
      fail("player %d: grid cell %d holds %d", player, i, board.grid.cells[i]);
    if (board.grid.cells[i] && !cover[i]) {
      int level = i / (GRID_SIZE * GRID_SIZE), x = i / GRID_SIZE % GRID_SIZE, z = i % GRID_SIZE;
      fail("player %d: cell (%d, %d, %d) is marked but no piece in play covers it", player, x,
           level, z);
    }
  }
}

void checkPanels() {
  const int ids[] = {playerOne().panels.score, playerOne().panels.weather,
                     playerOne().panels.character};
  const char* names[] = {"score", "weather", "character"};
  // A match keeps its shared weather panel with player one's ids.
  bool inGame = gameState.screen == SCREEN_PLAY;
  int was = glutGetWindow();
  for (int i = 0; i < 3; ++i) {
    if (!inGame) {
      if (ids[i] != 0 && windowExists(ids[i]))
        fail("the %s panel (window %d) exists on the %s screen", names[i], ids[i],
             screenName(gameState.screen));
      continue;
    }
    if (ids[i] <= 0 || ids[i] == gameState.mainWindow || !windowExists(ids[i]))
      fail("the %s panel id %d names no sub-window during a game", names[i], ids[i]);
    glutSetWindow(ids[i]);
    if (glutGet(GLUT_WINDOW_PARENT) != gameState.mainWindow)
      fail("the %s panel is not a sub-window of the main window", names[i]);
    for (int j = 0; j < i; ++j)
      if (ids[j] == ids[i])
        fail("the %s and %s panels share window %d", names[j], names[i], ids[i]);
  }
  if (was != 0) glutSetWindow(was);
}

void checkScores() {
  for (int i = 0; i < HISCORE_ENTRIES; ++i) {
    const HiScoreEntry& e = hiScoreTable[i];
    if (std::memchr(e.initials, 0, sizeof(e.initials)) == nullptr)
      fail("entry %d: initials not terminated within their field", i);
    for (const char* c = e.initials; *c; ++c)
      if (*c < 33 || *c > 126) fail("entry %d: initials hold character %d", i, *c);
    if (i > 0 && hiScoreTable[i - 1].score < e.score)
      fail("entry %d scores %d above entry %d with %d", i, e.score, i - 1,
           hiScoreTable[i - 1].score);
  }
}

// A finished entry moved the entries from its rank down one place and put the game's score
// with the typed initials at its rank.
void checkInsertion(const HiScoreEntry (&old)[HISCORE_ENTRIES], int rank, int score,
                    const char* initials) {
  HiScoreEntry want[HISCORE_ENTRIES];
  std::memcpy(want, old, sizeof(want));
  for (int i = HISCORE_ENTRIES - 1; i > rank; --i) want[i] = want[i - 1];
  want[rank].score = score;
  std::memset(want[rank].initials, 0, sizeof(want[rank].initials));
  std::memcpy(want[rank].initials, initials, 3);
  for (int i = 0; i < HISCORE_ENTRIES; ++i)
    if (want[i].score != hiScoreTable[i].score ||
        std::strcmp(want[i].initials, hiScoreTable[i].initials) != 0)
      fail("after the entry at rank %d, entry %d is %s %d instead of %s %d", rank, i,
           hiScoreTable[i].initials, hiScoreTable[i].score, want[i].initials, want[i].score);
}

// The file a finished entry saved (the board setup's table) holds the table, line for line.
void checkSavedTable() {
  std::ifstream in(hiScoreFile());
  std::string want, got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const HiScoreEntry& e : hiScoreTable)
    want += std::string(e.initials) + " " + std::to_string(e.score) + "\n";
  if (got != want)
    fail("%s does not hold the table just entered:\n%s---\n%s", hiScoreFile().c_str(), got.c_str(),
         want.c_str());
}

bool flag(int v) { return v == 1 || v == -1; }

void checkPlayer(const Player& pl, int player) {
  const Board& b = pl.board;
  const Camera& c = pl.camera;
  // The zoom-out key stops at -20; against the computer the camera starts farther back, where
  // the match camera stands, and only zooms in from there.
  const double farthest = std::min(-20.0, matchCamera().zoom);
  if (b.currentPiece < 0 || b.currentPiece > MAXOBJECTS)
    fail("player %d: currentPiece %d", player, b.currentPiece);
  if (pl.character < 0 || pl.character > 7) fail("player %d: character %d", player, pl.character);
  if (b.score < 0 || b.score % 10 != 0) fail("player %d: score %d", player, b.score);
  if (c.x < -5 || c.x > 5 || c.y < -10 || c.y > -1 || c.zoom < farthest || c.zoom > 0 ||
      c.tilt < 0 || c.tilt > 90 || c.roll < 0 || c.roll >= 360 || c.turnSteps < -35 ||
      c.turnSteps > 35)
    fail("player %d: camera out of its limits: x %g y %g zoom %g tilt %g roll %g steps %d", player,
         c.x, c.y, c.zoom, c.tilt, c.roll, c.turnSteps);
}

void checkState() {
  const GameState& g = gameState;
  const Match& m = g.match;
  if (g.screen < 0 || g.screen >= SCREEN_COUNT) fail("screen %d", static_cast<int>(g.screen));
  if (!flag(m.running) || !flag(g.fullScreen) || !flag(g.weatherOn) || !flag(g.showGuidelines) ||
      !flag(g.showBoundaries))
    fail(
        "a two-valued flag left 1 / -1: running %d fullScreen %d weatherOn %d guides %d boundaries "
        "%d",
        m.running, g.fullScreen, g.weatherOn, g.showGuidelines, g.showBoundaries);
  if (g.screen != SCREEN_PLAY && m.running == 1) fail("running outside a game");
  if (g.difficulty < 1 || g.difficulty > 5) fail("difficulty %d", g.difficulty);
  if (g.gameTime % 60 != 0 || g.gameTime < 60 || g.gameTime > 240) fail("gameTime %d", g.gameTime);
  if (m.timeLeft < 0 || m.timeLeft > g.gameTime) fail("timeLeft %d of %d", m.timeLeft, g.gameTime);
  if (m.weather < WEATHER_SUNNY || m.weather > WEATHER_FAIR)
    fail("weather %d", static_cast<int>(m.weather));
  if (g.round < 0 || g.round > GameState::finalRound) fail("round %d", g.round);
  if (g.totalScore < 0) fail("total %d", g.totalScore);
  for (int i = 0; i < PLAYERS_IN_PLAY; ++i) checkPlayer(g.players[i], i);
  if (g.initialsCursor < 0 || g.initialsCursor > 2 || g.typedInitials[3] != 0)
    fail("initials cursor %d, terminator %d", g.initialsCursor, g.typedInitials[3]);
  if (g.screen == SCREEN_HISCORE_ENTRY && (g.entryRank < 0 || g.entryRank >= HISCORE_ENTRIES))
    fail("high-score entry with rank %d", g.entryRank);
}

// ---- Events ----

struct Before {
  int screen;
  int currentPiece;
  signed char active[MAXOBJECTS];
  HiScoreEntry table[HISCORE_ENTRIES];
  int entryRank;
  int entryPlayer;
  int score;
  char typedInitials[4];
};

Before snapshot() {
  Before b{};
  b.screen = gameState.screen;
  b.currentPiece = playerOne().board.currentPiece;
  std::memcpy(b.table, hiScoreTable, sizeof(b.table));
  b.entryRank = gameState.entryRank;
  b.entryPlayer = gameState.entryPlayer;
  // A match's entry takes the typing player's match total.
  b.score = gameState.entryPlayer >= 0 ? gameState.play.totals[gameState.entryPlayer]
                                       : playerOne().board.score;
  std::memcpy(b.typedInitials, gameState.typedInitials, sizeof(b.typedInitials));
  for (int k = 0; k < MAXOBJECTS; ++k)
    b.active[k] = static_cast<signed char>(playerOne().board.pieces[k].active);
  return b;
}

EventKind pickKind() {
  static int total = 0;
  if (total == 0)
    for (const EventKindRow& row : eventKinds) total += row.weight;
  int r = uniform(1, total);
  for (int k = 0; k < EVENT_KIND_COUNT; ++k) {
    r -= eventKinds[k].weight;
    if (r <= 0) return static_cast<EventKind>(k);
  }
  return EVENT_FRAME;
}

unsigned char pickKey() {
  const bool match = playSession().boards > 1;
  const ScreenKeys& row = match && gameState.screen == SCREEN_PLAY ? matchKeys
                          : match && gameState.screen == SCREEN_PLAY_END
                              ? matchEndKeys
                              : screenKeys[gameState.screen];
  if (uniform(1, 100) <= row.percent) {
    size_t n = std::strlen(row.keys);
    return static_cast<unsigned char>(row.keys[uniform(0, static_cast<int>(n) - 1)]);
  }
  return static_cast<unsigned char>(uniform(0, 255));
}

// An event that ends the process: taken now and then (it must end it with status 0), else
// skipped. Returns only when skipped.
void exitEvent(const char* what, void (*call)(int, int), int a, int b) {
  if (!oneIn(EXIT_TAKEN_ONE_IN)) {
    ++shared->stats.exitsSkipped;
    noteEvent("skipped: %s", what);
    return;
  }
  noteEvent("%s (ends the program)", what);
  std::snprintf(shared->exitEvent, EVENT_TEXT, "%s", what);
  ++shared->stats.exitsTaken;
  shared->exitExpected = 1;
  std::fflush(stdout);
  glutSetWindow(gameState.mainWindow);
  call(a, b);
  fail("%s returned instead of ending the program", what);
}

void callKeys(int key, int) { dispatchKeys(static_cast<unsigned char>(key), 0, 0); }
void callMenu(int value, int) { menuSelect(value); }

void keyEvent() {
  unsigned char key = pickKey();
  int x = uniform(0, 800), y = uniform(0, 800);
  if (gameState.screen == SCREEN_MAIN_MENU && key == 'q') {
    exitEvent("main menu key q", callKeys, key, 0);
    return;
  }
  if (key >= 32 && key < 127)
    noteEvent("key '%c' on %s", key, screenName(gameState.screen));
  else
    noteEvent("key %d on %s", key, screenName(gameState.screen));
  glutSetWindow(gameState.mainWindow);
  dispatchKeys(key, x, y);
}

int pickMenuValue() {
  // A paused game is resumed soon, so that paused stretches do not swallow the run.
  if (oneBoardGame(gameState.screen) && gameState.match.running == -1 && oneIn(2)) return 1;
  int r = uniform(1, 250);
  if (r == 1) return menuOutOfRange[uniform(0, sizeof(menuOutOfRange) / sizeof(int) - 1)];
  if (r == 2) return 0;
  return uniform(1, 10);
}

void menuEvent() {
  int value = pickMenuValue();
  bool exits = value < 1 || value > 10;
  if (exits && !oneBoardGame(gameState.screen)) {
    char what[EVENT_TEXT];
    std::snprintf(what, sizeof(what), "pop-up value %d on %s", value, screenName(gameState.screen));
    exitEvent(what, callMenu, value, 0);
    return;
  }
  if (value == 1 && oneBoardGame(gameState.screen)) ++shared->stats.pauses;
  noteEvent("pop-up value %d on %s", value, screenName(gameState.screen));
  glutSetWindow(gameState.mainWindow);
  menuSelect(value);
}

void reshapeEvent() {
  int w = oneIn(10) ? 0 : uniform(1, 1600);
  int h = oneIn(7) ? 0 : uniform(1, 1400);
  noteEvent("reshape %d x %d on %s", w, h, screenName(gameState.screen));
  glutSetWindow(gameState.mainWindow);
  reshapeMain(w, h);
}

void panelFrameEvent() {
  if (!oneBoardGame(gameState.screen)) {
    noteEvent("frame on %s (no panels)", screenName(gameState.screen));
    glutSetWindow(gameState.mainWindow);
    dispatchDisplay();
    return;
  }
  int which = uniform(0, 2);
  const int ids[] = {playerOne().panels.score, playerOne().panels.weather,
                     playerOne().panels.character};
  const char* names[] = {"score", "weather", "character"};
  glutSetWindow(ids[which]);
  // The windowed character panel has a reshape of its own.
  if (which == 2 && gameState.fullScreen == -1 && oneIn(5)) {
    int w = uniform(0, 400), h = uniform(0, 400);
    noteEvent("character panel reshape %d x %d", w, h);
    reshapePanel(w, h);
    return;
  }
  noteEvent("%s panel frame", names[which]);
  displayPanel();
}

void clockEvent() {
  int value = playGameNumber();
  if (oneIn(8)) value += uniform(-2, 1);  // a tick left over from another game
  noteEvent("clock tick %d (game %d) on %s", value, playGameNumber(), screenName(gameState.screen));
  clockTick(value);
}

// The computer's timer step of a run against the computer, now and then one left over from
// another match game; on any other screen it must do nothing.
void computerEvent() {
  int value = playGameNumber();
  if (oneIn(8)) value += uniform(-2, 1);
  noteEvent("computer tick %d (game %d) on %s", value, playGameNumber(),
            screenName(gameState.screen));
  computerTick(value);
}

// Bookkeeping after an event: what the run has seen, and the pieces that hold cells unseen.
void afterEvent(EventKind kind, const Before& b) {
  Stats& s = shared->stats;
  int screen = gameState.screen;
  if (b.screen != SCREEN_PLAY && oneBoardGame(screen)) {
    ++s.gamesStarted;
    if (b.screen == SCREEN_PLAY_END) ++s.continues;
    if (gameState.round > s.maxRound) s.maxRound = gameState.round;
  }
  if (b.screen == SCREEN_PLAY && screen != SCREEN_PLAY && playSession().boards == 1) {
    EndCause cause = END_OTHER;
    if (kind == EVENT_KEY)
      cause = END_KEY;
    else if (kind == EVENT_MENU)
      cause = END_MENU;
    else if (playerOne().board.currentPiece >= MAXOBJECTS)
      cause = END_ALL_PIECES;
    else if (topRowsReached(playerOne().board.grid))
      cause = END_TOP_ROWS;
    else if (playerOne().board.entryBlocked == 1)
      cause = END_NO_ROOM;
    else if (gameState.match.timeLeft <= 0)
      cause = END_TIME_UP;
    ++s.ends[cause];
  }
  if (b.screen == SCREEN_PLAY && oneBoardGame(screen) &&
      playerOne().board.currentPiece > b.currentPiece)
    s.landings += playerOne().board.currentPiece - b.currentPiece;
  // A match's first entry hands over to the second player's on the same screen.
  if (b.screen == SCREEN_HISCORE_ENTRY &&
      (screen != SCREEN_HISCORE_ENTRY || gameState.entryPlayer != b.entryPlayer)) {
    ++s.hiScores;
    checkInsertion(b.table, b.entryRank, b.score, b.typedInitials);
    checkSavedTable();
  }
  for (int k = 0; k < MAXOBJECTS; ++k) {
    if (playerOne().board.pieces[k].active == 1) {
      unseenHolder[PLAYER_ONE][k] = false;
    } else if (b.active[k] == 1 && kind == EVENT_CLOCK_TICK) {
      ++s.strikes;
      if (k == b.currentPiece) unseenHolder[PLAYER_ONE][k] = true;
    }
  }
}

void checkAll() {
  checkState();
  for (int i = 0; i < PLAYERS_IN_PLAY; ++i) checkPieces(gameState.players[i].board, i);
  checkPanels();
  checkScores();
}

[[noreturn]] void live(unsigned long long seed) {
  rng.seed(seed * 0x9E3779B97F4A7C15ull + static_cast<unsigned long long>(shared->stats.lives));
  startProgram();
  checkAll();
  for (;;) {
    if (shared->eventsDone >= shared->budget || lifeEvents >= LIFE_EVENTS) closeWindow();
    EventKind kind = eventsSinceFrame >= EVENTS_BETWEEN_FRAMES ? EVENT_FRAME : pickKind();
    Before before = snapshot();
    switch (kind) {
      case EVENT_KEY:
        keyEvent();
        break;
      case EVENT_MENU:
        menuEvent();
        break;
      case EVENT_RESHAPE:
        reshapeEvent();
        break;
      case EVENT_FALL_TICK:
        noteEvent("fall tick on %s", screenName(gameState.screen));
        fallTick(fallTickValue(playGameNumber(), PLAYER_ONE));
        break;
      case EVENT_CLOCK_TICK:
        clockEvent();
        break;
      case EVENT_COMPUTER_TICK:
        computerEvent();
        break;
      case EVENT_FRAME:
        noteEvent("frame on %s", screenName(gameState.screen));
        glutSetWindow(gameState.mainWindow);
        dispatchDisplay();
        break;
      case EVENT_PANEL_FRAME:
        panelFrameEvent();
        break;
      case EVENT_IDLE:
        noteEvent("idle on %s", screenName(gameState.screen));
        idleMain();
        break;
      default:
        break;
    }
    ++shared->eventsDone;
    ++lifeEvents;
    eventsSinceFrame = kind == EVENT_FRAME ? 0 : eventsSinceFrame + 1;
    ++shared->stats.events[kind];
    afterEvent(kind, before);
    checkAll();
  }
}

// ---- The parent: one run directory, lives one after another ----

std::string runDirectory(const std::filesystem::path& dataDir) {
  char pattern[] = "/tmp/stonerise-random-XXXXXX";
  if (!mkdtemp(pattern)) {
    std::perror("mkdtemp");
    std::exit(2);
  }
  std::filesystem::create_directory_symlink(dataDir, std::filesystem::path(pattern) / "data.dir");
  std::ofstream table(std::filesystem::path(pattern) / "data.dat");
  for (int score = 100; score >= 10; score -= 10) table << "AAA " << score << "\n";
  return pattern;
}

void printTail(const std::string& path, int lines) {
  std::ifstream in(path);
  std::string line, ring[64];
  long n = 0;
  while (std::getline(in, line)) ring[n++ % 64] = line;
  for (long i = n > lines ? n - lines : 0; i < n; ++i)
    std::fprintf(stderr, "  | %s\n", ring[i % 64].c_str());
}

void printSummary(double seconds) {
  const Stats& s = shared->stats;
  std::printf(
      "random_play: %ld events in %.1f s over %ld lives (%ld ended by an exit event, %ld by "
      "closing the window)\n",
      shared->eventsDone, seconds, s.lives, s.exitsTaken, s.windowsClosed);
  std::printf("  events:");
  for (int k = 0; k < EVENT_KIND_COUNT; ++k)
    std::printf(" %s %ld,", eventKinds[k].name, s.events[k]);
  std::printf(" exit events skipped %ld\n", s.exitsSkipped);
  std::printf(
      "  games started %ld (continues %ld, highest round %ld), pieces landed %ld, lightning "
      "strikes %ld, pauses %ld\n",
      s.gamesStarted, s.continues, s.maxRound, s.landings, s.strikes, s.pauses);
  std::printf("  games ended:");
  for (int c = 0; c < END_CAUSE_COUNT; ++c)
    std::printf(" %s %ld%s", endCauseNames[c], s.ends[c], c + 1 < END_CAUSE_COUNT ? "," : "\n");
  std::printf("  high scores entered %ld\n", s.hiScores);
}

}  // namespace

int main(int argc, char** argv) {
  long events = argc > 1 ? std::atol(argv[1]) : DEFAULT_EVENTS;
  unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  if (events <= 0) {
    std::fprintf(stderr, "usage: random_play [EVENTS [SEED]]\n");
    return 2;
  }
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  std::filesystem::path dataDir = self.parent_path() / "data.dir";
  if (!std::filesystem::is_directory(dataDir)) {
    std::fprintf(stderr, "random_play: no data.dir beside %s (build the assets first)\n",
                 self.c_str());
    return 2;
  }
  std::string dir = runDirectory(dataDir);
  if (chdir(dir.c_str()) != 0) {
    std::perror(dir.c_str());
    return 2;
  }
  shared = static_cast<Shared*>(
      mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  if (shared == MAP_FAILED) {
    std::perror("mmap");
    return 2;
  }
  std::memset(shared, 0, sizeof(Shared));
  shared->budget = events;
  std::string console = dir + "/console.log";

  auto start = std::chrono::steady_clock::now();
  while (shared->eventsDone < shared->budget) {
    shared->exitExpected = 0;
    shared->lifeFinished = 0;
    std::fflush(stdout);
    pid_t child = fork();
    if (child < 0) {
      std::perror("fork");
      return 2;
    }
    if (child == 0) {
      // The game's console goes to a log of this life; the driver's reports go to stderr.
      int fd = open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0) _exit(2);
      close(fd);
      live(seed);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ++shared->stats.lives;
    bool exitedZero = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!exitedZero || !(shared->exitExpected || shared->lifeFinished)) {
      if (WIFEXITED(status) && WEXITSTATUS(status) == 3) {
        std::fprintf(stderr,
                     "random_play: failed in life %ld (seed %llu); run directory kept: %s\n",
                     shared->stats.lives, seed, dir.c_str());
      } else {
        std::fprintf(
            stderr,
            "random_play: life %ld ended %s %d after event %ld without an exit event (seed %llu)\n",
            shared->stats.lives, WIFSIGNALED(status) ? "by signal" : "with status",
            WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status), shared->eventsDone, seed);
        long first = shared->recentCount > RECENT_EVENTS ? shared->recentCount - RECENT_EVENTS : 0;
        for (long i = first; i < shared->recentCount; ++i)
          std::fprintf(stderr, "  %s\n", shared->recent[i % RECENT_EVENTS]);
      }
      std::fprintf(stderr, "the game's last console lines:\n");
      printTail(console, 20);
      return 1;
    }
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  printSummary(seconds);
  std::filesystem::remove_all(dir);
  return 0;
}
