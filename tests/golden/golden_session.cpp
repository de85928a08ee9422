// A fixed one-player session through the real handlers under a real window: the front-end
// screens, a run of two games (slides, turns, drops, landings, the camera keys, the "i" dump,
// the pop-up choices, whatever weather the unseeded generator brings, a time-up, the end
// screen, a continue, a tower that reaches the top rows) and a high-score entry. The console
// goes to stdout; screenshots of chosen frames go to OUT_DIR as PPM files. golden_test.sh
// compares both with the recorded session, byte for byte and pixel for pixel.
//
// No GLUT events are pumped once the windows are open: the clock and fall ticks are the
// script's own calls, and every event is followed by a frame of the main window (GLUT draws a
// posted window after each batch of events), so the session replays exactly.
//
// Usage: golden_session OUT_DIR
#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/game_flow.h"
#include "app/game_state.h"
#include "app/pacing.h"
#include "app/panels.h"
#include "app/popup_menu.h"
#include "app/shell.h"
#include "app/startup.h"
#include "app/timers.h"
#include "app/weather_view.h"
#include "render/catalogue_gl.h"
#include "scores/hiscore.h"

namespace {

// Small pictures: the panels are a quarter of this wide.
constexpr int WINDOW_SIZE = 400;
// One fall tick in this many events of the first game, one clock tick in this many.
constexpr int FALL_EVERY = 3;
constexpr int CLOCK_EVERY = 4;
constexpr int FAST_CLOCK_EVERY = 2;
// A bound on the events of one game, so that a fault cannot make the session run for ever.
constexpr int GAME_EVENT_LIMIT = 20000;

std::string outDir;

// The session's own clock for what moves by time: it moves only when the script says so.
double sessionSeconds = 0.0;
double sessionClock() { return sessionSeconds; }

void note(const char* what) { std::printf("-- golden: %s\n", what); }

int lastWeather = -1;

// The weather's clock: 40 ms per frame, so that a strike's flash and the wind's dust show
// alike in every replay.
constexpr int FRAME_MS = 40;
int sessionMs = 0;
int sessionWeatherClock() { return sessionMs; }

// Every event ends with a frame; the transcript notes each change of the weather, so that a
// reader sees which kinds the session went through.
void frame() {
  sessionMs += FRAME_MS;
  glutSetWindow(gameState.mainWindow);
  dispatchDisplay();
  if (gameState.screen == SCREEN_GAME && gameState.match.weather != lastWeather) {
    lastWeather = gameState.match.weather;
    std::printf("-- golden: weather %d\n", lastWeather);
  }
}

// Where a piece came to rest, and in what weather.
void noteLanding(int k) {
  const ObjInstance& p = playerOne().board.pieces[k];
  std::printf("-- golden: piece %d (kind %d, orientation %d) rests at %d %d %d, weather %d\n", k,
              p.kind, p.orientation, p.gridX, p.level, p.gridZ, gameState.match.weather);
}

void gameOver() {
  std::printf("-- golden: game over, score %d, time left %d, pieces %d\n", playerOne().board.score,
              gameState.match.timeLeft, playerOne().board.currentPiece);
}

void key(unsigned char k) {
  glutSetWindow(gameState.mainWindow);
  dispatchKeys(k, 0, 0);
  frame();
}

void keys(const char* ks) {
  for (const char* k = ks; *k; ++k) key(static_cast<unsigned char>(*k));
}

void menu(int value) {
  glutSetWindow(gameState.mainWindow);
  menuSelect(value);
  frame();
}

void fall() {
  fallTick(0);
  frame();
}

void clockTick() {
  ::clockTick(clockGame());
  frame();
}

void panelFrames() {
  if (gameState.screen != SCREEN_GAME) return;
  const int ids[] = {playerOne().panels.score, playerOne().panels.weather,
                     playerOne().panels.character};
  void (*const draws[])() = {drawScorePanel, drawWeatherPanel, drawCharacterPanel};
  for (int i = 0; i < 3; ++i) {
    glutSetWindow(ids[i]);
    draws[i]();
  }
  glutSetWindow(gameState.mainWindow);
}

// The current window's back buffer, rows from the bottom, [y0, y0 + h) of the full width.
void writeShot(const char* name, int window, int y0, int h) {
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

// A frame of the main window, captured. In a game only the part below the panels is the main
// window's own; the panels are captured from their windows after a frame of each.
void shot(const char* name) {
  frame();
  if (gameState.screen != SCREEN_GAME) {
    writeShot(name, gameState.mainWindow, 0, 0);
    return;
  }
  writeShot(name, gameState.mainWindow, 0, gameState.windowHeight * 5 / 8);
  panelFrames();
  std::string base = name;
  writeShot((base + "_score").c_str(), playerOne().panels.score, 0, 0);
  writeShot((base + "_weather").c_str(), playerOne().panels.weather, 0, 0);
  writeShot((base + "_character").c_str(), playerOne().panels.character, 0, 0);
}

// The keys tried on each piece before it is dropped, in turn: slides, turns, with camera turns
// between them so that the slides follow the camera.
constexpr const char* piecePatterns[] = {
    "<<g",  ">>>f", "vvh",  "ff>", "g<v", "hh,,",  "..ff",  "1111111vv<", "3333333g>>", "gg..vv",
    "<f<f", "hvhv", ">v>v", "",    "g",   ",,,,,", "fffff", "vvvvv",      "....",       "hg",
};
constexpr int PATTERNS = sizeof(piecePatterns) / sizeof(piecePatterns[0]);

// The first game: every piece gets its pattern of moves, then "m" until it lands, while the
// fall and clock ticks come at fixed steps, until the game ends (time up, with the clock
// fast against the pieces).
void playGame(bool moves, int clockEvery, bool interludes) {
  int piece = -1;
  const char* pending = "";
  for (int event = 1; gameState.screen == SCREEN_GAME; ++event) {
    if (event > GAME_EVENT_LIMIT) {
      std::fprintf(stderr, "golden_session: a game did not end\n");
      std::exit(2);
    }
    if (playerOne().board.currentPiece != piece) {
      if (piece >= 0) noteLanding(piece);
      piece = playerOne().board.currentPiece;
      pending = moves ? piecePatterns[piece % PATTERNS] : "";
    }
    if (event % clockEvery == 0) {
      clockTick();
    } else if (event % FALL_EVERY == 0) {
      fall();
    } else if (*pending) {
      key(static_cast<unsigned char>(*pending++));
    } else {
      key('m');
    }
    if (event % 50 == 0) panelFrames();
    if (!interludes || gameState.screen != SCREEN_GAME) continue;
    if (event == 120) {
      note("camera keys");
      keys("7777999888222446+++---zZ");
      shot("game_camera");
      key('5');
    }
    if (event == 200) {
      note("the dump");
      key('i');
      note("pause");
      menu(1);
      fall();
      clockTick();
      key('m');
      menu(1);
      note("guide and boundaries");
      menu(5);
      menu(4);
      shot("game_guides");
      menu(5);
      menu(4);
      note("key help");
      menu(3);
      key('w');
      key('w');
      key('e');
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: golden_session OUT_DIR\n");
    return 2;
  }
  outDir = argv[1];
  int glutArgc = 1;
  StartUpOptions options;
  options.windowSize = WINDOW_SIZE;
  options.fallTimer = false;
  options.framePacing = false;
  startUp(&glutArgc, argv, options);
  setWeatherClock(sessionWeatherClock);
  reshapeMain(WINDOW_SIZE, WINDOW_SIZE);

  note("title");
  shot("title");
  keys("s");
  note("settings");
  keys("4");
  keys("11");
  keys("44444");
  keys("b");
  note("high scores");
  keys("3b");
  note("players and characters");
  keys("1");
  keys("1");
  keys(">>><");
  // Thirty frames at 60 a second: the character turns 30 degrees.
  setAnimationClock(sessionClock);
  for (int i = 0; i < 30; ++i) {
    sessionSeconds += 1.0 / 60.0;
    idleMain();
    frame();
  }
  shot("character");
  note("first game");
  keys("s");
  fall();
  menu(2);  // a new supply, the same round
  playGame(true, CLOCK_EVERY, true);
  gameOver();
  shot("end_first");
  note("continue");
  keys("c");
  note("second game");
  playGame(false, CLOCK_EVERY, false);
  gameOver();
  shot("end_second");
  keys("s");
  note("high-score entry");
  keys("GLD");
  shot("entry");
  key('\r');
  note("table");
  keys("s3");
  shot("table");
  keys("b");
  note("a short game");
  keys("43b");
  keys("11s");
  playGame(true, FAST_CLOCK_EVERY, false);
  gameOver();
  shot("end_third");
  keys("s");
  keys("\x1b");
  note("closing");
  releaseCharacters();
  releasePieces();
  return 0;
}
