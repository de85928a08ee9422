// The rules' steps end a game, not the frames: the same scripted keys and ticks, handed to the
// program's own key and timer handlers, end the one-player game and the match at the same
// event, with the same console lines, reasons and scores, whether no frame, one frame or
// several frames are drawn between the events.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/game_state.h"
#include "app/match_screens.h"
#include "app/panel_layout.h"
#include "app/play_clock.h"
#include "app/run_screens.h"
#include "app/shell.h"
#include "app/timers.h"
#include "app/weather_view.h"
#include "tests/gl/game_support.h"
#include "tests/gl/gl_support.h"
#include "tests/support/capture.h"

namespace {

constexpr int GAME_SECONDS = 60;
constexpr int EVENT_LIMIT = 5000;
constexpr std::uint64_t MATCH_SEED = 21;

// The clocks the weather and the held keys go by stand still: only the script moves the game.
int stillClock() { return 0; }

// How frames come between the events: `frames` frames after every `every`-th event.
struct Rate {
  const char* name;
  int frames, every;
};
constexpr Rate RATES[] = {{"no frames", 0, 1},
                          {"a frame after each event", 1, 1},
                          {"three frames after each event", 3, 1},
                          {"a frame after every fifth event", 1, 5}};

struct Outcome {
  std::string console;
  int events = 0;  // the events until the game was over
  ScreenState screen = SCREEN_PLAY;
  int scores[MAX_BOARDS] = {};
  EndReason ended[MAX_BOARDS] = {};
  int totalScore = 0;
};

void frames(int count) {
  for (int i = 0; i < count; ++i) {
    glutSetWindow(gameState.mainWindow);
    drawCurrentScreen();
  }
}

void key(unsigned char k) {
  glutSetWindow(gameState.mainWindow);
  dispatchKeys(k, 0, 0);
  dispatchKeyUp(k, 0, 0);
}

void specialKey(int k) {
  glutSetWindow(gameState.mainWindow);
  dispatchSpecialKeys(k, 0, 0);
  dispatchSpecialKeyUp(k, 0, 0);
}

// The one-player script: drops with a slide or a turn now and then, a fall tick every third
// event and the clock every `clockEvery`-th.
void onePlayerEvent(int i, int clockEvery) {
  static const char keys[] = "mmm,mmmm.mmgmmmfmmm";
  if (i % clockEvery == clockEvery - 1) {
    clockTick(playGameNumber());
  } else if (i % 3 == 2) {
    fallTickStep(PLAYER_ONE);
  } else {
    key(static_cast<unsigned char>(keys[i % (sizeof keys - 1)]));
  }
}

// The match's script: each player drops (player one with space, player two with End) and
// slides now and then (a and Left), each board falls on its own tick, the clock every
// `clockEvery`-th event.
void matchEvent(int i, int clockEvery) {
  if (i % clockEvery == clockEvery - 1) {
    clockTick(playGameNumber());
    return;
  }
  switch (i % 7) {
    case 0:
    case 3:
      key(' ');
      break;
    case 1:
    case 4:
      specialKey(GLUT_KEY_END);
      break;
    case 2:
      fallTick(fallTickValue(playGameNumber(), (i / 7) % VERSUS_PLAYERS));
      break;
    case 5:
      key(i % 2 ? 'a' : 'd');
      break;
    default:
      specialKey(i % 3 ? GLUT_KEY_LEFT : GLUT_KEY_RIGHT);
      break;
  }
}

Outcome playScript(bool match, int clockEvery, const Rate& rate) {
  resetForGame();
  setPlayClock(stillClock);
  setWeatherClock(stillClock);
  gameState.gameTime = GAME_SECONDS;
  std::srand(1);
  if (match) {
    gameState.screen = SCREEN_PLAYERS;
    key('2');
    setNextMatchSeed(MATCH_SEED);
    key('s');
    key('s');
  } else {
    glutSetWindow(gameState.mainWindow);
    characterKeys('s', 0, 0);
  }
  const ScreenState playing = match ? SCREEN_PLAY : SCREEN_PLAY;
  EXPECT_EQ(gameState.screen, playing);
  Outcome out;
  beginCapture();
  for (; gameState.screen == playing && out.events < EVENT_LIMIT; ++out.events) {
    if (match) {
      matchEvent(out.events, clockEvery);
    } else {
      onePlayerEvent(out.events, clockEvery);
    }
    if (out.events % rate.every == 0) frames(rate.frames);
  }
  out.console = endCapture();
  out.screen = gameState.screen;
  for (int who = 0; who < MAX_BOARDS; ++who) {
    out.scores[who] = gameState.players[who].board.score;
    out.ended[who] = gameState.play.ended[who];
  }
  out.totalScore = gameState.totalScore;
  if (match) {
    leaveMatch();
  } else {
    retirePanels();
  }
  pumpEvents(2);
  setPlayClock(nullptr);
  setWeatherClock(nullptr);
  return out;
}

void expectSameAtEveryRate(bool match, int clockEvery, EndReason expected) {
  const Outcome first = playScript(match, clockEvery, RATES[0]);
  EXPECT_EQ(first.screen, match ? SCREEN_PLAY_END : SCREEN_PLAY_END) << "the script ended the game";
  EXPECT_EQ(first.ended[match ? 1 : 0], expected);
  for (const Rate& rate : RATES) {
    SCOPED_TRACE(rate.name);
    const Outcome seen = playScript(match, clockEvery, rate);
    EXPECT_EQ(seen.events, first.events);
    EXPECT_EQ(seen.console, first.console);
    EXPECT_EQ(seen.screen, first.screen);
    EXPECT_EQ(seen.totalScore, first.totalScore);
    for (int who = 0; who < (match ? VERSUS_PLAYERS : 1); ++who) {
      EXPECT_EQ(seen.scores[who], first.scores[who]) << "board " << who;
      EXPECT_EQ(seen.ended[who], first.ended[who]) << "board " << who;
    }
  }
}

TEST(EndsByStepsTest, TheOnePlayerGameEndsAtTheSameStepAtEveryFrameRate) {
  // Time up is far away: the tower reaches the top rows.
  expectSameAtEveryRate(false, 97, END_TOP_ROWS);
  // The clock every other event: time up comes first.
  expectSameAtEveryRate(false, 2, END_TIME_UP);
}

TEST(EndsByStepsTest, TheMatchEndsAtTheSameStepAtEveryFrameRate) {
  expectSameAtEveryRate(true, 97, END_TOP_ROWS);
  expectSameAtEveryRate(true, 2, END_TIME_UP);
}

}  // namespace
