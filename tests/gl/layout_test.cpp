// Every screen held against its layout: what a frame draws (each text with its raster position,
// font and colour, each model, rectangle and guide box with the model-view matrix it is drawn
// through) is recorded and compared with the layout of that screen written out below. A
// placement is written as the steps that build it; GL multiplies them out.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/menu_screens.h"
#include "app/one_player_run.h"
#include "app/panel_layout.h"
#include "app/panels.h"
#include "app/run_screens.h"
#include "app/shell.h"
#include "render/catalogue_gl.h"
#include "render/draw.h"
#include "scores/hiscore.h"
#include "tests/gl/game_support.h"

namespace {

using Matrix = std::array<float, 16>;

// One step of a placement: a translation, a rotation in degrees about an axis, a scale, or a
// model's own transform multiplied on.
struct Step {
  // Which of the numbers below count depends on the operation: ROTATE reads a as degrees and b, c,
  // d as the axis, TRANSLATE and SCALE read a, b, c, and MULTIPLY reads the matrix alone.
  enum Op { TRANSLATE, ROTATE, SCALE, MULTIPLY } op;
  float a, b, c, d;
  // Borrowed, not copied: it points into the instance given to OWN, so that instance must outlive
  // the step, and the transform is read when placed runs.
  const float* matrix;
};
Step T(float x, float y, float z) { return {Step::TRANSLATE, x, y, z, 0, nullptr}; }
Step R(float degrees, float x, float y, float z) {
  return {Step::ROTATE, degrees, x, y, z, nullptr};
}
// An even scale; the lattice boxes, which stretch each axis differently, write the SCALE step out
// by hand.
Step S(float s) { return {Step::SCALE, s, s, s, 0, nullptr}; }
Step OWN(const ObjInstance& inst) { return {Step::MULTIPLY, 0, 0, 0, 0, inst.transform.m}; }

// Matrices are kept in GL's column-major order, so a translation stands in elements 12, 13 and 14.
const Matrix IDENTITY = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The steps applied to `base`, multiplied out by GL on the current context's matrix stack.
Matrix placed(const Matrix& base, const std::vector<Step>& steps) {
  // Needs a current GL context. The push and pop give the caller's matrix back, but the matrix
  // mode stays at model-view afterwards.
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  // The base replaces the top of the stack, and each step is multiplied on the right, so the last
  // step written acts on a point first. With T(0, 0.2, -1) and then S(0.125), the point (8, 0, 0)
  // shrinks to (1, 0, 0) and then moves to (1, 0.2, -1).
  glLoadMatrixf(base.data());
  for (const Step& s : steps) {
    switch (s.op) {
      case Step::TRANSLATE:
        glTranslatef(s.a, s.b, s.c);
        break;
      case Step::ROTATE:
        glRotatef(s.a, s.b, s.c, s.d);
        break;
      case Step::SCALE:
        glScalef(s.a, s.b, s.c);
        break;
      case Step::MULTIPLY:
        glMultMatrixf(s.matrix);
        break;
    }
  }
  // Read before the pop, which throws the product away.
  Matrix m = currentMatrix(GL_MODELVIEW_MATRIX);
  glPopMatrix();
  return m;
}

// What a layout says is drawn. A text of `anyText` may read anything but must not be empty
// (the credit lines whose wording is the game's own); colour -1 in the first channel is any.
struct Want {
  // The kind says which fields carry meaning, but matches compares the font and all four
  // coordinates whatever the kind, so the builders below fill the ones a kind does not use with
  // false and zero.
  DrawnKind kind;
  std::string name;
  bool anyText;
  bool smallFont;
  // A text uses only x0 and y0, its raster position; a rectangle uses all four as opposite
  // corners, measured before its placement.
  float x0, y0, x1, y1;
  std::array<float, 4> colour;
  Matrix modelView;
};

constexpr std::array<float, 4> YELLOW = {1, 1, 0, 1};
// Only the negative first channel matters; the three zeros are not compared.
constexpr std::array<float, 4> ANY_COLOUR = {-1, 0, 0, 0};

Want text(float x, float y, const std::string& s, const Matrix& base = IDENTITY) {
  return {DRAWN_TEXT, s, false, false, x, y, 0, 0, YELLOW, base};
}
Want smallText(float x, float y, const std::string& s) {
  return {DRAWN_TEXT, s, false, true, x, y, 0, 0, YELLOW, IDENTITY};
}
// The empty name is no wording to match: anyText makes matches ask only that the drawn text is not
// empty.
Want creditText(float x, float y, bool small) {
  return {DRAWN_TEXT, "", true, small, x, y, 0, 0, YELLOW, IDENTITY};
}
// The placement is multiplied out here and not at the comparison, so the instance's transform must
// already hold the pose the frame will draw.
Want model(const char* name, const Matrix& base, const std::vector<Step>& steps) {
  return {DRAWN_INSTANCE, name, false, false, 0, 0, 0, 0, ANY_COLOUR, placed(base, steps)};
}
Want rect(float x0, float y0, float x1, float y1, std::array<float, 4> colour, const Matrix& base,
          const std::vector<Step>& steps) {
  return {DRAWN_RECT, "", false, false, x0, y0, x1, y1, colour, placed(base, steps)};
}
Want guideBox(const Matrix& base, const std::vector<Step>& steps) {
  return {DRAWN_GUIDE_BOX, "", false, false, 0, 0, 0, 0, ANY_COLOUR, placed(base, steps)};
}

// The tolerance is absolute for small values and relative for large ones: 0.00001 around 0.5, but
// 0.0002 around -20. The perspective and several multiplied steps give rounding differences that
// an exact comparison would report. A NaN on either side makes the test false.
bool near(float a, float b) { return std::fabs(a - b) <= 1e-5f * std::fmax(1.0f, std::fabs(b)); }

bool matches(const DrawnItem& d, const Want& w) {
  if (d.kind != w.kind) return false;
  // A blank line of a layout is a wanted text with an empty name and anyText false, so it matches
  // a drawn empty text; an anyText item refuses one.
  if (w.anyText ? d.name.empty() : d.name != w.name) return false;
  if (d.smallFont != w.smallFont) return false;
  if (!near(d.x0, w.x0) || !near(d.y0, w.y0) || !near(d.x1, w.x1) || !near(d.y1, w.y1))
    return false;
  if (w.colour[0] >= 0)
    for (int i = 0; i < 4; ++i)
      if (!near(d.colour[i], w.colour[i])) return false;
  // All sixteen elements count, so a wrong rotation or scale fails even where the position is
  // right.
  for (int i = 0; i < 16; ++i)
    if (!near(d.modelView[i], w.modelView[i])) return false;
  return true;
}

const char* kindName(DrawnKind k) {
  // The kind's value is the index, so the names must stay in the order of the enum, and a new kind
  // needs its name here.
  static const char* const names[] = {"model", "guide box", "rectangle", "text"};
  return names[k];
}

// One template serves both DrawnItem and Want, because they use the same field names; renaming a
// field in one of them breaks this.
template <typename Item>
std::string describe(const Item& it) {
  std::ostringstream out;
  out << kindName(it.kind) << " \"" << it.name << "\" at (" << it.x0 << ", " << it.y0;
  if (it.kind == DRAWN_RECT) out << ", " << it.x1 << ", " << it.y1;
  // Only the translation part of the matrix is printed. Two items that differ in rotation or scale
  // alone read the same in a failure message, although matches tells them apart.
  out << ")" << (it.smallFont ? " small" : "") << " colour (" << it.colour[0] << ", "
      << it.colour[1] << ", " << it.colour[2] << ") translation (" << it.modelView[12] << ", "
      << it.modelView[13] << ", " << it.modelView[14] << ")";
  return out.str();
}

// Every wanted item drawn once, and nothing drawn beyond them; the order does not matter.
void expectDraws(const std::vector<DrawnItem>& drawn, const std::vector<Want>& wanted,
                 const std::string& screen) {
  // Marks the drawn items already claimed by a wanted one. Each can be claimed once, so an item
  // drawn twice must also be wanted twice, or the second copy is reported as drawn beyond the
  // layout.
  std::vector<bool> used(drawn.size(), false);
  for (const Want& w : wanted) {
    bool found = false;
    for (size_t i = 0; i < drawn.size() && !found; ++i) {
      // The one assignment both claims the item and ends the inner loop, whose condition reads
      // found.
      if (!used[i] && matches(drawn[i], w)) found = used[i] = true;
    }
    // EXPECT rather than ASSERT, so one run lists all the missing items and then the surplus ones.
    // A misplaced item shows up in both lists, which puts its wanted and drawn positions side by
    // side.
    EXPECT_TRUE(found) << screen << ": not drawn: " << describe(w);
  }
  for (size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_TRUE(used[i]) << screen << ": drawn beyond the layout: " << describe(drawn[i]);
  }
}

// The items one call draws.
template <typename F>
std::vector<DrawnItem> recordFrame(F draw) {
  std::vector<DrawnItem> items;
  // The drawing code records into whatever list this global points to. It must be null again
  // before the local list goes out of reach, or later drawing would write through a dangling
  // pointer.
  drawnItems = &items;
  draw();
  drawnItems = nullptr;
  return items;
}

std::vector<DrawnItem> recordScreen(ScreenState screen) {
  // The window is made current before the draw, because the calls go to the current window's
  // context. The screen state set here stays set after the return.
  glutSetWindow(gameState.mainWindow);
  gameState.screen = screen;
  return recordFrame(dispatchDisplay);
}

class LayoutTest : public testing::Test {
 protected:
  void SetUp() override { resetMainWindow(); }
  void TearDown() override {
    // Cleared first, in case a draw was cut short inside recordFrame: its list is gone by now, and
    // nothing the calls below might draw may be recorded into it.
    drawnItems = nullptr;
    // Ends the game here as well as in the tests, since a failed ASSERT returns from a test before
    // its own leaveGame.
    leaveGame();
    // These switches stay as the last frame left them in a GL context, so they are turned off for
    // the next test.
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    resetMainWindow();
  }
};

TEST_F(LayoutTest, FrontEndScreensDrawTheirTextsWhereTheyBelong) {
  struct ScreenLayout {
    ScreenState screen;
    const char* name;
    std::vector<Want> texts;
  };
  // The two empty texts of the instructions are wanted items too: the blank lines at 0.2 and -0.2
  // have to be drawn as empty strings, and leaving them out here would report them as surplus.
  const std::vector<ScreenLayout> screens = {
      {SCREEN_MAIN_MENU,
       "main menu",
       {text(-0.25f, 0.7f, "1) Play Game"), text(-0.25f, 0.5f, "2) See keys"),
        text(-0.25f, 0.3f, "3) See High Scores"), text(-0.25f, 0.1f, "4) Game Options"),
        text(-0.25f, -0.1f, "5) Instructions"), text(-0.25f, -0.3f, "6) Replays"),
        text(-0.25f, -0.5f, "Q) Quit"), text(-0.25f, -0.7f, "A) About")}},
      {SCREEN_INSTRUCTIONS,
       "instructions",
       {text(-0.2f, 0.9f, "Instructions"),
        text(-0.7f, 0.6f, "The aim of the game is to build a keep for your warrior."),
        text(-0.7f, 0.5f, "However, you only have a limited amount of time, and if the"),
        text(-0.7f, 0.4f, "weather turns foul, building may not be as easy as you might"),
        text(-0.7f, 0.3f, "expect."), text(-0.7f, 0.2f, ""),
        text(-0.7f, 0.1f, "You must also remember to build as sturdy a tower as"),
        text(-0.7f, 0.0f, "possible, for there is no point in building a tower quickly"),
        text(-0.7f, -0.1f, "if it is to fall down at the slightest hint of a gust of wind."),
        text(-0.7f, -0.2f, ""),
        text(-0.7f, -0.3f, "So remember, speed and stability are of utmost importance!"),
        text(0.275f, -0.6f, "Press B to go back")}},
      {SCREEN_KEYS,
       "keys",
       {text(-0.1f, 0.9f, "Keys"),
        text(-0.8f, 0.75f, "Camera Controls"),
        text(-0.25f, 0.75f, "7/9...Tilt Board"),
        text(-0.25f, 0.65f, "1/3...Rotate Board"),
        text(-0.25f, 0.55f, "8/2...Zoom In/Zoom Out"),
        text(-0.25f, 0.45f, "4/6...Camera Left/Right"),
        text(-0.25f, 0.35f, "-/+...Camera up/down"),
        text(-0.25f, 0.25f, "5...Reset Camera"),
        text(-0.8f, 0.1f, "Block Controls"),
        text(-0.25f, 0.1f, "M...Drop Shape"),
        text(-0.25f, 0.0f, "<...Left"),
        text(-0.25f, -0.1f, ">...Right"),
        text(-0.25f, -0.2f, "F...Into Screen"),
        text(-0.25f, -0.3f, "V...Out of Screen"),
        text(-0.25f, -0.4f, "G...Rotate Clockwise"),
        text(-0.25f, -0.5f, "H...Rotate Anti-Clockwise"),
        text(-0.8f, -0.1f, "Space...To Landing"),
        text(-0.25f, -0.6f, "Q...Quit"),
        text(-0.25f, -0.7f, "Right Mouse Button in game"),
        text(-0.1f, -0.75f, "arena for more options"),
        text(-0.275f, -0.9f, "Press B to go back"),
        text(0.45f, 0.75f, "Two Players"),
        text(0.45f, 0.65f, "P1 A/D W/S...Slide"),
        text(0.45f, 0.57f, "Z/X...Turn"),
        text(0.45f, 0.49f, "Space...Drop"),
        text(0.45f, 0.41f, "C...To Landing"),
        text(0.45f, 0.28f, "P2 Arrows...Slide"),
        text(0.45f, 0.2f, "PgUp/PgDn...Turn"),
        text(0.45f, 0.12f, "End...Drop"),
        text(0.45f, 0.04f, "Home...To Landing"),
        text(0.45f, -0.08f, "Q...End Match"),
        text(0.45f, -0.16f, "I...Dump Boards"),
        text(0.45f, -0.35f, "Vs. CPU"),
        text(0.45f, -0.45f, "1 Player keys,"),
        text(0.45f, -0.55f, "your board left")}},
      {SCREEN_ABOUT,
       "about",
       {text(-0.75f, 0.8f, "Stonerise  Regalia (OpenGL Version)"),
        text(-0.75f, 0.5f, "Programming:"), creditText(-0.2f, 0.5f, false),
        text(-0.75f, 0.4f, "Artwork:"), creditText(-0.2f, 0.4f, false),
        text(-0.275f, -0.2f, "Press B to go back"), creditText(-0.9f, -0.8f, false),
        creditText(-0.9f, -0.9f, false), creditText(0.6f, -0.9f, true)}},
      {SCREEN_SETTINGS,
       "settings at the start values",
       {text(-0.2f, 0.9f, "Game Settings"), text(-0.4f, 0.6f, "1) Weather"), text(0.1f, 0.6f, "On"),
        text(-0.4f, 0.5f, "2) Board Settings"), text(-0.4f, 0.4f, "3) Game Time:"),
        text(0.1f, 0.4f, "240"), text(0.2f, 0.4f, "seconds"), text(-0.4f, 0.3f, "4) Difficulty"),
        text(0.1f, 0.3f, "Medium"), text(-0.4f, 0.2f, "5) Sound"), text(0.1f, 0.2f, "On"),
        text(-0.4f, 0.1f, "6) Keys"), text(-0.4f, 0.0f, "7) Pieces"), text(0.1f, 0.0f, "Standard"),
        text(-0.4f, -0.1f, "8) Next Piece"), text(0.1f, -0.1f, "Off"),
        text(-0.275f, -0.2f, "Press B to go back")}},
      {SCREEN_PLAYERS,
       "player menu",
       {text(-0.3f, 0.6f, "1) 1 Player Game"), text(-0.3f, 0.3f, "2) 2 Player Game"),
        text(-0.3f, 0.0f, "3) 1 Player vs CPU Game"), text(-0.3f, -0.3f, "4) Network Game"),
        text(-0.275f, -0.6f, "Press B to go back")}},
      {SCREEN_BOARD_SETTINGS,
       "board settings at the start values",
       {text(-0.2f, 0.9f, "Board Settings"), text(-0.4f, 0.6f, "1) Tower Height"),
        text(0.1f, 0.6f, "Standard (10)"), text(-0.4f, 0.5f, "2) Stones"),
        text(0.1f, 0.5f, "Standard"), text(-0.4f, 0.4f, "3) Match Attacks"), text(0.1f, 0.4f, "On"),
        text(-0.275f, -0.2f, "Press B to go back")}},
  };
  for (const ScreenLayout& s : screens) expectDraws(recordScreen(s.screen), s.texts, s.name);
}

TEST_F(LayoutTest, TheTitleShowsTheWhiteKnightOnTheNearPlaneUnderItsTexts) {
  const ObjInstance& knight = characterInstances[4];
  // Guards the fixed index 4: if the catalogue's order changed, the test would stop here instead
  // of comparing the pose of another character.
  ASSERT_STREQ(knight.name, "whiteknight");
  // The title's two lines are one text item with a line break in it, so they have one raster
  // position between them.
  expectDraws(recordScreen(SCREEN_TITLE),
              {model("whiteknight", IDENTITY, {T(0, 0.2f, -1), S(0.125f), OWN(knight)}),
               text(-0.55f, 0.9f, "Stonerise\n Regalia GL"),
               text(-0.225f, -0.8f, "Press S to start"), creditText(0.6f, -0.9f, true)},
              "title");
}

TEST_F(LayoutTest, TheCharacterScreenPosesEachCharacter) {
  const std::vector<Step> standing = {T(0, 0.1f, 0), S(0.1f)};
  const std::vector<Step> small = {S(0.05f)};
  // Two nested placements: the second lift is halved by the first scale. Together they raise the
  // model by 0.1 + 0.5 * 0.1 = 0.15 and scale it by 0.5 * 0.1 = 0.05.
  const std::vector<Step> sprite = {T(0, 0.1f, 0), S(0.5f), T(0, 0.1f, 0), S(0.1f)};
  struct Pose {
    const char* name;
    std::vector<Step> steps;
  };
  // The position in this table is the character's number, used below for the player's choice and
  // for characterInstances as well, so the rows must keep the catalogue's order.
  const Pose poses[CHARACTER_COUNT] = {
      {"Monk", standing},        {"Ranger", small},      {"Sprite", sprite},  {"wizard", small},
      {"whiteknight", standing}, {"blackknight", small}, {"Queen", standing}, {"King", standing},
  };
  for (int c = 0; c < CHARACTER_COUNT; ++c) {
    playerOne().character = c;
    std::vector<Step> steps = poses[c].steps;
    // The model's own transform goes last, so it acts on the vertices before the screen's scale
    // and lift do.
    steps.push_back(OWN(characterInstances[c]));
    expectDraws(recordScreen(SCREEN_CHARACTER),
                {model(poses[c].name, IDENTITY, steps),
                 text(-0.5f, 0.8f, "Use < and > to Choose your Character"),
                 text(-0.2f, -0.8f, "and S to select")},
                std::string("character screen with ") + poses[c].name);
  }
}

TEST_F(LayoutTest, TheEndScreenShowsTheRowsOfItsCase) {
  playerOne().board.score = 230;
  gameState.totalScore = 480;
  // The cases lie on both sides of this target: 230 and 190 in round 3, and in round 7 exactly
  // 200, which still wins, against 199, which loses.
  gameState.targetScore = 200;
  gameState.match.timeLeft = 0;
  clearGrid(playerOne().board.grid);
  // The sentence and its number are separate texts. The number is drawn over the blanks at an x of
  // its own, so a changed sentence may need the number moved too.
  const std::string gap = "         ";  // nine blanks, where the number stands
  struct EndCase {
    const char* name;
    int round, score;
    std::vector<Want> texts;
  };
  const EndCase cases[] = {
      {"ordinary round, target reached",
       3,
       230,
       {text(-0.8f, 0.6f, "End of Game"), text(-0.8f, 0.3f, "You ran out of time"),
        text(-0.8f, 0.0f, "Continue on to next level"),
        text(-0.8f, -0.3f, "You scored" + gap + "points"), text(-0.5f, -0.3f, "230"),
        text(-0.4f, -0.6f, "Press C to contune"),
        text(-0.8f, -0.7f, "Your overall score is" + gap + "points"), text(-0.25f, -0.7f, "480"),
        text(-0.4f, -0.9f, "Press S to play again")}},
      {"ordinary round, target missed",
       3,
       190,
       {text(-0.8f, 0.6f, "End of Game"), text(-0.8f, 0.3f, "You ran out of time"),
        text(-0.8f, 0.0f, "Unfortunately you did not build a sturdy enough tower"),
        text(-0.8f, -0.3f, "You scored" + gap + "points"), text(-0.5f, -0.3f, "190"),
        text(-0.4f, -0.6f, "Game Over"), text(-0.4f, -0.9f, "Press S to play again")}},
      {"final battle won",
       7,
       200,
       {text(-0.4f, -0.1f, "Well done, you have vanquished "),
        text(-0.4f, -0.2f, "all the pretenders to your throne!"), text(-0.4f, -0.6f, "Game Over"),
        text(-0.4f, -0.9f, "Press S to play again")}},
      {"final battle lost",
       7,
       199,
       {text(-0.4f, -0.2f, "You lost the final battle :( So near, and yet so far!"),
        text(-0.4f, -0.6f, "Game Over"), text(-0.4f, -0.9f, "Press S to play again")}},
  };
  for (const EndCase& c : cases) {
    // Only the round and the score change from case to case; the total of 480 stays, and the
    // layout shows it only where the run goes on to another level.
    gameState.round = c.round;
    playerOne().board.score = c.score;
    expectDraws(recordScreen(SCREEN_PLAY_END), c.texts, c.name);
  }
}

TEST_F(LayoutTest, TheHighScoreScreensShowTheTableAndTheInitials) {
  const char* initials[HISCORE_ENTRIES] = {"ABC", "BCD", "CDE", "DEF", "EFG",
                                           "FGH", "GHI", "HIJ", "IJK", "JKL"};
  std::vector<Want> table = {text(-0.26f, 0.9f, "High Score Table"),
                             text(-0.25f, 0.6f, "Initials     Score"),
                             text(-0.275f, -0.8f, " Press B to go back")};
  HiScoreEntry saved[HISCORE_ENTRIES];
  // The table is global and the rows below are made up for this test, so the real ones are set
  // aside first.
  std::memcpy(saved, hiScoreTable, sizeof saved);
  for (int i = 0; i < HISCORE_ENTRIES; ++i) {
    // Ten different scores, from 1000 in the first row down to 190 in the last, so a row drawn in
    // the wrong place cannot match; the last row stands at y = 0.5 - 0.9 = -0.4.
    hiScoreTable[i].score = 1000 - 90 * i;
    std::strcpy(hiScoreTable[i].initials, initials[i]);
    float y = 0.5f - 0.1f * i;
    table.push_back(text(-0.25f, y, initials[i]));
    table.push_back(text(0.0f, y, std::to_string(1000 - 90 * i)));
  }
  std::vector<DrawnItem> drawn = recordScreen(SCREEN_HISCORES);
  // Put back right after the frame is recorded and before anything is compared; the wanted rows
  // were built from the same formula and do not need the table any more.
  std::memcpy(hiScoreTable, saved, sizeof saved);
  expectDraws(drawn, table, "high-score table");

  std::strcpy(gameState.typedInitials, "XYZ");
  // The cursor counts from zero, so 1 is the Y of XYZ.
  gameState.initialsCursor = 1;
  // The mark stands below the underlines, centred under the initial the next key replaces.
  auto width = [](char c) { return glutBitmapWidth(GLUT_BITMAP_TIMES_ROMAN_24, c); };
  // The initials start at -0.16. The mark skips the X, then moves by half the difference between
  // the widths of Y and the mark itself. Pixels become screen units by dividing by 400, since an
  // 800-pixel window spans two units. With widths of, say, 16, 16 and 12, the shift is (16 + 2) /
  // 400 = 0.045 and the mark stands at -0.115.
  const float markX = -0.16f + (width('X') + (width('Y') - width('^')) / 2.0f) / 400.0f;
  expectDraws(recordScreen(SCREEN_HISCORE_ENTRY),
              {text(-0.32f, 0.9f, "Well Done You Achieved a Hi Score!"),
               text(-0.26f, 0.8f, "Enter Your Initials"), text(-0.16f, 0.6f, "XYZ"),
               text(-0.16f, 0.55f, "- - -"), text(markX, 0.5f, "^"),
               text(-0.275f, -0.8f, "Press Enter to Finish")},
              "high-score entry");
}

// The board settings show each value where the start value stood; the high-score table names
// a setup other than the standard one under its heading.
TEST_F(LayoutTest, TheBoardSettingsShowTheirValuesAndTheHighScoresNameTheSetup) {
  gameState.towerHeight = 12;
  gameState.stones = STONES_NO_CROSS;
  // -1 is the off value of this switch, and the screen shows it as "Off".
  gameState.attacks = -1;
  expectDraws(recordScreen(SCREEN_BOARD_SETTINGS),
              {text(-0.2f, 0.9f, "Board Settings"), text(-0.4f, 0.6f, "1) Tower Height"),
               text(0.1f, 0.6f, "Tall (12)"), text(-0.4f, 0.5f, "2) Stones"),
               text(0.1f, 0.5f, "No cross"), text(-0.4f, 0.4f, "3) Match Attacks"),
               text(0.1f, 0.4f, "Off"), text(-0.275f, -0.2f, "Press B to go back")},
              "board settings, changed");
  // The stones stay without the cross and the attacks stay off from above. The heading names the
  // tower and the stones but not the attacks.
  gameState.towerHeight = 8;
  std::vector<Want> table = {
      text(-0.26f, 0.9f, "High Score Table"), text(-0.26f, 0.75f, "Low tower, No cross stones"),
      text(-0.25f, 0.6f, "Initials     Score"), text(-0.275f, -0.8f, " Press B to go back")};
  HiScoreEntry saved[HISCORE_ENTRIES];
  std::memcpy(saved, hiScoreTable, sizeof saved);
  // The default rows are AAA ten times with scores from 100 down to 10, as the loop below expects
  // them.
  fillDefaultHiScoreTable();
  for (int i = 0; i < HISCORE_ENTRIES; ++i) {
    const float y = 0.5f - 0.1f * i;
    table.push_back(text(-0.25f, y, "AAA"));
    table.push_back(text(0.0f, y, std::to_string(100 - 10 * i)));
  }
  std::vector<DrawnItem> drawn = recordScreen(SCREEN_HISCORES);
  std::memcpy(hiScoreTable, saved, sizeof saved);
  expectDraws(drawn, table, "high-score table of a setup");
}

// The walls and the boundary lattice of each tower height: the walls lifted by the levels the
// height differs from the standard one, the lattice's outlines on every level from the floor to
// the tower's top and its column walls as high as the tower.
TEST_F(LayoutTest, TheWallsAndTheLatticeFollowTheTowersHeight) {
  for (int height : {8, 10, 12}) {
    resetForGame();
    // Set after the reset and before the start, because the board takes its height when the game
    // starts; the assertion on the grid's height below checks that it did.
    gameState.towerHeight = height;
    startGameAsCharacterScreen();
    ASSERT_EQ(gameState.screen, SCREEN_PLAY);
    ASSERT_EQ(playerOne().board.grid.height, height);
    gameState.showBoundaries = 1;
    // The game's perspective, which the start of the run multiplied into the model-view
    // matrix, and the camera at rest.
    glutSetWindow(gameState.mainWindow);
    // Builds the matrix on the current stack without disturbing the game's own. The model-view
    // mode has to be the current one, since that is the matrix read back below.
    glPushMatrix();
    glLoadIdentity();
    gluPerspective(60.0, 800.0 / 800.0, 1.0, 80.0);
    const Matrix perspective = currentMatrix(GL_MODELVIEW_MATRIX);
    glPopMatrix();
    const Matrix camera = placed(perspective, {T(0, -5, -15)});
    const std::array<float, 4> green = {0, 0.7f, 0, 1}, blue = {0, 0, 0.5f, 1};
    // -2, 0 and 2 for the three heights, which puts the centres of the walls at 13, 15 and 17.
    const float lift = static_cast<float>(height - 10);
    // The floor's quarter turn about x points its z axis downwards, so the step of 0.01 lowers it
    // to y = -0.01, just under the level of the tiles. The last two walls are turned about y,
    // which makes their z offsets of 20 and -20 offsets along x.
    std::vector<Want> view = {
        rect(-20, -20, 20, 20, green, camera, {R(90, 1, 0, 0), T(0, 0, 0.01f)}),
        rect(-20, -20, 20, 20, blue, camera, {T(0, 15 + lift, -20)}),
        rect(-20, -20, 20, 20, blue, camera, {T(0, 15 + lift, 20)}),
        rect(-20, -20, 20, 20, blue, camera, {R(90, 0, 1, 0), T(0, 15 + lift, 20)}),
        rect(-20, -20, 20, 20, blue, camera, {R(90, 0, 1, 0), T(0, 15 + lift, -20)}),
    };
    const float half = height / 2.0f;
    // The boxes share a centre at half the height and grow with k; k = 0 is a flat one in the
    // middle. Heights 8, 10 and 12 give 5, 6 and 7 of them. The heights tried are even, so the
    // whole-number division here agrees with half.
    for (int k = 0; k <= height / 2; ++k)
      view.push_back(guideBox(
          camera, {T(-0.5f, half, -0.5f), {Step::SCALE, 3, static_cast<float>(k), 3, 0, nullptr}}));
    // Six columns along x and six along z, centred at -3, -2 and so on up to 2, which is even
    // about the -0.5 that the other boxes are centred on.
    for (int k = 0; k < 6; ++k) {
      const float f = static_cast<float>(k);
      view.push_back(
          guideBox(camera, {T(f - 3, half, -0.5f), {Step::SCALE, 0.5f, half, 3, 0, nullptr}}));
      view.push_back(
          guideBox(camera, {T(-0.5f, half, f - 3), {Step::SCALE, 3, half, 0.5f, 0, nullptr}}));
    }
    std::vector<DrawnItem> drawn;  // the pieces are models: left out
    // The filter leaves out the floor tiles too, because they are drawn as models; the game view
    // test below covers them.
    for (const DrawnItem& d : recordScreen(SCREEN_PLAY))
      if (d.kind == DRAWN_RECT || d.kind == DRAWN_GUIDE_BOX) drawn.push_back(d);
    expectDraws(drawn, view, "game view, height " + std::to_string(height));
    // The next height starts a new game, so this one is ended first.
    leaveGame();
  }
}

// A game in progress with every optional layer on, the camera moved off its rest position and
// one piece knocked out, drawn through the game's own perspective.
TEST_F(LayoutTest, TheGameViewPlacesFloorWallsTilesPiecesGuideAndBoundaries) {
  resetForGame();
  startGameAsCharacterScreen();
  ASSERT_EQ(gameState.screen, SCREEN_PLAY);
  // Each camera value is different and none is zero, so a mixed-up axis, a missing rotation or a
  // wrong order of rotations changes the matrix and fails the comparison.
  playerOne().camera.x = 1.5;
  playerOne().camera.y = -4;
  playerOne().camera.zoom = -16;
  playerOne().camera.tilt = 20;
  playerOne().camera.turn = 35;
  playerOne().camera.roll = 10;
  gameState.showGuidelines = 1;
  gameState.showBoundaries = 1;
  // Piece 0 has been played, piece 1 is the one knocked out and piece 2 is falling. Later pieces
  // are not wanted, so drawing one early would be reported.
  playerOne().board.currentPiece = 2;
  playerOne().board.pieces[1].active = -1;
  playerOne().board.pieces[2].level = 6;
  // The pieces are drawn at a quarter of their size, so 4 units of the model's own are one unit of
  // the board.
  translateInstance(playerOne().board.pieces[2], 4, 0, -4);
  // With nothing on the grid, the guide has to run from level 6 all the way down to level 0.
  clearGrid(playerOne().board.grid);

  // The game's perspective, which the start of the run multiplied into the model-view matrix.
  glutSetWindow(gameState.mainWindow);
  glPushMatrix();
  glLoadIdentity();
  gluPerspective(60.0, 800.0 / 800.0, 1.0, 80.0);
  const Matrix perspective = currentMatrix(GL_MODELVIEW_MATRIX);
  glPopMatrix();
  // The camera's move comes first and then tilt about x, turn about y and roll about z; rotations
  // do not commute, so this order is part of the layout.
  const Matrix camera =
      placed(perspective, {T(1.5f, -4, -16), R(20, 1, 0, 0), R(35, 0, 1, 0), R(10, 0, 0, 1)});
  const std::array<float, 4> green = {0, 0.7f, 0, 1}, blue = {0, 0, 0.5f, 1};
  std::vector<Want> view = {
      rect(-20, -20, 20, 20, green, camera, {R(90, 1, 0, 0), T(0, 0, 0.01f)}),
      rect(-20, -20, 20, 20, blue, camera, {T(0, 15, -20)}),
      rect(-20, -20, 20, 20, blue, camera, {T(0, 15, 20)}),
      rect(-20, -20, 20, 20, blue, camera, {R(90, 0, 1, 0), T(0, 15, 20)}),
      rect(-20, -20, 20, 20, blue, camera, {R(90, 0, 1, 0), T(0, 15, -20)}),
  };
  const float s = 4;  // the tile spacing
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // The scale comes before the translation, so the offsets count in half units: -7, -3 and 1
      // become -3.5, -1.5 and 0.5. The four tiles of a step fill a two by two square with the two
      // kinds on opposite corners, and the nine steps make a chequered floor of 36 tiles.
      view.push_back(model("tile", camera, {S(0.5f), T(j * s - 7, 0, i * s - 5)}));
      view.push_back(model("tile", camera, {S(0.5f), T(j * s - 5, 0, i * s - 5 - s / 2)}));
      view.push_back(model("tile_two", camera, {S(0.5f), T(j * s - 5, 0, i * s - 5)}));
      view.push_back(model("tile_two", camera, {S(0.5f), T(j * s - 7, 0, i * s - 5 - s / 2)}));
    }
  }
  const float start = static_cast<float>(playerOne().board.startLevel);
  // Piece 1 is missing on purpose: an inactive piece must not be drawn, and it would fail as
  // surplus if it were.
  for (int k : {0, 2}) {
    view.push_back(model(playerOne().board.pieces[k].name, camera,
                         {T(0, start, 0), S(0.25f), OWN(playerOne().board.pieces[k])}));
  }
  // Seven copies of the falling piece, one for each level from its own down to the floor. The copy
  // for k = 0 lies exactly on the piece wanted above, so that item has to be drawn twice.
  for (int k = 0; k <= 6; ++k) {
    view.push_back(model(playerOne().board.pieces[2].name, camera,
                         {T(0, start - k, 0), S(0.25f), OWN(playerOne().board.pieces[2])}));
  }
  // The lattice for the standard height of 10, three boxes a step and 18 in all, centred at y = 5.
  for (int k = 0; k <= 5; ++k) {
    const float f = static_cast<float>(k);
    view.push_back(guideBox(camera, {T(-0.5f, 5, -0.5f), {Step::SCALE, 3, f, 3, 0, nullptr}}));
    view.push_back(guideBox(camera, {T(f - 3, 5, -0.5f), {Step::SCALE, 0.5f, 5, 3, 0, nullptr}}));
    view.push_back(guideBox(camera, {T(-0.5f, 5, f - 3), {Step::SCALE, 3, 5, 0.5f, 0, nullptr}}));
  }
  expectDraws(recordScreen(SCREEN_PLAY), view, "game view");
}

// The panels draw with identity matrices in their own windows.
TEST_F(LayoutTest, ThePanelsShowTheirTextsAndPoseTheCharacter) {
  resetForGame();
  startGameAsCharacterScreen();
  playerOne().board.score = 1230;
  gameState.match.timeLeft = 57;
  gameState.match.weather = WEATHER_WINDY;
  // The same displayPanel draws all three panels and goes by the current window, so the window has
  // to be chosen before each recording.
  glutSetWindow(playerOne().panels.score);
  expectDraws(recordFrame(displayPanel),
              {smallText(-0.9f, 0.82f, "Round 1 of 8"), text(-0.9f, 0.6f, "Score:"),
               text(0.5f, 0.6f, "1230"), text(-0.9f, 0.3f, "Time Remaining:"),
               text(0.5f, 0.0f, "57"), text(-0.9f, -0.3f, "Game Mode:"), text(0.4f, -0.6f, "1 UP"),
               smallText(-0.9f, -0.9f, "Target: 200")},
              "score panel");
  glutSetWindow(playerOne().panels.weather);
  expectDraws(recordFrame(displayPanel), {text(0, 0, "Windy")}, "weather panel");

  struct PanelPose {
    const char* name;
    float turn, lift, scale;
  };
  // In the order of the characters' numbers, as the loop uses one index for the choice, the pose
  // and panelCharacterInstances.
  const PanelPose poses[CHARACTER_COUNT] = {
      {"Monk", -90, 0.5f, 0.15f},        {"Ranger", 180, 0.4f, 0.1f},
      {"Sprite", 180, 1.0f, 0.1f},       {"wizard", 0, 0.2f, 0.1f},
      {"whiteknight", 180, 0.1f, 0.16f}, {"blackknight", 180, 0.2f, 0.1f},
      {"Queen", -90, 0.1f, 0.2f},        {"King", 90, 0.1f, 0.2f},
  };
  glutSetWindow(playerOne().panels.character);
  for (int c = 0; c < CHARACTER_COUNT; ++c) {
    playerOne().character = c;
    const PanelPose& p = poses[c];
    // Two rectangles split the panel at y = 0 into a green floor and a blue wall. With identity
    // matrices a larger z lies farther away, so 0.5 puts them behind the origin of the character.
    // The lift is written before the scale and so counts in panel units: the Monk rises by 0.5,
    // not by 0.5 * 0.15.
    expectDraws(
        recordFrame(displayPanel),
        {rect(-1, -1, 1, 0, {0, 0.7f, 0, 1}, IDENTITY, {T(0, 0, 0.5f)}),
         rect(-1, 0, 1, 1, {0, 0, 0.5f, 1}, IDENTITY, {T(0, 0, 0.5f)}),
         model(p.name, IDENTITY,
               {R(p.turn, 0, 1, 0), T(0, p.lift, 0), S(p.scale), OWN(panelCharacterInstances[c])})},
        std::string("character panel with ") + p.name);
  }
}

}  // namespace
