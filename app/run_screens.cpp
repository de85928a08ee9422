// The character screen: each player of the chosen mode picks a character, and the last pick
// starts the mode's session.
#include "app/run_screens.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include "app/game_state.h"
#include "app/pacing.h"
#include "app/play_sessions.h"
#include "app/screen_table.h"
#include "app/screen_text.h"
#include "render/catalogue_gl.h"
#include "render/draw_text.h"

namespace {

constexpr ScreenText characterTexts[] = {
    {-0.5f, 0.8f, "Use < and > to Choose your Character", TEXT_LARGE, nullptr},
    {-0.2f, -0.8f, "and S to select", TEXT_LARGE, nullptr},
};

}  // namespace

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
  if (sessionForMode(gameState.playerMode).choosers > 1)
    drawScreenTexts(chooserTexts, sizeof chooserTexts / sizeof *chooserTexts);
  glPopMatrix();
}

void stepCharacterScreen(double seconds) {
  float degrees = static_cast<float>(CHARACTER_SPIN_DEGREES_PER_SECOND * seconds);
  turnInstanceY(characterInstances[choosingPlayer().character], degrees);
}

// One set of keys for every choice of a character: where two players choose, "S" hands over to
// player two and "B" goes back one step; the last "S" starts the mode's session.
void characterKeys(unsigned char key, int, int) {
  const PlaySession& session = sessionForMode(gameState.playerMode);
  bool match = session.choosers > 1;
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
      if (match && gameState.chooser == 0) {
        gameState.chooser = 1;
      } else {
        session.start();
      }
      break;
    default:
      break;
  }
}
