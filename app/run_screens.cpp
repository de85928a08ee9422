// A run of rounds: the character screen starts it, each game ends on the end screen, which
// continues to the next round or closes the run.
#include "app/run_screens.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include "app/cpu_run.h"
#include "app/game_flow.h"
#include "app/game_keys.h"
#include "app/game_sounds.h"
#include "app/game_state.h"
#include "app/match_screens.h"
#include "app/pacing.h"
#include "app/screen_table.h"
#include "app/screen_text.h"
#include "board/grid.h"
#include "game/difficulty.h"
#include "render/catalogue_gl.h"
#include "render/draw.h"
#include "render/draw_text.h"
#include "scores/hiscore.h"
#include "sound/sound.h"

namespace {

constexpr double GAME_FOV_DEGREES = 60.0;
constexpr double GAME_NEAR = 1.0;
constexpr double GAME_FAR = 80.0;
constexpr int TARGET_STEP = 50;

constexpr ScreenText characterTexts[] = {
    {-0.5f, 0.8f, "Use < and > to Choose your Character", TEXT_LARGE, nullptr},
    {-0.2f, -0.8f, "and S to select", TEXT_LARGE, nullptr},
};

enum EndShow { SHOW_ALWAYS, SHOW_MISSED, SHOW_REACHED };
enum EndValue { VALUE_TEXT, VALUE_REASON, VALUE_RESULT, VALUE_SCORE, VALUE_TOTAL };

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

bool targetReached() { return playerOne().board.score >= gameState.targetScore; }

// The game view's perspective, multiplied into the current (model-view, identity) matrix.
void setGamePerspective() {
  gluPerspective(GAME_FOV_DEGREES,
                 static_cast<double>(gameState.windowWidth) / gameState.windowHeight, GAME_NEAR,
                 GAME_FAR);
}

void startRun() {
  resetCamera(playerOne().camera);
  gameState.round = 0;
  setGamePerspective();
  startGame();
  gameState.targetScore = firstTargetScore(gameState.difficulty);
}

}  // namespace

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

std::vector<PlacedText> endScreenTexts() {
  bool ordinary = gameState.round < GameState::finalRound;
  const EndRow* rows = ordinary ? ordinaryRoundRows : finalBattleRows;
  int count = ordinary ? sizeof ordinaryRoundRows / sizeof *ordinaryRoundRows
                       : sizeof finalBattleRows / sizeof *finalBattleRows;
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
    float x = row.againstPrevious && !texts.empty()
                  ? placeAgainst(texts.back().x, texts.back().text.c_str(), row.x, text.c_str())
                  : row.x;
    texts.push_back({x, row.y, text});
  }
  return texts;
}

// In a match's choice the screen names the player who chooses.
constexpr ScreenText chooserTexts[] = {
    {-0.15f, 0.65f, nullptr, TEXT_LARGE, [] { return playerName(gameState.chooser); }},
};

void drawCharacterScreen() {
  // The figure is lit as at start-up and clear of fog whatever the window drew before (see
  // drawTitleScreen).
  useSceneLighting();
  placeLights();
  glDisable(GL_FOG);
  glEnable(GL_TEXTURE_2D);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColor3f(1.0f, 1.0f, 0.0f);
  glPushMatrix();
  int c = choosingPlayer().character;
  // The keys keep the character within 0 to 7; the fallback scale has no model to draw.
  if (c >= 0 && c < CHARACTER_COUNT) {
    const CharacterPose& pose = CHARACTERS[c].screen;
    glPushMatrix();
    glTranslatef(0.0f, pose.lift1, 0.0f);
    glScalef(pose.scale1, pose.scale1, pose.scale1);
    glTranslatef(0.0f, pose.lift2, 0.0f);
    glScalef(pose.scale2, pose.scale2, pose.scale2);
    drawInstance(characterInstances[c]);
    glPopMatrix();
  }
  drawScreenTexts(characterTexts, sizeof characterTexts / sizeof *characterTexts);
  if (gameState.playerMode == PLAYER_MODE_MATCH)
    drawScreenTexts(chooserTexts, sizeof chooserTexts / sizeof *chooserTexts);
  glPopMatrix();
}

void stepCharacterScreen(double seconds) {
  float degrees = static_cast<float>(CHARACTER_SPIN_DEGREES_PER_SECOND * seconds);
  turnInstanceY(characterInstances[choosingPlayer().character], degrees);
}

// One set of keys for every choice of a character: in a match "S" hands over to player two
// and then starts the match, and "B" goes back one step; alone, "S" starts the run.
void characterKeys(unsigned char key, int, int) {
  bool match = gameState.playerMode == PLAYER_MODE_MATCH;
  int& c = choosingPlayer().character;
  switch (key) {
    case '<':
    case ',':
      c = (c == 0) ? CHARACTER_COUNT - 1 : c - 1;
      break;
    case '>':
    case '.':
      c = (c == CHARACTER_COUNT - 1) ? 0 : c + 1;
      break;
    case 'B':
    case 'b':
      if (match && gameState.chooser != 0) {
        gameState.chooser = 0;
      } else {
        goToScreen(SCREEN_PLAYERS);
      }
      break;
    case 's':
      if (gameState.playerMode == PLAYER_MODE_VS_COMPUTER) {
        startCpuRun();
      } else if (!match) {
        startRun();
      } else if (gameState.chooser == 0) {
        gameState.chooser = 1;
      } else {
        startMatch(TWO_PLAYER_MATCH);
      }
      break;
    default:
      break;
  }
}

void drawEndScreen() {
  std::vector<PlacedText> texts = endScreenTexts();
  std::vector<ScreenText> rows;
  for (const PlacedText& t : texts) rows.push_back({t.x, t.y, t.text.c_str(), TEXT_LARGE, nullptr});
  drawPlainScreen(rows.data(), static_cast<int>(rows.size()));
}

// Lower-case letters only. The table ranks the last game's score, not the run's total.
void endKeys(unsigned char key, int, int) {
  if (key == 'c' && gameState.round < GameState::finalRound && targetReached()) {
    gameState.round += 1;
    gameState.targetScore += TARGET_STEP;
    setGamePerspective();
    startGame();
  } else if (key == 's') {
    gameState.entryRank = findHiScoreRank(playerOne().board.score);
    goToScreen(gameState.entryRank >= 0 ? SCREEN_HISCORE_ENTRY : SCREEN_TITLE);
    if (gameState.entryRank >= 0) hearEvent(EVENT_HIGH_SCORE, PAN_CENTRE);
    gameState.totalScore = 0;
  }
}
