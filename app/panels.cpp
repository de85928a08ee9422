// What the side panels draw. Every value shown is read afresh at each redraw; the frame timer
// redraws a panel at the frame after anything it may show has changed.
#include "app/panels.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cstdio>

#include "app/game_state.h"
#include "app/window_frames.h"
#include "board/footprints.h"
#include "models/obj_reader.h"
#include "render/draw.h"
#include "render/draw_text.h"

ObjMatData panelCharacterMaterials[CHARACTER_COUNT];
ObjInstance panelCharacterInstances[CHARACTER_COUNT];

namespace {

// What a text of the score panel shows: a fixed label or one of the three values.
enum ScoreText { SCORE_LABEL, SCORE_VALUE, SCORE_TIME, SCORE_MODE, SCORE_ROUND, SCORE_TARGET };

struct ScorePanelRow {
  ScoreText what;
  const char* label;
  float x, y;
  bool againstPrevious = false;  // on its label's line, placed against it (placeAgainst)
  bool runOnly = false;          // shown only in a one-player run, which has rounds and targets
  bool smallFont = false;
};

// The score stands on its label's line; the time and the mode one line below theirs. A run's
// round stands above the score and its target below the mode, in the small font: seven lines
// of the large one do not fit a quarter of a 640-pixel window.
// clang-format off
constexpr ScorePanelRow scorePanelRows[] = {
    {SCORE_ROUND, nullptr, -0.9f, 0.82f, false, true, true},
    {SCORE_LABEL, "Score:", -0.9f, 0.6f},
    {SCORE_VALUE, nullptr, 0.5f, 0.6f, true},
    {SCORE_LABEL, "Time Remaining:", -0.9f, 0.3f},
    {SCORE_TIME, nullptr, 0.5f, 0.0f},
    {SCORE_LABEL, "Game Mode:", -0.9f, -0.3f},
    {SCORE_MODE, nullptr, 0.4f, -0.6f},
    {SCORE_TARGET, nullptr, -0.9f, -0.9f, false, true, true},
};
// clang-format on
constexpr int SCORE_PANEL_ROWS = sizeof scorePanelRows / sizeof *scorePanelRows;

struct PlayerModeName {
  int mode;
  const char* name;
};
constexpr PlayerModeName playerModeNames[] = {{PLAYER_MODE_ONE, "1 UP"},
                                              {PLAYER_MODE_MATCH, "Vs."},
                                              {PLAYER_MODE_VS_COMPUTER, "Vs. CPU"},
                                              {PLAYER_MODE_NETWORK, "Network"}};
constexpr const char* BAD_MODE_NAME = "d'oh";

// Indexed by Weather; the fair weather is shown as sunny.
constexpr const char* weatherNames[] = {"Sunny", "Foggy", "Icy", "Windy", "Lightning", "Sunny"};
constexpr int WEATHER_NAMES = sizeof(weatherNames) / sizeof(weatherNames[0]);
constexpr const char* NO_WEATHER_NAME = "Sunny";

// The backdrop: a green lower half and a blue upper half.
struct BackdropHalf {
  float red, green, blue;
  float bottom, top;
};
constexpr BackdropHalf backdropHalves[] = {
    {0.0f, 0.7f, 0.0f, -1.0f, 0.0f},
    {0.0f, 0.0f, 0.5f, 0.0f, 1.0f},
};
constexpr float BACKDROP_DEPTH = 0.5f;

constexpr int NUMBER_TEXT = 16;

// The next piece's place: left of the time, between its label and the mode's.
constexpr float NEXT_PIECE_X = -0.55f;
constexpr float NEXT_PIECE_Y = 0.06f;
constexpr int NEXT_PIECE_CELL = 9;
// A match's: between the time's label and its value, smaller.
constexpr float MATCH_NEXT_PIECE_X = 0.0f;
constexpr float MATCH_NEXT_PIECE_Y = 0.25f;
constexpr int MATCH_NEXT_PIECE_CELL = 7;

void clearPanel() {
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Bitmap text takes its colour from the raster position, which lighting and texturing would
// change: texts are drawn with both off, in yellow.
void beginPanelText() {
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glColor3f(1.0f, 1.0f, 0.0f);
}

// The panel's one swap; its next frame comes from the frame timer.
void finishPanel() { glutSwapBuffers(); }

const char* playerModeName(int mode) {
  for (const PlayerModeName& row : playerModeNames) {
    if (row.mode == mode) return row.name;
  }
  std::printf("\n************Bad switch in function score display*********\n");
  return BAD_MODE_NAME;
}

}  // namespace

void drawScorePanel(const Player& owner, const GameState& state) {
  const char* mode = playerModeName(state.playerMode);
  char score[NUMBER_TEXT], time[NUMBER_TEXT], round[NUMBER_TEXT * 2], target[NUMBER_TEXT * 2];
  std::snprintf(score, sizeof score, "%d", owner.board.score);
  std::snprintf(time, sizeof time, "%d", state.match.timeLeft);
  std::snprintf(round, sizeof round, "Round %d of %d", state.round + 1, GameState::finalRound + 1);
  std::snprintf(target, sizeof target, "Target: %d", state.targetScore);
  const char* values[] = {nullptr, score, time, mode, round, target};
  bool inRun = state.playerMode == PLAYER_MODE_ONE;

  clearPanel();
  beginPanelText();
  glPushMatrix();
  // The values stand against their labels' large glyphs; in the small font, whose glyphs are
  // less than half as wide, the table's places keep them clear. A run's round and target are in
  // the small font at every size.
  PanelText large[SCORE_PANEL_ROWS], small[SCORE_PANEL_ROWS], alwaysSmall[SCORE_PANEL_ROWS];
  int count = 0, smallCount = 0;
  for (const ScorePanelRow& row : scorePanelRows) {
    if (row.runOnly && !inRun) continue;
    const char* text = row.what == SCORE_LABEL ? row.label : values[row.what];
    if (row.smallFont) {
      alwaysSmall[smallCount++] = {row.x, row.y, text};
      continue;
    }
    float x = row.againstPrevious && count > 0
                  ? placeAgainst(large[count - 1].x, large[count - 1].text, row.x, text)
                  : row.x;
    large[count] = {x, row.y, text};
    small[count] = {row.x, row.y, text};
    ++count;
  }
  bool fits = largeTextsFit(large, count);
  drawPanelTexts(fits ? large : small, count, fits);
  drawPanelTexts(alwaysSmall, smallCount, false);
  if (state.showNextPiece == 1)
    drawNextPiece(owner.board, NEXT_PIECE_X, NEXT_PIECE_Y, NEXT_PIECE_CELL);
  glPopMatrix();
  finishPanel();
}

namespace {
const char* (*matchPanelNote)(int who) = nullptr;
}  // namespace

void useMatchPanelNote(const char* (*note)(int who)) { matchPanelNote = note; }

void drawMatchScorePanel(const Player& owner, const GameState& state) {
  const int who = static_cast<int>(&owner - state.players);
  const char* note = matchPanelNote ? matchPanelNote(who) : nullptr;
  char score[NUMBER_TEXT], time[NUMBER_TEXT], attacks[NUMBER_TEXT * 2];
  std::snprintf(score, sizeof score, "%d", owner.board.score);
  std::snprintf(time, sizeof time, "%d", state.match.timeLeft);
  std::snprintf(attacks, sizeof attacks, "%s %d", attackPieceFor(owner.board.stones).label,
                state.play.attacksReceived[who]);
  clearPanel();
  beginPanelText();
  // The board's player by the match's names: "Player 1" and "Player 2" at one keyboard, "You"
  // and "The computer" against it.
  const PanelText rows[] = {
      {-0.9f, 0.55f, "Score:"},
      {0.4f, 0.55f, score},
      {-0.9f, 0.05f, "Time:"},
      {0.4f, 0.05f, time},
      {-0.9f, -0.45f, note ? note : state.play.names[who].name},
      {-0.9f, -0.9f, state.play.attacksReceived[who] ? attacks : ""},
  };
  constexpr int ROWS = sizeof rows / sizeof *rows;
  drawPanelTexts(rows, ROWS, largeTextsFit(rows, ROWS));
  // Between the time's label and its value.
  if (state.showNextPiece == 1)
    drawNextPiece(owner.board, MATCH_NEXT_PIECE_X, MATCH_NEXT_PIECE_Y, MATCH_NEXT_PIECE_CELL);
  finishPanel();
}

void drawNextPiece(const Board& board, float x, float y, int cellPixels) {
  int next = board.currentPiece + 1;
  if (next >= MAXOBJECTS) return;
  const ObjInstance& piece = board.pieces[next];
  if (!isPieceKind(piece.kind)) return;
  const CellList& cells = FOOTPRINTS[footprintFor(piece.kind, piece.orientation)].cells;
  int viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  float w = 2.0f * cellPixels / std::max(1, viewport[2]);
  float h = 2.0f * cellPixels / std::max(1, viewport[3]);
  // Centred on the footprint's bounding box; a cell further into the board stands higher.
  int lowX = 0, highX = 0, lowZ = 0, highZ = 0;
  for (int i = 0; i < cells.count; ++i) {
    lowX = std::min(lowX, cells.cells[i].dx);
    highX = std::max(highX, cells.cells[i].dx);
    lowZ = std::min(lowZ, cells.cells[i].dz);
    highZ = std::max(highZ, cells.cells[i].dz);
  }
  float left = x - w * (highX - lowX + 1) / 2.0f, top = y + h * (highZ - lowZ + 1) / 2.0f;
  glColor3fv(plainPieceColour(piece.kind));
  for (int i = 0; i < cells.count; ++i) {
    float cx = left + w * (cells.cells[i].dx - lowX), cy = top - h * (cells.cells[i].dz - lowZ);
    // A pixel's gap between the cells shows the shape's parts.
    drawRect(cx, cy - h + h / cellPixels, cx + w - w / cellPixels, cy);
  }
  glColor3f(1.0f, 1.0f, 0.0f);
}

void drawWeatherPanel(const Player&, const GameState& state) {
  int weather = state.match.weather;
  const char* name = NO_WEATHER_NAME;
  if (state.weatherOn != -1 && weather >= 0 && weather < WEATHER_NAMES) {
    name = weatherNames[weather];
  }
  clearPanel();
  beginPanelText();
  const PanelText text = {0.0f, 0.0f, name};
  drawPanelTexts(&text, 1, largeTextsFit(&text, 1));
  finishPanel();
}

void drawCharacterPanel(const Player& owner, const GameState&) {
  const int character = owner.character;
  const bool figure = character >= 0 && character < CHARACTER_COUNT;
  clearPanel();
  glPushMatrix();
  // The backdrop is tinted by the figure's own texture as drawing the figure leaves it (its
  // last corner's texture coordinate), which is how the panel looks; set at every frame, so
  // that the picture depends on the character shown alone, never on what the panel drew
  // before (another character, after "w" or "e"). Unlit, like the figure.
  glDisable(GL_LIGHTING);
  glNormal3f(0.0f, 0.0f, 1.0f);
  if (figure)
    takeTextureOf(panelCharacterInstances[character]);
  else
    glDisable(GL_TEXTURE_2D);
  for (const BackdropHalf& half : backdropHalves) {
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, BACKDROP_DEPTH);
    glColor3f(half.red, half.green, half.blue);
    drawRect(-1.0f, half.bottom, 1.0f, half.top);
    glPopMatrix();
  }
  if (figure) {
    const PanelPose& pose = CHARACTERS[character].panel;
    glPushMatrix();
    glRotatef(pose.turn, 0.0f, 1.0f, 0.0f);
    glTranslatef(0.0f, pose.lift, 0.0f);
    glScalef(pose.scale, pose.scale, pose.scale);
    drawInstance(panelCharacterInstances[character]);
    glPopMatrix();
  }
  glPopMatrix();
  finishPanel();
}

void reshapePanel(int width, int height) {
  noteReshape();
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void loadPanelCharacters() {
  // The texture names of an earlier load died with the panel's old context; the geometry is
  // the catalogue's, parsed once at start-up.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int i = 0; i < CHARACTER_COUNT; ++i) {
    loadCharacterCopy(i, panelCharacterMaterials[i], panelCharacterInstances[i]);
  }
}
