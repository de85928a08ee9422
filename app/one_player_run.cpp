// The one-player run on the play screen: starting and ending each game, its keys, the end
// screen of each round and the ladder of rounds.
#include "app/one_player_run.h"

#include "app/board_view.h"
#include "app/game_replays.h"
#include "app/game_sounds.h"
#include "app/game_state.h"
#include "app/panel_layout.h"
#include "app/screen_table.h"
#include "app/screen_text.h"
#include "app/timers.h"
#include "board/grid.h"
#include "game/board_setup.h"
#include "game/commands.h"
#include "game/difficulty.h"
#include "game/key_bindings.h"
#include "game/play.h"
#include "render/catalogue_gl.h"
#include "render/draw_text.h"
#include "scores/hiscore.h"
#include "sound/sound.h"

namespace {

// Added to the target at each continued round: a first target of T becomes T + 150 after three
// continues.
constexpr int TARGET_STEP = 50;

// Which outcome a row belongs to: SHOW_MISSED for a score below the target, SHOW_REACHED for one
// at or above it.
enum EndShow { SHOW_ALWAYS, SHOW_MISSED, SHOW_REACHED };
// Where a row's words come from. Only VALUE_TEXT reads the row's `text`; for the others it is null
// and endScreenTexts works the words out.
enum EndValue { VALUE_TEXT, VALUE_REASON, VALUE_RESULT, VALUE_SCORE, VALUE_TOTAL };

// The order of rows matters: one with `againstPrevious` is placed by the row before it, so a
// number must directly follow its label and carry the same `when`, or the two could be shown
// apart.
struct EndRow {
  float x;
  float y;
  const char* text;
  EndShow when;
  EndValue value;
  bool againstPrevious = false;  // a number in the gap of the label drawn before it
};

// The blank gaps in the score lines hold the numbers (placeAgainst keeps them there at any
// width); "contune" is misspelt on purpose.
constexpr EndRow ordinaryRoundRows[] = {
    {-0.8f, 0.6f, "End of Game", SHOW_ALWAYS, VALUE_TEXT},
    {-0.8f, 0.3f, nullptr, SHOW_ALWAYS, VALUE_REASON},
    {-0.8f, 0.0f, nullptr, SHOW_ALWAYS, VALUE_RESULT},
    {-0.8f, -0.3f, "You scored         points", SHOW_ALWAYS, VALUE_TEXT},
    {-0.5f, -0.3f, nullptr, SHOW_ALWAYS, VALUE_SCORE, true},
    {-0.4f, -0.6f, "Game Over", SHOW_MISSED, VALUE_TEXT},
    {-0.4f, -0.6f, "Press C to contune", SHOW_REACHED, VALUE_TEXT},
    {-0.8f, -0.7f, "Your overall score is         points", SHOW_REACHED, VALUE_TEXT},
    {-0.25f, -0.7f, nullptr, SHOW_REACHED, VALUE_TOTAL, true},
    {-0.4f, -0.9f, "Press S to play again", SHOW_ALWAYS, VALUE_TEXT},
};

// The final battle shows neither the heading, the reason nor any score.
constexpr EndRow finalBattleRows[] = {
    {-0.4f, -0.2f, "You lost the final battle :( So near, and yet so far!", SHOW_MISSED,
     VALUE_TEXT},
    {-0.4f, -0.1f, "Well done, you have vanquished ", SHOW_REACHED, VALUE_TEXT},
    {-0.4f, -0.2f, "all the pretenders to your throne!", SHOW_REACHED, VALUE_TEXT},
    {-0.4f, -0.6f, "Game Over", SHOW_ALWAYS, VALUE_TEXT},
    {-0.4f, -0.9f, "Press S to play again", SHOW_ALWAYS, VALUE_TEXT},
};

// Meeting the target exactly is enough. The result line, the choice of rows and the C key all ask
// this, so the screen and the key agree.
bool targetReached() { return playerOne().board.score >= gameState.targetScore; }

// The game view's perspective, multiplied into the current (model-view, identity) matrix.
void setGamePerspective() {
  multiplyGamePerspective(gameState.windowWidth, gameState.windowHeight);
}

}  // namespace

void newGame() {
  applyBoardSetup(playerOne().board, gameState.towerHeight, gameState.stones);
  newBoardGame(gameState.match, playerOne(), gameState.gameTime, gameState.difficulty);
  newPlayGame(gameState.play, gameState.players);
}

void startGame() { startGameOn(ONE_PLAYER_RUN); }

void startGameOn(const PlaySession& row) {
  usePlaySession(row);
  // Set before newGame, which does not touch it; a restart, which calls newGame alone, keeps this
  // value.
  playerOne().board.startLevel = startLevelOn(gameState.towerHeight, gameState.difficulty);
  startPlay(gameState.play, ONE_PLAYER_RULES, 1, -1, nullptr);
  // The record is begun before newGame deals, the same order as in restartGame.
  startGameRecord(REPLAY_ONE_PLAYER);
  newGame();
  gameState.playerMode = PLAYER_MODE_ONE;
  playerOne().board.currentPiece = 0;
  goToScreen(SCREEN_PLAY);
  // Set last, once the board and the screen are ready. After an earlier game it is still -1 until
  // here, and oneBoardKey ignores keys meanwhile.
  gameState.match.running = 1;
}

// Reached from the quit key, from a command that ends the game, from the timers and from giving
// up. It must run once per game, as each call adds the score to the run's total: rounds of 60 and
// 110 points make 170.
void endGame() {
  // Cleared first, so that keys arriving from now on no longer act on the board.
  gameState.match.running = -1;
  followWind(PLAYER_ONE, gameState.match, PAN_CENTRE);
  hearEvent(EVENT_GAME_END, PAN_CENTRE);
  goToScreen(SCREEN_PLAY_END);
  gameState.totalScore += playerOne().board.score;
  saveGameReplay();
}

void startRun() {
  resetCamera(playerOne().camera);
  gameState.round = 0;
  setGamePerspective();
  startGame();
  // The target depends on the difficulty alone, and later rounds add to it in endKeys. The run's
  // total is not reset here; endKeys clears it when a run is closed.
  gameState.targetScore = firstTargetScore(gameState.difficulty);
}

void oneBoardKey(int key) {
  if (gameState.match.running == -1) return;
  Player& player = playerOne();
  // The camera's turn is part of the lookup, so the command a key gives can depend on how the
  // player has turned the view.
  Command command = gameCommandFor(gameState.keys, key, player.camera.turnSteps);
  switch (command) {
    case CMD_DUMP:
      noteGameDump();
      printDump(player, gameState.match, gameState.round);
      break;
    case CMD_QUIT:
      // Noted before endGame, which saves the replay; a later note would come after the save.
      noteGameQuit(true);
      endGame();
      break;
    default: {
      PlayCommandReport report =
          playCommand(gameState.play, gameState.match, gameState.players, PLAYER_ONE, command);
      // The command's own sounds come before endGame, which plays the sound of the game's end.
      hearEvents(commandEvents(command, report.command), PAN_CENTRE);
      if (report.end.over) endGame();
      break;
    }
  }
}

// The second test overrides the first: a tower that reached the top as the clock ran out is told
// it reached the top.
const char* endReasonLine() {
  const char* reason = "";
  if (gameState.match.timeLeft <= 0) reason = "You ran out of time";
  if (topRowsReached(playerOne().board.grid)) reason = "Well done you reached the top";
  return reason;
}

const char* endResultLine() {
  return targetReached() ? "Continue on to next level"
                         : "Unfortunately you did not build a sturdy enough tower";
}

// Filters the table for the outcome and turns each remaining row into words and a place. An
// ordinary round gives 9 of its 10 rows when the target is reached and 7 when it is missed; the
// final battle gives 4 or 3 of its 5.
std::vector<PlacedText> endScreenTexts() {
  bool ordinary = gameState.round < GameState::finalRound;
  const EndRow* rows = ordinary ? ordinaryRoundRows : finalBattleRows;
  int count = ordinary ? sizeof ordinaryRoundRows / sizeof *ordinaryRoundRows
                       : sizeof finalBattleRows / sizeof *finalBattleRows;
  // Names the rows to leave out, so it is the opposite of the outcome; SHOW_ALWAYS is never
  // hidden.
  EndShow hidden = targetReached() ? SHOW_MISSED : SHOW_REACHED;
  std::vector<PlacedText> texts;
  for (int i = 0; i < count; ++i) {
    const EndRow& row = rows[i];
    if (row.when == hidden) continue;
    std::string text;
    switch (row.value) {
      case VALUE_TEXT:
        text = row.text;
        break;
      case VALUE_REASON:
        text = endReasonLine();
        break;
      case VALUE_RESULT:
        text = endResultLine();
        break;
      case VALUE_SCORE:
        text = std::to_string(playerOne().board.score);
        break;
      case VALUE_TOTAL:
        text = std::to_string(gameState.totalScore);
        break;
    }
    // texts.back() is the label just placed, so the number is fitted to that label's words and
    // position. Without a text before it the row's own x is used.
    float x = row.againstPrevious && !texts.empty()
                  ? placeAgainst(texts.back().x, texts.back().text.c_str(), row.x, text.c_str())
                  : row.x;
    texts.push_back({x, row.y, text});
  }
  return texts;
}

namespace {

void drawEndScreen() {
  // Must outlive `rows`, whose entries point into these strings.
  std::vector<PlacedText> texts = endScreenTexts();
  std::vector<ScreenText> rows;
  for (const PlacedText& t : texts) rows.push_back({t.x, t.y, t.text.c_str(), TEXT_LARGE, nullptr});
  drawPlainScreen(rows.data(), static_cast<int>(rows.size()));
}

// Lower-case letters only. The table ranks the last game's score, not the run's total.
void endKeys(unsigned char key) {
  // The same conditions that put "Press C" on the screen: the target reached in a round before the
  // final one.
  if (key == 'c' && gameState.round < GameState::finalRound && targetReached()) {
    gameState.round += 1;
    gameState.targetScore += TARGET_STEP;
    setGamePerspective();
    // startGame and not startRun, so the round, the raised target, the total and the camera carry
    // over.
    startGame();
  } else if (key == 's') {
    // A negative rank means the score has no place in the table; the program then goes to the
    // title screen without asking for a name.
    gameState.entryRank = findHiScoreRank(playerOne().board.score);
    goToScreen(gameState.entryRank >= 0 ? SCREEN_HISCORE_ENTRY : SCREEN_TITLE);
    if (gameState.entryRank >= 0) hearEvent(EVENT_HIGH_SCORE, PAN_CENTRE);
    // The run is closed here. Without this the next run would begin with the old total, since
    // startRun leaves it alone.
    gameState.totalScore = 0;
  }
}

// Takes no arguments so that ONE_BOARD_TIMERS can hold it as a plain function pointer;
// startOneBoardTimers does the same for the session row.
void followOneBoardWind() { followWind(PLAYER_ONE, gameState.match, PAN_CENTRE); }

void startOneBoardTimers() { startPlayTimers(ONE_BOARD_TIMERS); }

// The pop-up menu's "New Game": a new supply, the same round, the clock kept counting.
void restartGame() {
  // endGame is not called, so the score of the game given up is not added to the total.
  startGameRecord(REPLAY_ONE_PLAYER);
  newGame();
  keepClockArmed();
}

}  // namespace

// Both places for a pan hold the centre, though only one board plays. The timers end the game
// through the same endGame as the keys.
const PlayTimers ONE_BOARD_TIMERS = {
    1, {PAN_CENTRE, PAN_CENTRE}, STRIKE_WITH_THE_CLOCK, endGame, followOneBoardWind};

// clang-format off
const PlaySession ONE_PLAYER_RUN = {
    PLAYER_MODE_ONE, MATCH_NAMES, 1,
    {{DRIVEN_BY_KEYS_X_REPEATS, CAMERA_PLAYERS_OWN}, {DRIVEN_BY_KEYS_X_REPEATS, CAMERA_PLAYERS_OWN}},
    VIEWPORT_WHOLE_WINDOW, ALL_LEVELS_SHOWN,
    1, startRun, nullptr, nullptr,     // choosers, start, game starts, game ends
    startOneBoardTimers,               // timers
    oneBoardKey, nullptr,              // keys, key up
    endGame, restartGame, nullptr,     // give up, restart, pause toggled
    drawEndScreen, endKeys};
// clang-format on
