// A fixed one-player session through the real handlers under a real window: the front-end
// screens, a run of two games (slides, turns, drops, landings, the camera keys, the "i" dump,
// the pop-up choices, whatever weather the unseeded generator brings, a time-up, the end
// screen, a continue, a tower that reaches the top rows) and a high-score entry. The console
// goes to stdout; screenshots of chosen frames go to OUT_DIR as PPM files. golden_test.sh
// compares both with the recorded session, byte for byte and pixel for pixel.
//
// Every event is followed by a frame of the main window (GLUT draws a posted window after each
// batch of events); golden_driver.h says how the session replays exactly.
//
// Usage: golden_session OUT_DIR
#include <cstdio>

#include "app/game_state.h"
#include "app/timers.h"
#include "tests/golden/golden_driver.h"

namespace {

// One fall tick in this many events of the first game, one clock tick in this many.
constexpr int FALL_EVERY = 3;
constexpr int CLOCK_EVERY = 4;
constexpr int FAST_CLOCK_EVERY = 2;
// A bound on the events of one game, so that a fault cannot make the session run for ever.
constexpr int GAME_EVENT_LIMIT = 20000;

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

void fall() {
  fallTick(fallTickValue(playGameNumber(), PLAYER_ONE));
  frame();
}

void clockTick() {
  ::clockTick(playGameNumber());
  frame();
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
  for (int event = 1; gameState.screen == SCREEN_PLAY; ++event) {
    if (event > GAME_EVENT_LIMIT) {
      sessionFault("a game did not end");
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
    if (!interludes || gameState.screen != SCREEN_PLAY) continue;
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
      menu("Toggle Pause");
      fall();
      clockTick();
      key('m');
      menu("Toggle Pause");
      note("guide and boundaries");
      menu("Guidelines Toggle");
      menu("Visible Boundries Toggle");
      shot("game_guides");
      menu("Guidelines Toggle");
      menu("Visible Boundries Toggle");
      note("key help");
      menu("Display Keys");
      key('w');
      key('w');
      key('e');
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  openSession(argc, argv, "golden_session");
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
  spinCharacter(30);
  shot("character");
  note("first game");
  keys("s");
  fall();
  menu("New Game");  // a new supply, the same round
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
  closeSession();
  return 0;
}
