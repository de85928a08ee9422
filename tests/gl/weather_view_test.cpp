// The weather drawn over the board's view: each effect where it belongs and only while its
// weather holds, by a clock the test sets, and GL left as it was. With SCREENSHOT_DIR set the
// frames of a game in each weather are also written there as PNG files.
#include "app/weather_view.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/board_view.h"
#include "board/falling.h"
#include "board/moves.h"
#include "game/rules.h"
#include "tests/gl/game_support.h"

namespace {

using Pixels = std::vector<unsigned char>;

// A screen rectangle of the main window, in pixels from the bottom left.
struct Box {
  int x0, y0, x1, y1;
};
// At 800 x 800 with the camera at rest: the tiles, and a stretch of the back wall above the
// tower; the struck piece's place is found from the board.
constexpr Box TILES = {250, 100, 550, 200};
constexpr Box WALL = {20, 400, 200, 490};
constexpr Box WHOLE = {0, 0, 800, 500};
constexpr int ANY = -2;

// Pixels of `a` and `b` inside the box that differ by more than a rounding.
int differing(const Pixels& a, const Pixels& b, Box box) {
  int width = gameState.windowWidth, n = 0;
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      size_t i = (static_cast<size_t>(y) * width + x) * 3;
      for (int c = 0; c < 3; ++c) {
        if (std::abs(a[i + c] - b[i + c]) > 6) {
          ++n;
          break;
        }
      }
    }
  }
  return n;
}

class WeatherViewTest : public testing::Test {
 protected:
  void SetUp() override {
    resetForGame();
    startGameAsCharacterScreen();
    // Paused and dealt afresh: fall ticks that earlier tests left armed may have moved the
    // board while the panels were mapped, and none may move it under the test.
    gameState.match.running = -1;
    srand(1);
    newBoardGame(gameState.match, playerOne(), gameState.gameTime, gameState.difficulty);
    startPlay(gameState.play, ONE_PLAYER_RULES, 1, -1, nullptr);
    Board& board = playerOne().board;
    landSixPiecesAcross(board);
    ASSERT_EQ(board.currentPiece, 6);
    // A fresh window's first frames are not yet its settled picture; the game draws them anyway.
    plain(WEATHER_SUNNY);
    plain(WEATHER_SUNNY);
  }
  void TearDown() override {
    leaveGame();
    resetMainWindow();
  }

  // A frame of the game view with the fog of `weather` and the weather look given.
  Pixels frame(Weather weather, const WeatherLook& look) {
    glutSetWindow(gameState.mainWindow);
    beginBoardFrame(weather);
    markActivePiece(playerOne());
    drawBoardView(playerOne().board, playerOne().camera, {false, false, look, ALL_LEVELS_SHOWN});
    return readBelowPanels();
  }
  Pixels plain(Weather weather) { return frame(weather, WeatherLook{}); }
};

WeatherLook lookOf(Weather weather, int nowMs = 1000, int sinceStrikeMs = -1, int struck = -1,
                   int windPush = 0) {
  WeatherLook look;
  look.weather = weather;
  look.nowMs = nowMs;
  look.sinceStrikeMs = sinceStrikeMs;
  look.struckPiece = struck;
  look.windPush = windPush;
  return look;
}

TEST_F(WeatherViewTest, EachWeatherShowsWhereItBelongsAndClearWeatherShowsNothing) {
  struct Case {
    const char* name;
    Weather weather;
    int minTiles, minWall;  // at least this many pixels changed; -1: none at all; ANY: either
  };
  const Case cases[] = {
      {"sunny", WEATHER_SUNNY, -1, -1},
      {"foggy", WEATHER_FOGGY, -1, -1},
      {"fair", WEATHER_FAIR, -1, -1},
      {"icy: frost on the tiles", WEATHER_ICY, 10000, -1},
      {"windy: dust in the air", WEATHER_WINDY, ANY, 100},
      {"lightning, no strike", WEATHER_LIGHTNING, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pixels base = plain(c.weather), seen = frame(c.weather, lookOf(c.weather));
    if (c.minTiles < 0 && c.minWall < 0) {
      EXPECT_EQ(differing(base, seen, WHOLE), 0);
      continue;
    }
    if (c.minTiles == ANY) {
    } else if (c.minTiles < 0) {
      EXPECT_EQ(differing(base, seen, TILES), 0);
    } else {
      EXPECT_GE(differing(base, seen, TILES), c.minTiles);
    }
    if (c.minWall < 0)
      EXPECT_EQ(differing(base, seen, WALL), 0);
    else
      EXPECT_GE(differing(base, seen, WALL), c.minWall);
  }
}

TEST_F(WeatherViewTest, EffectsMoveWithTheClockAndTheSameMomentDrawsTheSamePicture) {
  for (Weather w : {WEATHER_ICY, WEATHER_WINDY}) {
    SCOPED_TRACE(w);
    Pixels at1 = frame(w, lookOf(w, 1000)), again = frame(w, lookOf(w, 1000));
    Pixels later = frame(w, lookOf(w, 1700));
    EXPECT_EQ(differing(at1, again, WHOLE), 0) << "the picture depends on more than the clock";
    EXPECT_GT(differing(at1, later, WHOLE), 50) << "nothing moved in 0.7 s";
  }
  // The wind blows its dust the way it last pushed: the two directions draw differently.
  Pixels east = frame(WEATHER_WINDY, lookOf(WEATHER_WINDY, 1000, -1, -1, 2));
  Pixels north = frame(WEATHER_WINDY, lookOf(WEATHER_WINDY, 1000, -1, -1, 4));
  EXPECT_GT(differing(east, north, WHOLE), 100);
}

int testClockMs = 0;
int testClock() { return testClockMs; }

// The clock the weather moves by stands still from the pause to the resume, so that a paused
// game's dust, glints and strike hold where they were; resumed, it goes on from there.
TEST_F(WeatherViewTest, TheWeathersClockStandsStillWhileTheGameIsPaused) {
  setWeatherClock(testClock);
  gameState.match.running = 1;
  testClockMs = 1000;
  EXPECT_EQ(weatherClockMs(), 1000);
  gameState.match.running = -1;
  testClockMs = 1200;
  EXPECT_EQ(weatherClockMs(), 1200) << "the first reading after the pause";
  testClockMs = 9000;
  EXPECT_EQ(weatherClockMs(), 1200) << "paused";
  gameState.match.running = 1;
  testClockMs = 9500;
  EXPECT_EQ(weatherClockMs(), 1200) << "resumed";
  testClockMs = 9600;
  EXPECT_EQ(weatherClockMs(), 1300) << "running again";
  gameState.match.running = -1;
  testClockMs = 9700;
  EXPECT_EQ(weatherClockMs(), 1400);
  gameState.match.running = 1;
  testClockMs = 20000;
  EXPECT_EQ(weatherClockMs(), 1400) << "the second pause left out too";
  setWeatherClock(nullptr);
}

// A real strike by the rules knocks out the top piece; the frames after it show the sky's flash
// for a quarter of a second, the bolt and the glow on the piece's place a little longer, and then
// nothing, whatever the weather drawn after it.
TEST_F(WeatherViewTest, AStrikeFlashesTheSkyAndHitsThePieceItKnockedOut) {
  Board& board = playerOne().board;
  Match& match = gameState.match;
  Play& play = gameState.play;
  int target = board.topPiece;
  playStrike(play, match, gameState.players);
  ASSERT_EQ(board.pieces[target].active, -1);
  ASSERT_EQ(play.struckPiece[PLAYER_ONE], target);
  play.strikeMs[PLAYER_ONE] = 5000;
  Weather after = match.weather;
  Pixels base = plain(after);
  // The struck piece's place on the screen: where the sunny frame changes when the glow shows.
  struct Moment {
    int sinceMs;
    bool flash, strike;
  };
  const Moment moments[] = {{0, true, true},
                            {100, true, true},
                            {FLASH_MS + 20, false, true},
                            {STRIKE_MS - 30, false, true},
                            {STRIKE_MS, false, false},
                            {5000, false, false}};
  for (const Moment& m : moments) {
    SCOPED_TRACE("ms since the strike " + std::to_string(m.sinceMs));
    WeatherLook look =
        weatherLookOf(match, play, playerOne(), PLAYER_ONE, play.strikeMs[PLAYER_ONE] + m.sinceMs);
    look.weather = WEATHER_FAIR;  // the weather drawn after the strike adds nothing of its own
    ASSERT_EQ(look.sinceStrikeMs, m.sinceMs);
    Pixels seen = frame(after, look);
    int wall = differing(base, seen, WALL), all = differing(base, seen, WHOLE);
    if (m.flash) {
      EXPECT_EQ(wall, (WALL.x1 - WALL.x0) * (WALL.y1 - WALL.y0)) << "the whole sky flashes";
    } else {
      EXPECT_EQ(wall, 0);
    }
    if (m.strike) {
      EXPECT_GT(all, 500);
    } else {
      EXPECT_EQ(all, 0);
    }
  }
  // No strike yet this game: nothing, however the clock stands.
  Play fresh;
  EXPECT_LT(weatherLookOf(match, fresh, playerOne(), PLAYER_ONE, 100).sinceStrikeMs, 0);
}

TEST_F(WeatherViewTest, GlStateAndMatricesAreAsBeforeTheWeather) {
  int struck = 3;
  const WeatherLook looks[] = {lookOf(WEATHER_ICY), lookOf(WEATHER_WINDY, 1000, -1, -1, 3),
                               lookOf(WEATHER_FAIR, 1000, 50, struck), lookOf(WEATHER_SUNNY)};
  const GLenum caps[] = {GL_LIGHTING,   GL_TEXTURE_2D, GL_BLEND,          GL_FOG,
                         GL_DEPTH_TEST, GL_CULL_FACE,  GL_COLOR_MATERIAL, GL_LINE_SMOOTH};
  struct GlState {
    std::vector<GLboolean> caps;
    GLboolean depthMask;
    GLint blendSrc, blendDst, matrixMode, polygonMode[2];
    GLfloat lineWidth, colour[4];
    std::array<float, 16> modelView, projection;
  };
  auto capture = [&] {
    GlState s;
    for (GLenum cap : caps) s.caps.push_back(glIsEnabled(cap));
    glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depthMask);
    glGetIntegerv(GL_BLEND_SRC, &s.blendSrc);
    glGetIntegerv(GL_BLEND_DST, &s.blendDst);
    glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
    glGetIntegerv(GL_POLYGON_MODE, s.polygonMode);
    glGetFloatv(GL_LINE_WIDTH, &s.lineWidth);
    glGetFloatv(GL_CURRENT_COLOR, s.colour);
    s.modelView = currentMatrix(GL_MODELVIEW_MATRIX);
    s.projection = currentMatrix(GL_PROJECTION_MATRIX);
    return s;
  };
  glutSetWindow(gameState.mainWindow);
  for (const WeatherLook& look : looks) {
    SCOPED_TRACE(look.weather);
    glColor4f(0.2f, 0.4f, 0.6f, 0.8f);
    GlState before = capture();
    drawWeatherView(playerOne().board, look);
    GlState after = capture();
    EXPECT_EQ(after.caps, before.caps);
    EXPECT_EQ(after.depthMask, before.depthMask);
    EXPECT_EQ(after.blendSrc, before.blendSrc);
    EXPECT_EQ(after.blendDst, before.blendDst);
    EXPECT_EQ(after.matrixMode, before.matrixMode);
    EXPECT_EQ(after.polygonMode[0], before.polygonMode[0]);
    EXPECT_EQ(after.lineWidth, before.lineWidth);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(after.colour[i], before.colour[i]);
    EXPECT_EQ(after.modelView, before.modelView);
    EXPECT_EQ(after.projection, before.projection);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}

// Not a check: the pictures for the README, when asked for.
TEST_F(WeatherViewTest, ScreenshotsOfEachWeatherWhenAskedFor) {
  const char* dir = std::getenv("SCREENSHOT_DIR");
  if (!dir) GTEST_SKIP() << "SCREENSHOT_DIR not set";
  Board& board = playerOne().board;
  int target = board.topPiece;
  playStrike(gameState.play, gameState.match, gameState.players);
  ASSERT_EQ(board.pieces[target].active, -1);
  struct Shot {
    const char* name;
    Weather weather;
    WeatherLook look;
  };
  const Shot shots[] = {
      {"weather_sunny", WEATHER_SUNNY, lookOf(WEATHER_SUNNY)},
      {"weather_foggy", WEATHER_FOGGY, lookOf(WEATHER_FOGGY)},
      {"weather_icy", WEATHER_ICY, lookOf(WEATHER_ICY, 1300)},
      {"weather_windy", WEATHER_WINDY, lookOf(WEATHER_WINDY, 1300, -1, -1, 2)},
      {"weather_lightning", WEATHER_FAIR, lookOf(WEATHER_FAIR, 1300, 60, target)},
  };
  for (const Shot& s : shots) {
    Pixels p = frame(s.weather, s.look);
    int w = gameState.windowWidth, h = gameState.windowHeight * 5 / 8;
    std::string ppm = std::string(dir) + "/" + s.name + ".ppm";
    FILE* out = std::fopen(ppm.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fprintf(out, "P6\n%d %d\n255\n", w, h);
    for (int y = h - 1; y >= 0; --y) std::fwrite(&p[static_cast<size_t>(y) * w * 3], 1, w * 3, out);
    std::fclose(out);
    std::string png = std::string(dir) + "/" + s.name + ".png";
    std::string convert =
        "convert '" + ppm + "' -resize 400x -colors 192 'PNG8:" + png + "' && rm '" + ppm + "'";
    EXPECT_EQ(std::system(convert.c_str()), 0);
  }
}

}  // namespace
