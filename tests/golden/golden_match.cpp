// A fixed match of two players through the real handlers under a real window, each game from
// a seed of its own: both character choices, a best of three that goes to its third game
// (player one plays each piece well in the first and the third and sends attacks; in the second
// player one holds the drop key and player two wins), player two's special keys with held
// slides and a held drop, the "i" dump, the pop-up pause, full screen and back, a restarted
// game, each end screen and both players' high-score entries. The console goes to stdout;
// screenshots of chosen frames go to OUT_DIR as PPM files (golden_test.sh compares both).
//
// Usage: golden_match OUT_DIR
#include <GL/freeglut.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/game_state.h"
#include "app/match_screens.h"
#include "tests/golden/golden_driver.h"

namespace {

// A bound on the steps of one game (a step is one frame), so that a fault cannot make the
// session run for ever.
constexpr int GAME_STEP_LIMIT = 20000;
// Player two taps a key every this many steps, and holds a slide for this many.
constexpr int TAP_EVERY = 3;
constexpr int HOLD_STEPS = 8;

// The seed of each game the session starts, in order (the third game is restarted once): deals
// on which player one's hand completes levels, so that the match shows an attack (the session
// stops if it no longer does; other seeds are then to be found).
constexpr std::uint64_t SEEDS[] = {0x5eed0031, 0x5eed0032, 0x5eed0033, 0x5eed0034};

// Player two's keys as the script writes them: l r u d slide, [ ] turn, capitals held.
struct TwoKey {
  char name;
  int glut;
};
constexpr TwoKey twoKeys[] = {
    {'l', GLUT_KEY_LEFT},    {'r', GLUT_KEY_RIGHT},     {'u', GLUT_KEY_UP},   {'d', GLUT_KEY_DOWN},
    {'[', GLUT_KEY_PAGE_UP}, {']', GLUT_KEY_PAGE_DOWN}, {'L', GLUT_KEY_LEFT}, {'R', GLUT_KEY_RIGHT},
    {'U', GLUT_KEY_UP},      {'D', GLUT_KEY_DOWN},
};

int glutKeyOf(char name) {
  for (const TwoKey& k : twoKeys)
    if (k.name == name) return k.glut;
  sessionFault("player two's pattern has a key of no name");
}

// The keys player two tries on each piece, in turn, before holding the drop key until the
// piece lands.
constexpr const char* twoPatterns[] = {
    "ll[", "rrr", "uu]",   "dd",    "l]r",  "[[ll", "Rd", "uuuu", "",
    "]",   "Lu",  "ddddd", "rrrrr", "uu[[", "D",    "lr", "U]",   "rdl",
};
constexpr int TWO_PATTERNS = sizeof(twoPatterns) / sizeof(twoPatterns[0]);

// Player one's steady hand packs the levels tight, at the cost of height: low landings, no holes,
// no cells left that no shape can fill.
constexpr PlanWeights PACKING_WEIGHTS = {{1.0, -10.0, -10.0, -3.0, -1.0, -7.0}};

// What player one does in a game.
enum OneStyle { ONE_STEADY, ONE_HOLDS_DROP };

struct Game {
  const char* name;
  OneStyle one;
  int winner;  // the game shows what it is meant to only when this player wins it
};
constexpr Game GAMES[] = {
    {"first", ONE_STEADY, 0},
    {"second", ONE_HOLDS_DROP, 1},
    {"third", ONE_STEADY, 0},
};

int nextSeed = 0;
// The attacks sent in the games so far.
int attacks = 0;
void seedNextGame() { setNextMatchSeed(SEEDS[nextSeed++]); }

// Player two's hands: the pattern of the piece in play, the slide held and till when, and the
// drop key held.
struct TwoHands {
  int piece = -1;
  const char* pending = "";
  int held = 0;  // the GLUT key of a held slide, 0 for none
  int heldUntil = 0;
  bool dropHeld = false;
};

void releaseTwo(TwoHands& two) {
  if (two.held) specialKeyUp(two.held);
  if (two.dropHeld) specialKeyUp(GLUT_KEY_END);
  two.held = 0;
  two.dropHeld = false;
}

void playTwo(TwoHands& two, int step) {
  const Board& board = gameState.players[1].board;
  if (board.currentPiece != two.piece) {
    releaseTwo(two);
    two.piece = board.currentPiece;
    two.pending = twoPatterns[two.piece % TWO_PATTERNS];
  }
  if (two.held && step >= two.heldUntil) {
    specialKeyUp(two.held);
    two.held = 0;
  }
  if (two.held || two.dropHeld || step % TAP_EVERY != 0) return;
  if (!*two.pending) {
    specialKey(GLUT_KEY_END);
    two.dropHeld = true;
    return;
  }
  char name = *two.pending++;
  int glut = glutKeyOf(name);
  specialKey(glut);
  if (name >= 'A' && name <= 'Z') {
    two.held = glut;
    two.heldUntil = step + HOLD_STEPS;
  } else {
    specialKeyUp(glut);
  }
}

void playOne(OneStyle style, SteadyHand& hand, bool& dropHeld) {
  if (style == ONE_HOLDS_DROP) {
    if (!dropHeld && gameState.match.running == 1) {
      press(' ');
      dropHeld = true;
    }
    return;
  }
  Command command = handCommand(hand, 0);
  if (command == CMD_NONE) return;
  unsigned char k = playerOneKeyFor(command);
  press(k);
  keyUp(k);
  handDone(hand, 0);
}

// The first game's moments: a shot, the dump, the pause with full screen and back.
void firstGameInterlude(int step, TwoHands& two) {
  if (step == 100) shot("match");
  if (step != 130) return;
  note("the dump");
  key('i');
  note("pause, full screen and back");
  releaseTwo(two);
  menu("Toggle Pause");
  pausedResize("Full Screen 1280*1024", SCREEN_WIDTH, SCREEN_HEIGHT);
  shot("match_full");
  pausedResize("Window View", WINDOW_SIZE, WINDOW_SIZE);
  shot("match_paused");
  menu("Toggle Pause");
}

void playGame(const Game& game) {
  SteadyHand hand;
  startHand(hand, CPU_EXPERT, &PACKING_WEIGHTS);
  TwoHands two;
  bool oneDropHeld = false;
  for (int step = 1; gameState.screen == SCREEN_PLAY; ++step) {
    if (step > GAME_STEP_LIMIT) sessionFault("a match game did not end");
    matchTimers(false);
    playOne(game.one, hand, oneDropHeld);
    playTwo(two, step);
    noteMatchBoards();
    frame();
    if (gameState.screen != SCREEN_PLAY) break;
    if (&game == &GAMES[0]) firstGameInterlude(step, two);
    if (&game == &GAMES[2] && step == 60) {
      note("a new game in place");
      releaseTwo(two);
      seedNextGame();
      menu("New Game");
      startHand(hand, CPU_EXPERT, &PACKING_WEIGHTS);
      two = TwoHands{};
    }
  }
  if (oneDropHeld) keyUp(' ');
  releaseTwo(two);
  matchGameOver();
  attacks += gameState.play.attacksReceived[0] + gameState.play.attacksReceived[1];
  const Board& winner = gameState.players[game.winner].board;
  const Board& loser = gameState.players[1 - game.winner].board;
  if (winner.score <= loser.score)
    sessionFault("a game's winner is not the player it is meant for");
}

}  // namespace

int main(int argc, char** argv) {
  openSession(argc, argv, "golden_match");
  note("settings: very hard, a game of 60 seconds, no cross");
  keys("s44432");
  keys("2bb");
  note("player one's character");
  keys("12>>");
  spinCharacter(20);
  keys("s");
  note("player two's character");
  keys("<");
  spinCharacter(20);
  shot("character_two");
  for (int g = 0; g < 3; ++g) {
    std::printf("-- golden: %s game\n", GAMES[g].name);
    seedNextGame();
    key(g == 0 ? 's' : 'c');
    playGame(GAMES[g]);
    std::string name = std::string("end_") + GAMES[g].name;
    shot(name.c_str());
  }
  if (attacks == 0) sessionFault("the match no longer shows an attack");
  keys("s");
  note("the first high-score entry");
  keys("ONE");
  shot("entry_first");
  key('\r');
  if (gameState.screen != SCREEN_HISCORE_ENTRY) sessionFault("the second total has no entry");
  note("the second high-score entry");
  keys("TWO");
  shot("entry_second");
  key('\r');
  note("table");
  keys("s3");
  shot("table");
  keys("b");
  note("closing");
  closeSession();
  return 0;
}
