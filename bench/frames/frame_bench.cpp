// Frames per second of the game view at 800 x 800 with a crafted full board (all 90 pieces in
// view), with the three panels redrawing, against the same frame replayed from a display list
// in the same run. Also draws a fixed number of frames for callgrind, and writes screenshots.
//
//   frame_bench [--seconds S]                 the frame-rate table
//   frame_bench --frames N [scene flags]      N frames of one scene, for callgrind
//   frame_bench --shot FILE.ppm [scene flags] one frame as a picture
// Scene flags: --fog --guide --boundaries --pieces N (pieces on the board, 90 by default),
// --played N (a board of N pieces played by the game's moves instead of the crafted one),
// --camera TILT TURN HEIGHT ZOOM (the camera fields, 0 0 -5 -15 by default).
#include <GL/freeglut.h>
#include <GL/glu.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/game_flow.h"
#include "app/game_state.h"
#include "app/game_view.h"
#include "app/shell.h"
#include "app/startup.h"
#include "board/falling.h"
#include "board/grid.h"
#include "board/moves.h"
#include "render/catalogue_gl.h"

namespace {

struct Scene {
  const char* name;
  Weather weather;
  int guide, boundaries;
};
constexpr Scene scenes[] = {
    {"plain", WEATHER_SUNNY, -1, -1},
    {"fog", WEATHER_FOGGY, -1, -1},
    {"guide", WEATHER_SUNNY, 1, -1},
    {"boundaries", WEATHER_SUNNY, -1, 1},
    {"fog+guide+boundaries", WEATHER_FOGGY, 1, 1},
};
constexpr int SCENES = sizeof(scenes) / sizeof(scenes[0]);

int frames = 0;
GLuint sceneList = 0;

void immediateFrame() {
  dispatchDisplay();
  ++frames;
}

// The frame the game view draws, replayed: its own swap, then the dispatch's swap and request.
void listFrame() {
  glCallList(sceneList);
  glutSwapBuffers();
  glutSwapBuffers();
  glutPostRedisplay();
  ++frames;
}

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

void applyScene(const Scene& s) {
  gameState.match.weather = s.weather;
  gameState.showGuidelines = s.guide;
  gameState.showBoundaries = s.boundaries;
}

double measure(bool fromList, double seconds) {
  glutSetWindow(gameState.mainWindow);
  if (fromList) {
    if (sceneList == 0) sceneList = glGenLists(1);
    glNewList(sceneList, GL_COMPILE);
    drawGameView();
    glEndList();
  }
  glutDisplayFunc(fromList ? listFrame : immediateFrame);
  glutPostRedisplay();
  pumpFor(0.15);
  frames = 0;
  double start = now();
  pumpFor(seconds);
  return frames / (now() - start);
}

constexpr int ROUNDS = 9;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void writeShot(const char* path) {
  int w = gameState.windowWidth, h = gameState.windowHeight;
  glutSetWindow(gameState.mainWindow);
  drawGameView();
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

// The frames callgrind counts (--toggle-collect names this function).
[[gnu::noinline]] void drawCountedFrames(int n) {
  for (int i = 0; i < n; ++i) drawGameView();
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  double seconds = 3.0;
  int callgrindFrames = 0, landed = MAXOBJECTS - 1, played = 0;
  const char* shot = nullptr;
  Scene shotScene = {"shot", WEATHER_SUNNY, -1, -1};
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
  }

  // Start-up as the program does it, then a game started as the character screen starts one.
  // The fall ticks are not armed: the board stays as it is crafted.
  int glutArgc = 1;
  StartUpOptions options;
  options.scores = false;
  options.fallTimer = false;
  startUp(&glutArgc, argv, options);
  // Only the game view's frames and the panels' are measured: the idle turn, which only the
  // character screen needs, would post redraws of its own between them.
  glutIdleFunc(nullptr);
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
    applyScene(shotScene);
    drawGameView();
    writeShot(shot);
    return 0;
  }
  if (callgrindFrames > 0) {
    applyScene(shotScene);
    // Shader variants are compiled at the first frames of a scene: those are not counted.
    for (int i = 0; i < WARM_UP_FRAMES; ++i) drawGameView();
    drawCountedFrames(callgrindFrames);
    std::printf("drew %d frames\n", callgrindFrames);
    return 0;
  }

  // Short rounds, every scene both ways in each round, and the median of each: load from
  // elsewhere on the machine hits all alike and an odd round does not count.
  std::vector<double> direct[SCENES], listed[SCENES];
  for (int r = 0; r < ROUNDS; ++r) {
    for (int i = 0; i < SCENES; ++i) {
      applyScene(scenes[i]);
      direct[i].push_back(measure(false, seconds / ROUNDS));
      listed[i].push_back(measure(true, seconds / ROUNDS));
    }
  }
  std::printf("%-22s %12s %12s %8s\n", "scene", "immediate", "list", "ratio");
  double immediate[SCENES];
  for (int i = 0; i < SCENES; ++i) {
    immediate[i] = median(direct[i]);
    double list = median(listed[i]);
    std::printf("%-22s %8.1f fps %8.1f fps %8.3f\n", scenes[i].name, immediate[i], list,
                immediate[i] / list);
  }
  std::printf("cost of fog        %5.1f%%\n", 100.0 * (1 - immediate[1] / immediate[0]));
  std::printf("cost of the guide  %5.1f%%\n", 100.0 * (1 - immediate[2] / immediate[0]));
  std::printf("cost of boundaries %5.1f%%\n", 100.0 * (1 - immediate[3] / immediate[0]));
  return 0;
}
