// Frames per second of the game view at 800 x 800 with a crafted full board (all 90 pieces in
// view), with the three panels redrawing, against the same frame replayed from a display list
// in the same run. Also draws a fixed number of frames for callgrind, and writes screenshots.
//
//   frame_bench [--seconds S]                 the frame-rate table
//   frame_bench --frames N                    N frames of the plain scene, for callgrind
//   frame_bench --shot FILE.ppm [--fog] [--guide] [--boundaries] [--pieces N]
#include <GL/freeglut.h>
#include <GL/glu.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/catalogue.h"
#include "app/game_flow.h"
#include "app/game_state.h"
#include "app/game_view.h"
#include "app/pieces.h"
#include "app/shell.h"
#include "board/grid.h"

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
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void pumpFor(double seconds) {
  double end = now() + seconds;
  while (now() < end) glutMainLoopEvent();
}

// Landed pieces in a 3 x 3 arrangement per level, ten levels; the last one is the active
// piece. Only the active piece is on the grid, so no end check holds.
void craftBoard(int landed) {
  clearGrid();
  for (int k = 0; k <= landed && k < MAXOBJECTS; ++k) {
    ObjInstance& p = pieces[k];
    int level = k / 9, cell = k % 9;
    int x = 1 + 2 * (cell % 3), z = 1 + 2 * (cell / 3);
    if (k == landed) level = gameState.startLevel - 2;
    translateInstance(p, 4.0f * (x - 3), -4.0f * (gameState.startLevel - level), 4.0f * (z - 3));
    p.gridX = x;
    p.level = level;
    p.gridZ = z;
  }
  gameState.currentPiece = landed;
}

void applyScene(const Scene& s) {
  gameState.weather = s.weather;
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
  pumpFor(0.3);
  frames = 0;
  double start = now();
  pumpFor(seconds);
  return frames / (now() - start);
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

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  double seconds = 3.0;
  int callgrindFrames = 0, landed = MAXOBJECTS - 1;
  const char* shot = nullptr;
  Scene shotScene = {"shot", WEATHER_SUNNY, -1, -1};
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
    else if (a == "--frames" && i + 1 < argc) callgrindFrames = std::atoi(argv[++i]);
    else if (a == "--shot" && i + 1 < argc) shot = argv[++i];
    else if (a == "--pieces" && i + 1 < argc) landed = std::atoi(argv[++i]) - 1;
    else if (a == "--fog") shotScene.weather = WEATHER_FOGGY;
    else if (a == "--guide") shotScene.guide = 1;
    else if (a == "--boundaries") shotScene.boundaries = 1;
  }

  // Start-up as the program does it, then a game started as the character screen starts one.
  setStartValues();
  int glutArgc = 1;
  openMainWindow(&glutArgc, argv);
  glutReshapeFunc(reshapeMain);
  glutDisplayFunc(mapped);
  for (int i = 0; i < 500 && frames == 0; ++i) glutMainLoopEvent();
  setupLighting();
  loadShapeModels();
  loadCharacterModels();
  newGame();
  gluPerspective(60.0, static_cast<double>(gameState.windowWidth) / gameState.windowHeight, 1.0,
                 80.0);
  startGame();
  glutSetWindow(gameState.mainWindow);
  gameState.weatherOn = -1;  // the clock keeps the weather each scene sets
  pumpFor(0.3);
  craftBoard(landed);

  if (shot) {
    applyScene(shotScene);
    drawGameView();
    writeShot(shot);
    return 0;
  }
  if (callgrindFrames > 0) {
    applyScene(scenes[0]);
    for (int i = 0; i < callgrindFrames; ++i) drawGameView();
    std::printf("drew %d frames\n", callgrindFrames);
    return 0;
  }

  std::printf("%-22s %12s %12s %8s\n", "scene", "immediate", "list", "ratio");
  double immediate[SCENES];
  for (int i = 0; i < SCENES; ++i) {
    applyScene(scenes[i]);
    // Interleaved, twice each, so that drift hits both alike.
    double a = measure(false, seconds / 2), b = measure(true, seconds / 2);
    double c = measure(false, seconds / 2), d = measure(true, seconds / 2);
    immediate[i] = (a + c) / 2;
    double list = (b + d) / 2;
    std::printf("%-22s %8.1f fps %8.1f fps %8.3f\n", scenes[i].name, immediate[i], list,
                immediate[i] / list);
  }
  std::printf("cost of fog        %5.1f%%\n", 100.0 * (1 - immediate[1] / immediate[0]));
  std::printf("cost of the guide  %5.1f%%\n", 100.0 * (1 - immediate[2] / immediate[0]));
  std::printf("cost of boundaries %5.1f%%\n", 100.0 * (1 - immediate[3] / immediate[0]));
  return 0;
}
