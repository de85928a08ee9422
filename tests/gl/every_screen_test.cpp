// Every screen of the main window and a game's three panels, in an 800 x 800 window and in full
// screen at 1280 x 1024 (the pop-up menu's choice, through the real reshape): the texts each
// screen really draws are recorded, and each is drawn again alone to find the pixels of its
// ink. No text may reach outside its window, and no two texts may share or touch a pixel of
// ink. A game is also shot in each weather at both sizes (the real game's weather is random,
// so here it is set, with the clock its effects move by): the panels lie inside the main
// window, and a one-pixel resize and back leaves the picture as it was, fog included. The shots
// go to screens/weather/ in the build folder, or to SHOTS_DIR.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/panel_layout.h"
#include "app/panels.h"
#include "app/popup_menu.h"
#include "app/shell.h"
#include "app/weather_view.h"
#include "board/falling.h"
#include "board/moves.h"
#include "game/rules.h"
#include "render/draw.h"
#include "render/draw_text.h"
#include "scores/hiscore.h"
#include "tests/gl/game_support.h"

// Last: the X headers define words (None, Bool, Status) that the others use.
#include <GL/glx.h>

namespace {

constexpr int MENU_FULL_1280 = 9;
constexpr int MENU_WINDOW = 10;
constexpr int WINDOW_SIZE = 800;

// The ink of one text: a mask of the window's pixels, bottom row first.
struct Ink {
  std::string text;
  std::vector<bool> mask;
  int pixels = 0;
};

// Draws the recorded text alone, where the screen drew it, in white on black, and reads back
// which pixels it sets. Screens and panels place their texts under identity matrices.
Ink inkOf(const DrawnItem& d, int width, int height) {
  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_FOG);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  pushWindowMatrices();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(1, 1, 1);
  if (d.smallFont)
    drawSmallText(d.x0, d.y0, d.name.c_str());
  else
    drawText(d.x0, d.y0, d.name.c_str());
  popWindowMatrices();
  glPopAttrib();
  std::vector<unsigned char> rgb = readRegion(0, 0, width, height);
  Ink ink{d.name, std::vector<bool>(static_cast<size_t>(width) * height), 0};
  for (size_t i = 0; i < ink.mask.size(); ++i)
    if (rgb[i * 3] > 100) {
      ink.mask[i] = true;
      ++ink.pixels;
    }
  return ink;
}

template <typename F>
std::vector<DrawnItem> recordTexts(F draw) {
  std::vector<DrawnItem> items, texts;
  drawnItems = &items;
  draw();
  drawnItems = nullptr;
  for (const DrawnItem& d : items)
    if (d.kind == DRAWN_TEXT) texts.push_back(d);
  return texts;
}

bool identity(const float m[16]) {
  for (int i = 0; i < 16; ++i)
    if (m[i] != (i % 5 == 0 ? 1.0f : 0.0f)) return false;
  return true;
}

// Texts whose places at 800 x 800 are the game's fixed layout and whose ink meets there: the
// keys screen's last two lines stand half a line apart, and the "g" of the first reaches the
// "t" below it. Anywhere else they must keep apart like every other pair.
struct FixedMeeting {
  const char *upper, *lower;
};
constexpr FixedMeeting fixedMeetings[] = {{"Right Mouse Button in game", "arena for more options"}};
constexpr int FIXED_LAYOUT_WIDTH = 800;

bool meetingAllowed(const std::string& a, const std::string& b, int width) {
  if (width != FIXED_LAYOUT_WIDTH) return false;
  for (const FixedMeeting& m : fixedMeetings)
    if ((a == m.upper && b == m.lower) || (a == m.lower && b == m.upper)) return true;
  return false;
}

// The checks on the texts of one frame drawn by `draw` in the current window.
template <typename F>
void checkTexts(const std::string& where, F draw, bool someText = true) {
  const int width = glutGet(GLUT_WINDOW_WIDTH), height = glutGet(GLUT_WINDOW_HEIGHT);
  std::vector<DrawnItem> texts = recordTexts(draw);
  // Who inks each pixel: the index of the text, -1 none.
  std::vector<int> owner(static_cast<size_t>(width) * height, -1);
  int drawn = 0;
  for (size_t t = 0; t < texts.size(); ++t) {
    const DrawnItem& d = texts[t];
    std::string what = where + ": \"" + d.name + "\"";
    ASSERT_TRUE(identity(d.modelView)) << what << " is drawn under a moved matrix";
    if (d.name.find_first_not_of(' ') == std::string::npos) continue;
    Ink ink = inkOf(d, width, height);
    // A raster position outside the window draws nothing at all.
    EXPECT_GT(ink.pixels, 0) << what << " is not drawn: it stands outside the window";
    // The glyphs keep their advance: the text's run from its raster position must fit.
    void* font = d.smallFont ? GLUT_BITMAP_TIMES_ROMAN_10 : GLUT_BITMAP_TIMES_ROMAN_24;
    float left = (d.x0 + 1) * width / 2;
    float right =
        left + glutBitmapLength(font, reinterpret_cast<const unsigned char*>(d.name.c_str()));
    EXPECT_GE(left, 0.0f) << what << " starts left of the window";
    EXPECT_LE(right, width) << what << " runs off the window's right edge";
    ++drawn;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        size_t i = static_cast<size_t>(y) * width + x;
        if (!ink.mask[i]) continue;
        if (x == 0 || y == 0 || x == width - 1 || y == height - 1) {
          ADD_FAILURE() << what << " touches the window's edge at (" << x << ", " << y << ")";
          x = width;
          y = height;
          continue;
        }
        // Ink of another text on this pixel or next to it (the eight neighbours).
        int other = owner[i];
        const char* how = "shares a pixel with";
        for (int dy = -1; dy <= 1 && other < 0; ++dy)
          for (int dx = -1; dx <= 1 && other < 0; ++dx) {
            int o = owner[static_cast<size_t>(y + dy) * width + x + dx];
            if (o >= 0) other = o;
            how = "touches";
          }
        if (other >= 0 && !meetingAllowed(d.name, texts[other].name, width)) {
          ADD_FAILURE() << what << " " << how << " \"" << texts[other].name << "\" at (" << x
                        << ", " << y << ")";
          x = width;
          y = height;
        }
      }
    for (size_t i = 0; i < ink.mask.size(); ++i)
      if (ink.mask[i]) owner[i] = static_cast<int>(t);
  }
  if (someText) {
    EXPECT_GT(drawn, 0) << where << ": no text";
  }
}

// The two ways the window is shown: in a window of the start size, and in full screen through
// the pop-up menu, which makes the window as large as the screen.
struct Mode {
  const char* name;
  bool fullScreen;
};
constexpr Mode MODES[] = {{"window", false}, {"full", true}};

void enterMode(const Mode& mode) {
  glutSetWindow(gameState.mainWindow);
  if (mode.fullScreen) {
    menuSelect(MENU_FULL_1280);
    waitForMainWindowSize(glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT));
  } else {
    resizeMainWindow(WINDOW_SIZE, WINDOW_SIZE);
  }
}

void leaveMode(const Mode& mode) {
  glutSetWindow(gameState.mainWindow);
  if (mode.fullScreen) {
    menuSelect(MENU_WINDOW);
    pumpEvents(2);
  }
  gameState.fullScreen = -1;
  resizeMainWindow(WINDOW_SIZE, WINDOW_SIZE);
  glutPositionWindow(0, 50);
  pumpEvents(2);
}

void fillTable() {
  for (int i = 0; i < HISCORE_ENTRIES; ++i) {
    hiScoreTable[i].score = 900 - 90 * i;
    std::strcpy(hiScoreTable[i].initials, i % 2 ? "WWW" : "MQJ");
  }
}

// Each screen of the main window before and after a game, in the state that fills it most
// (the widest numbers a game can reach: 90 pieces of 10 points, eight rounds).
struct ScreenCase {
  const char* name;
  void (*prepare)();
};
const ScreenCase SCREENS[] = {
    {"title", [] { gameState.screen = SCREEN_TITLE; }},
    {"main menu", [] { gameState.screen = SCREEN_MAIN_MENU; }},
    {"keys", [] { gameState.screen = SCREEN_KEYS; }},
    {"instructions", [] { gameState.screen = SCREEN_INSTRUCTIONS; }},
    {"about", [] { gameState.screen = SCREEN_ABOUT; }},
    {"game options",
     [] {
       gameState.screen = SCREEN_SETTINGS;
       gameState.gameTime = 240;
       gameState.difficulty = 5;
     }},
    {"board settings", [] { gameState.screen = SCREEN_BOARD_SETTINGS; }},
    {"player mode", [] { gameState.screen = SCREEN_PLAYERS; }},
    {"character",
     [] {
       gameState.screen = SCREEN_CHARACTER;
       gameState.playerMode = 1;
       gameState.chooser = 0;
     }},
    {"character, a match's second player",
     [] {
       gameState.screen = SCREEN_CHARACTER;
       gameState.playerMode = 2;
       gameState.chooser = 1;
     }},
    {"end screen, target reached", [] { setEndScreen(2, 900, 7200); }},
    {"end screen, target missed", [] { setEndScreen(0, 0, 0); }},
    {"end screen, final battle", [] { setEndScreen(GameState::finalRound, 900, 7200); }},
    {"high-score entry",
     [] {
       gameState.screen = SCREEN_HISCORE_ENTRY;
       gameState.entryPlayer = -1;
       std::strcpy(gameState.typedInitials, "WQW");
     }},
    {"high-score entry, a match's second player",
     [] {
       gameState.screen = SCREEN_HISCORE_ENTRY;
       gameState.entryPlayer = 1;
       std::strcpy(gameState.typedInitials, "WQW");
     }},
    {"match end screen",
     [] {
       gameState.screen = SCREEN_PLAY_END;
       gameState.play.gamesPlayed = 3;
       gameState.play.wins[0] = 2;
       for (Player& p : gameState.players) p.board.score = 900;
       gameState.play.ended[0] = END_NO_ROOM;  // the longest reason
       gameState.play.ended[1] = END_NO_ROOM;
     }},
    {"high-score table",
     [] {
       gameState.screen = SCREEN_HISCORES;
       fillTable();
     }},
};

class EveryScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    std::memcpy(savedTable, hiScoreTable, sizeof savedTable);
    resetForGame();
  }
  void TearDown() override {
    drawnItems = nullptr;
    setWeatherClock(nullptr);
    leaveGame();
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    std::memcpy(hiScoreTable, savedTable, sizeof savedTable);
    gameState.fullScreen = -1;
    resizeMainWindow(WINDOW_SIZE, WINDOW_SIZE);
    resetMainWindow();
  }
  HiScoreEntry savedTable[HISCORE_ENTRIES];
};

TEST_F(EveryScreenTest, NoTextOverlapsAnotherOrLeavesTheWindow) {
  for (const Mode& mode : MODES) {
    enterMode(mode);
    for (const ScreenCase& c : SCREENS) {
      c.prepare();
      glutSetWindow(gameState.mainWindow);
      checkTexts(std::string(mode.name) + ", " + c.name, dispatchDisplay);
    }
    leaveMode(mode);
  }
}

// The weathers as the panel names them and the view draws them; the fair weather after a
// strike is drawn with the strike's flash and bolt.
struct WeatherCase {
  const char* name;
  Weather weather;
  int windPush;
  bool strike;
};
const WeatherCase WEATHERS[] = {
    {"sunny", WEATHER_SUNNY, 0, false}, {"fair", WEATHER_FAIR, 0, false},
    {"foggy", WEATHER_FOGGY, 0, false}, {"windy", WEATHER_WINDY, 2, false},
    {"icy", WEATHER_ICY, 0, false},     {"lightning", WEATHER_LIGHTNING, 0, true},
};

constexpr int SHOT_CLOCK_MS = 61300;
int shotClock() { return SHOT_CLOCK_MS; }

// A paused game with six pieces landed across the board and the seventh on its way down.
void startShotGame() {
  startGameAsCharacterScreen();
  gameState.match.running = -1;
  landSixPiecesAcross(playerOne().board);
  playerOne().board.score = 60;
}

void setWeather(const WeatherCase& w) {
  Match& match = gameState.match;
  if (w.strike && gameState.play.strikes[PLAYER_ONE] == 0)
    playStrike(gameState.play, match, gameState.players);
  match.weather = w.weather;
  gameState.play.strikeMs[PLAYER_ONE] = w.strike ? SHOT_CLOCK_MS - 60 : SHOT_CLOCK_MS - 100000;
  playerOne().windPush = w.windPush;
}

// Draws every window of the game once and presents it.
void drawGameWindows() {
  glutSetWindow(gameState.mainWindow);
  dispatchDisplay();
  glutSwapBuffers();
  const PanelIds& ids = playerOne().panels;
  for (int panel : {ids.score, ids.weather, ids.character}) {
    glutSetWindow(panel);
    displayPanel();
    glutSwapBuffers();
  }
  glFinish();
  glutSetWindow(gameState.mainWindow);
}

// The main window's picture below the panels of either layout.
std::vector<unsigned char> viewPixels() {
  glutSetWindow(gameState.mainWindow);
  dispatchDisplay();
  return readRegion(0, 0, gameState.windowWidth, gameState.windowHeight * 5 / 8);
}

std::string shotsDir() {
  const char* dir = std::getenv("SHOTS_DIR");
  std::string base = dir ? dir : "screens";
  std::string weather = base + "/weather";
  std::string make = "mkdir -p '" + weather + "'";
  EXPECT_EQ(std::system(make.c_str()), 0);
  return weather;
}

TEST_F(EveryScreenTest, AGameInEachWeatherAtBothSizes) {
  setWeatherClock(shotClock);
  const std::string dir = shotsDir();
  for (const Mode& mode : MODES) {
    enterMode(mode);
    startShotGame();
    const int width = gameState.windowWidth, height = gameState.windowHeight;
    for (const WeatherCase& w : WEATHERS) {
      std::string where = std::string(mode.name) + ", " + w.name;
      setWeather(w);
      // The panels inside the main window, as the window manager sees them.
      const PanelIds& ids = playerOne().panels;
      for (int panel : {ids.score, ids.weather, ids.character}) {
        WindowBox b = windowBox(panel);
        EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.width <= width && b.y + b.height <= height)
            << where << ": a panel " << b << " outside the " << width << "x" << height << " window";
      }
      // The character panel shows the figure alone.
      glutSetWindow(ids.score);
      checkTexts(where + ", score panel", displayPanel);
      glutSetWindow(ids.weather);
      checkTexts(where + ", weather panel", displayPanel);
      glutSetWindow(ids.character);
      checkTexts(where + ", character panel", displayPanel, false);

      std::vector<unsigned char> before = viewPixels();
      resizeMainWindow(width - 1, height);
      resizeMainWindow(width, height);
      std::vector<unsigned char> after = viewPixels();
      ASSERT_EQ(before.size(), after.size());
      int differing = 0;
      for (size_t i = 0; i < before.size(); ++i) differing += before[i] != after[i];
      EXPECT_EQ(differing, 0) << where << ": bytes that differ after a one-pixel resize and back";

      // The shot: the window as the X server shows it, panels and all.
      drawGameWindows();
      char id[32];
      std::snprintf(id, sizeof id, "0x%lx", static_cast<unsigned long>(glXGetCurrentDrawable()));
      std::string file = dir + "/" + mode.name + "_" + w.name + ".png";
      std::string grab = std::string("import -window ") + id + " '" + file + "'";
      EXPECT_EQ(std::system(grab.c_str()), 0) << where;
    }
    leaveGame();
    pumpEvents(2);
    leaveMode(mode);
  }
}

}  // namespace
