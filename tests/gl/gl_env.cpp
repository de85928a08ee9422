// The GL tests' main: opens the real main window once per process, as start-up does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/one_player_run.h"
#include "app/shell.h"
#include "app/startup.h"
#include "render/catalogue_gl.h"
#include "tests/gl/gl_support.h"

namespace {

int savedArgc;
char** savedArgv;
int firstFrames = 0;
void countFirstFrame() { ++firstFrames; }

class MainWindowEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    // Start-up as the program does it (data.dir in the working directory: the title and
    // character screens draw figures), without the table, which the tests set up themselves,
    // and without the fall timer, whose ticks the tests call.
    StartUpOptions options;
    options.scores = false;
    options.fallTimer = false;
    options.framePacing = false;  // the tests ask for the frames they look at
    // The settings a test changes are saved in a folder of the tests' own, not the build's.
    char pattern[] = "/tmp/stonerise-gl-settings-XXXXXX";
    if (mkdtemp(pattern)) settingsFolder = pattern;
    settingsPath = settingsFolder + "/settings.ini";
    options.settingsFile = settingsFolder.empty() ? nullptr : settingsPath.c_str();
    startUp(&savedArgc, savedArgv, options);
    // The loads leave the last texture bound and its row length in force; tests that upload
    // textures of their own start from GL's defaults.
    glBindTexture(GL_TEXTURE_2D, 0);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // GLUT draws only mapped windows: wait for the first expose before any test runs.
    glutDisplayFunc(countFirstFrame);
    for (int i = 0; i < 250 && firstFrames == 0; ++i) pumpEvents(1);
    glutDisplayFunc(dispatchDisplay);
  }
  void TearDown() override {
    if (settingsFolder.empty()) return;
    std::remove(settingsPath.c_str());
    std::remove((settingsPath + ".new").c_str());
    rmdir(settingsFolder.c_str());
  }
  std::string settingsFolder, settingsPath;
};

}  // namespace

void resetMainWindow() {
  int window = gameState.mainWindow;
  resetGameState();
  usePlaySession(ONE_PLAYER_RUN);
  gameState.mainWindow = window;
  glutSetWindow(gameState.mainWindow);
  reshapeMain(gameState.windowWidth, gameState.windowHeight);
  glReadBuffer(GL_BACK);
  while (glGetError() != GL_NO_ERROR) {
  }
}

std::array<int, 3> readPixel(int x, int y) {
  unsigned char p[4] = {0, 0, 0, 0};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, p);
  return {p[0], p[1], p[2]};
}

int countPixels(int x0, int y0, int x1, int y1, std::array<int, 3> rgb, int tolerance) {
  int w = x1 - x0, h = y1 - y0;
  std::vector<unsigned char> buf(static_cast<size_t>(w) * h * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(x0, y0, w, h, GL_RGB, GL_UNSIGNED_BYTE, buf.data());
  int count = 0;
  for (size_t i = 0; i < buf.size(); i += 3) {
    if (std::abs(buf[i] - rgb[0]) <= tolerance && std::abs(buf[i + 1] - rgb[1]) <= tolerance &&
        std::abs(buf[i + 2] - rgb[2]) <= tolerance)
      ++count;
  }
  return count;
}

void pumpEvents(int rounds) {
  for (int i = 0; i < rounds; ++i) {
    glutMainLoopEvent();
    usleep(20000);
  }
}

void waitForMainWindowSize(int width, int height) {
  constexpr int MAX_ROUNDS = 250;
  for (int i = 0;
       i < MAX_ROUNDS && (gameState.windowWidth != width || gameState.windowHeight != height); ++i)
    pumpEvents(1);
  glutSetWindow(gameState.mainWindow);
  ASSERT_EQ(gameState.windowWidth, width);
  ASSERT_EQ(gameState.windowHeight, height);
}

void resizeMainWindow(int width, int height) {
  glutSetWindow(gameState.mainWindow);
  glutReshapeWindow(width, height);
  waitForMainWindowSize(width, height);
}

std::array<float, 16> currentMatrix(GLenum which) {
  std::array<float, 16> m{};
  glGetFloatv(which, m.data());
  return m;
}

bool isIdentity(const std::array<float, 16>& m, float tolerance) {
  for (int i = 0; i < 16; ++i) {
    float want = (i % 5 == 0) ? 1.0f : 0.0f;
    if (std::fabs(m[i] - want) > tolerance) return false;
  }
  return true;
}

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Death tests re-run this binary; each child opens its own window.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  savedArgc = argc;
  savedArgv = argv;
  testing::AddGlobalTestEnvironment(new MainWindowEnvironment);
  return RUN_ALL_TESTS();
}
