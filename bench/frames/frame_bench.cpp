// Frame time of the game view at 800 x 800 with a crafted full board (all 90 pieces in view),
// compared in paired rounds: each round draws the two sides of a comparison one after the
// other, in turn about, and the figure is the median of the per-round ratios with their
// spread. The frames are drawn in a loop of the benchmark's own, as fast as they go (never
// paced), each as the game draws it: the game view and the dispatch's swap, finished, each drawn
// whole (no kept picture of the scene). Then the cores kept busy by a scene whose weather moves
// every frame (wind, ice) drawn at 60 frames a second as the game draws it: the kept picture of
// the scene with the weather over it.
//
//   frame_bench [--seconds S]                 the comparisons, S seconds in all per comparison
//   frame_bench --frames N [scene flags]      N frames of one scene, for callgrind
//   frame_bench --shot FILE.ppm [scene flags] one frame as a picture
// Scene flags: --fog --guide --boundaries --wind --ice --strike (the weather's effects),
// --whole (every frame drawn whole, none from the kept picture), --pieces N (pieces on the
// board, 90 by default),
// --played N (a board of N pieces played by the game's moves instead of the crafted one),
// --camera TILT TURN HEIGHT ZOOM (the camera fields, 0 0 -5 -15 by default),
// --face-by-face (models sent face by face in immediate mode, not from their arrays).
#include <GL/freeglut.h>
#include <GL/glu.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/kept_scene.h"
#include "app/one_player_run.h"
#include "app/play_screen.h"
#include "app/shell.h"
#include "app/startup.h"
#include "app/weather_view.h"
#include "board/falling.h"
#include "board/grid.h"
#include "board/moves.h"
#include "render/catalogue_gl.h"
#include "render/draw.h"

namespace {

struct Scene {
  const char* name;
  Weather weather;
  int guide, boundaries;
  bool strike;  // a lightning strike a tenth of a second ago: the sky's flash and the bolt
};
constexpr Scene PLAIN = {"plain", WEATHER_SUNNY, -1, -1, false};
constexpr Scene FOG = {"fog", WEATHER_FOGGY, -1, -1, false};
constexpr Scene GUIDE = {"guide", WEATHER_SUNNY, 1, -1, false};
constexpr Scene BOUNDARIES = {"boundaries", WEATHER_SUNNY, -1, 1, false};
constexpr Scene ICE = {"ice", WEATHER_ICY, -1, -1, false};
constexpr Scene WIND = {"wind", WEATHER_WINDY, -1, -1, false};
constexpr Scene STRIKE = {"strike", WEATHER_FAIR, -1, -1, true};

// How a side draws its frames: the models from their arrays or face by face, or the whole
// frame replayed from a display list compiled from the frame the arrays draw.
enum Way { WAY_ARRAYS, WAY_FACE_BY_FACE, WAY_LIST };

struct Side {
  const char* name;
  Scene scene;
  Way way;
};

// Each comparison: its two sides, the figure's name in the summary and its goal (the upper
// bound of the ratio of frame times, 0 for none).
struct Comparison {
  Side ours, reference;
  const char* what;
  double goal;
};
const Comparison COMPARISONS[] = {
    {{"vertex arrays", PLAIN, WAY_ARRAYS},
     {"immediate mode", PLAIN, WAY_FACE_BY_FACE},
     "frame time, full board",
     0.95},
    {{"vertex arrays", PLAIN, WAY_ARRAYS},
     {"display list", PLAIN, WAY_LIST},
     "frame time, full board",
     1.0},
    // What fog, the guide and frost cost is per fragment and per edge in the software
    // rasteriser: shown, without a goal. A frame in which only the weather moves is measured
    // against a whole frame by callgrind instead.
    {{"fog", FOG, WAY_ARRAYS}, {"no fog", PLAIN, WAY_ARRAYS}, "frame time, full board", 0},
    {{"drop guide", GUIDE, WAY_ARRAYS},
     {"no guide", PLAIN, WAY_ARRAYS},
     "frame time, full board",
     0},
    {{"frost and glints", ICE, WAY_ARRAYS},
     {"sunny", PLAIN, WAY_ARRAYS},
     "frame time, full board",
     0},
    {{"wind's dust", WIND, WAY_ARRAYS},
     {"sunny", PLAIN, WAY_ARRAYS},
     "frame time, full board",
     1.05},
    {{"lightning strike", STRIKE, WAY_ARRAYS},
     {"sunny", PLAIN, WAY_ARRAYS},
     "frame time, full board",
     0},
    {{"boundaries", BOUNDARIES, WAY_ARRAYS},
     {"no boundaries", PLAIN, WAY_ARRAYS},
     "frame time, full board",
     0},
};

GLuint sceneList = 0;
int frames = 0;

double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void pumpFor(double seconds) {
  double end = now() + seconds;
  while (now() < end) glutMainLoopEvent();
}

// Landed pieces in a 3 x 3 arrangement per level, ten levels; the last one is the active
// piece. Only the active piece is on the grid, so no end check holds.
void craftBoard(int landed) {
  clearGrid(playerOne().board.grid);
  for (int k = 0; k <= landed && k < MAXOBJECTS; ++k) {
    ObjInstance& p = playerOne().board.pieces[k];
    int level = k / 9, cell = k % 9;
    int x = 1 + 2 * (cell % 3), z = 1 + 2 * (cell / 3);
    if (k == landed) level = playerOne().board.startLevel - 2;
    translateInstance(p, 4.0f * (x - 3), -4.0f * (playerOne().board.startLevel - level),
                      4.0f * (z - 3));
    p.gridX = x;
    p.level = level;
    p.gridZ = z;
  }
  playerOne().board.currentPiece = landed;
}

// A board played by the game's own moves: each piece slides and turns at random, then drops
// until it lands. The next piece waits at the start cell.
void playBoard(int count) {
  clearGrid(playerOne().board.grid);
  for (int n = 0; n < count && playerOne().board.currentPiece < MAXOBJECTS - 1; ++n) {
    int k = playerOne().board.currentPiece;
    ObjInstance& p = playerOne().board.pieces[k];
    markShape(playerOne().board.grid, p, 1, consoleSink);
    if (randomRange(2) == 1) rotateShapeClockwise(playerOne().board, p, consoleSink);
    // Towards a random cell, as far as the board lets it go.
    int x = randomRange(GRID_SIZE) - 1, z = randomRange(GRID_SIZE) - 1;
    for (int step = 0; step < GRID_SIZE; ++step) {
      if (p.gridX < x) moveShapeXPlus(playerOne().board, p, consoleSink);
      if (p.gridX > x) moveShapeXMinus(playerOne().board, p, consoleSink);
      if (p.gridZ < z) moveShapeZPlus(playerOne().board, p, consoleSink);
      if (p.gridZ > z) moveShapeZMinus(playerOne().board, p, consoleSink);
    }
    while (!dropShapeStep(playerOne().board, p, false, consoleSink).landed) {
    }
  }
  markShape(playerOne().board.grid, playerOne().board.pieces[playerOne().board.currentPiece], 1,
            consoleSink);
}

// The weather's clock held still during a strike scene, so every frame shows the same moment.
constexpr int STRIKE_CLOCK_MS = 100000;
constexpr int STRIKE_AGE_MS = 100;
constexpr int STRUCK_PIECE = 40;
int strikeClock() { return STRIKE_CLOCK_MS; }

void applyScene(const Scene& s) {
  gameState.play.strikes[PLAYER_ONE] = s.strike ? 1 : 0;
  gameState.play.struckPiece[PLAYER_ONE] = STRUCK_PIECE;
  gameState.play.strikeMs[PLAYER_ONE] = STRIKE_CLOCK_MS - STRIKE_AGE_MS;
  setWeatherClock(s.strike ? strikeClock : nullptr);
  gameState.match.weather = s.weather;
  gameState.showGuidelines = s.guide;
  gameState.showBoundaries = s.boundaries;
}

// One frame of the main window as the game draws it: the game view and the dispatch's swap.
void drawFrame(Way way) {
  if (way == WAY_LIST) {
    glCallList(sceneList);
  } else {
    drawPlayScreen();
  }
  glutSwapBuffers();
}

// Puts a side's scene and way in place; a list is compiled from the frame the arrays draw.
void prepare(const Side& side) {
  glutSetWindow(gameState.mainWindow);
  applyScene(side.scene);
  setGeometrySubmission(side.way == WAY_FACE_BY_FACE ? SUBMIT_FACE_BY_FACE : SUBMIT_ARRAYS);
  if (side.way == WAY_LIST) {
    if (sceneList == 0) sceneList = glGenLists(1);
    glNewList(sceneList, GL_COMPILE);
    drawPlayScreen();
    glEndList();
  }
}

// Seconds per frame of one side over `count` frames, after a few unmeasured ones.
double timeSide(const Side& side, int count) {
  prepare(side);
  for (int i = 0; i < 3; ++i) drawFrame(side.way);
  glFinish();
  double start = now();
  for (int i = 0; i < count; ++i) drawFrame(side.way);
  glFinish();
  double t = (now() - start) / count;
  glutMainLoopEvent();  // the server's events do not pile up between samples
  return t;
}

double quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  double at = q * (v.size() - 1);
  size_t i = static_cast<size_t>(at);
  return i + 1 < v.size() ? v[i] + (at - i) * (v[i + 1] - v[i]) : v[i];
}

constexpr int ROUNDS = 15;

// Paired rounds, the order of the two sides turned about every round, so that a change in
// the machine's load between rounds hits both sides of a round alike.
void compare(const Comparison& c, double seconds) {
  double probe = timeSide(c.reference, 5);
  int count = static_cast<int>(seconds / (2 * ROUNDS) / probe);
  if (count < 5) count = 5;
  std::vector<double> ratios, ours, theirs;
  for (int r = 0; r < ROUNDS; ++r) {
    double a, b;
    if (r % 2 == 0) {
      a = timeSide(c.ours, count);
      b = timeSide(c.reference, count);
    } else {
      b = timeSide(c.reference, count);
      a = timeSide(c.ours, count);
    }
    ours.push_back(a);
    theirs.push_back(b);
    ratios.push_back(a / b);
  }
  std::printf("%s: %.2f ms, %s: %.2f ms (medians of %d rounds of %d frames)\n", c.ours.name,
              1e3 * quantile(ours, 0.5), c.reference.name, 1e3 * quantile(theirs, 0.5), ROUNDS,
              count);
  std::printf("%s / %s %s: %.3f (spread %.3f to %.3f, quartiles of %d rounds", c.ours.name,
              c.reference.name, c.what, quantile(ratios, 0.5), quantile(ratios, 0.25),
              quantile(ratios, 0.75), ROUNDS);
  if (c.goal > 0) std::printf("; goal %.2f or less", c.goal);
  std::printf(")\n");
}

// CPU seconds of the whole process so far (every thread's utime + stime).
double processSeconds() {
  std::FILE* f = std::fopen("/proc/self/stat", "r");
  if (!f) return 0.0;
  char buf[1024] = {};
  size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  buf[n] = 0;
  const char* p = std::strrchr(buf, ')');  // the name may hold blanks; the fields follow it
  long utime = 0, stime = 0;
  if (p) std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld", &utime, &stime);
  return static_cast<double>(utime + stime) / sysconf(_SC_CLK_TCK);
}

constexpr int FILLED_GAME_PIECES = 32;

// Cores the process keeps busy (its own thread and the rasteriser's) drawing a scene at 60
// frames a second for `seconds`, each frame drawn, presented and finished, then the rest of its
// sixtieth of a second slept: what the game costs while its view moves every frame (wind, ice)
// and the frame timer draws it at the refresh rate.
void pacedCores(const Scene& scene, double seconds, int pieces) {
  constexpr double FRAME = 1.0 / 60.0;
  setScenesKept(true);
  prepare({scene.name, scene, WAY_ARRAYS});
  for (int i = 0; i < 3; ++i) drawFrame(WAY_ARRAYS);
  glFinish();
  const double start = now(), cpu0 = processSeconds();
  double next = start;
  int drawn = 0;
  while (now() - start < seconds) {
    drawFrame(WAY_ARRAYS);
    glFinish();
    ++drawn;
    next += FRAME;
    double wait = next - now();
    if (wait > 0) usleep(static_cast<useconds_t>(wait * 1e6));
  }
  const double elapsed = now() - start, cores = (processSeconds() - cpu0) / elapsed;
  std::printf("%s, %d pieces, drawn at 60 frames a second: %.1f frames a second, %.3f cores\n",
              scene.name, pieces, drawn / elapsed, cores);
  std::printf("FIGURE|cores at 60 frames a second, %s, %d pieces|%.3f|cores|||value<=0.5\n",
              scene.name, pieces, cores);
}

void writeShot(const char* path) {
  int w = gameState.windowWidth, h = gameState.windowHeight;
  glutSetWindow(gameState.mainWindow);
  drawPlayScreen();
  std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  FILE* out = std::fopen(path, "wb");
  if (!out) {
    std::perror(path);
    std::exit(1);
  }
  std::fprintf(out, "P6\n%d %d\n255\n", w, h);
  for (int y = h - 1; y >= 0; --y) std::fwrite(&rgb[static_cast<size_t>(y) * w * 3], 1, w * 3, out);
  std::fclose(out);
}

void mapped() { ++frames; }

constexpr int WARM_UP_FRAMES = 5;

// The frames callgrind counts (--toggle-collect names this function), in the main window:
// the event pump leaves whichever window it served last current.
[[gnu::noinline]] void drawCountedFrames(int n, Way way) {
  for (int i = 0; i < n; ++i) drawFrame(way);
  glFinish();
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  double seconds = 6.0;
  int callgrindFrames = 0, landed = MAXOBJECTS - 1, played = 0;
  const char* shot = nullptr;
  Scene shotScene = {"shot", WEATHER_SUNNY, -1, -1, false};
  Way way = WAY_ARRAYS;
  bool whole = false;
  double camera[4] = {0, 0, -5, -15};  // tilt, turn, height, zoom
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--seconds" && i + 1 < argc)
      seconds = std::atof(argv[++i]);
    else if (a == "--frames" && i + 1 < argc)
      callgrindFrames = std::atoi(argv[++i]);
    else if (a == "--shot" && i + 1 < argc)
      shot = argv[++i];
    else if (a == "--pieces" && i + 1 < argc)
      landed = std::atoi(argv[++i]) - 1;
    else if (a == "--played" && i + 1 < argc)
      played = std::atoi(argv[++i]);
    else if (a == "--camera" && i + 4 < argc) {
      camera[0] = std::atof(argv[++i]);
      camera[1] = std::atof(argv[++i]);
      camera[2] = std::atof(argv[++i]);
      camera[3] = std::atof(argv[++i]);
    } else if (a == "--fog")
      shotScene.weather = WEATHER_FOGGY;
    else if (a == "--guide")
      shotScene.guide = 1;
    else if (a == "--boundaries")
      shotScene.boundaries = 1;
    else if (a == "--wind")
      shotScene.weather = WEATHER_WINDY;
    else if (a == "--ice")
      shotScene.weather = WEATHER_ICY;
    else if (a == "--strike") {
      shotScene.weather = WEATHER_FAIR;
      shotScene.strike = true;
    } else if (a == "--whole")
      whole = true;
    else if (a == "--face-by-face")
      way = WAY_FACE_BY_FACE;
  }

  // Start-up as the program does it, then a game started as the character screen starts one.
  // The fall ticks are not armed: the board stays as it is crafted.
  int glutArgc = 1;
  StartUpOptions options;
  options.framePacing = false;  // the benchmark draws its frames in a loop of its own
  options.scores = false;
  options.fallTimer = false;
  startUp(&glutArgc, argv, options);
  glutDisplayFunc(mapped);
  for (int i = 0; i < 500 && frames == 0; ++i) glutMainLoopEvent();
  gluPerspective(60.0, static_cast<double>(gameState.windowWidth) / gameState.windowHeight, 1.0,
                 80.0);
  startGame();
  glutSetWindow(gameState.mainWindow);
  gameState.weatherOn = -1;  // the clock keeps the weather each scene sets
  pumpFor(0.3);
  if (played > 0) {
    playBoard(played);
  } else {
    craftBoard(landed);
  }
  playerOne().camera.tilt = camera[0];
  playerOne().camera.turn = camera[1];
  playerOne().camera.y = camera[2];
  playerOne().camera.zoom = camera[3];

  if (shot) {
    prepare({"shot", shotScene, way});
    writeShot(shot);
    return 0;
  }
  if (callgrindFrames > 0) {
    setScenesKept(!whole);
    prepare({"counted", shotScene, way});
    // Shader variants are compiled at the first frames of a scene: those are not counted. The
    // first of them keeps the picture of a scene whose weather moves.
    for (int i = 0; i < WARM_UP_FRAMES; ++i) drawFrame(way);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const long shownBefore = keptScenesShown();
    drawCountedFrames(callgrindFrames, way);
    std::printf("drew %d frames of %d x %d in window %d (the main window is %d)\n", callgrindFrames,
                viewport[2], viewport[3], glutGetWindow(), gameState.mainWindow);
    std::printf("%ld of them given back from the kept picture of the scene\n",
                keptScenesShown() - shownBefore);
    return 0;
  }

  // The comparisons are of frames drawn whole.
  setScenesKept(false);
  for (const Comparison& c : COMPARISONS) compare(c, seconds);
  // A game in wind or ice draws every frame; a still one draws only when something changes.
  // First on the crafted board of every piece, then on a board of the size a player fills
  // before the top rows are reached (the pacing benchmark's game holds 30 to 33 pieces).
  for (const Scene& scene : {WIND, ICE}) pacedCores(scene, seconds, landed + 1);
  newGame();
  craftBoard(FILLED_GAME_PIECES - 1);
  for (const Scene& scene : {WIND, ICE}) pacedCores(scene, seconds, FILLED_GAME_PIECES);
  return 0;
}
