// The game view: fog by the weather, the end checks, then floor, walls, tiles, pieces, the
// drop guide and the board's wire boundaries, all drawn afresh every frame.
#include "app/game_view.h"

#include <GL/freeglut.h>

#include <cstdio>

#include "app/catalogue.h"
#include "app/game_flow.h"
#include "app/game_state.h"
#include "app/pieces.h"
#include "board/grid.h"
#include "models/draw.h"

namespace {

constexpr float FOG_DENSITY = 0.2f;
// Start and end do not act in the exponential mode; they are set all the same.
constexpr float FOG_START = -100.0f;
constexpr float FOG_END = 10000.0f;

// One world unit per board cell; the piece models have four units per cell.
constexpr float PIECE_SCALE = 0.25f;
constexpr float TILE_SCALE = 0.5f;
constexpr float HALF_EXTENT = 20.0f;  // floor and walls are 40 x 40 squares
constexpr float FLOOR_DROP = 0.01f;

// The first condition that holds ends the game, with its console line.
struct EndCheck {
  bool (*holds)();
  const char* line;
};
constexpr EndCheck endChecks[] = {
    {[] { return gameState.currentPiece == MAXOBJECTS; }, "\n*********at MAXOBJECTS*********\n"},
    {[] { return topRowsReached() != 0; }, "\nTop 2 rows met\n"},
    {[] { return gameState.entryBlocked == 1; }, "\nNo room for the next piece\n"},
    {[] { return gameState.timeLeft <= 0; }, "\ntime up\n"},
};

// Walls: an optional quarter turn about y, then a translation.
struct Wall {
  float turn;
  float x, y, z;
};
constexpr Wall walls[] = {
    {0.0f, 0.0f, 15.0f, -20.0f},   // back
    {0.0f, 0.0f, 15.0f, 20.0f},    // front
    {90.0f, 0.0f, 15.0f, 20.0f},   // right
    {90.0f, 0.0f, 15.0f, -20.0f},  // left
};

// Each group of four tiles, in tile-model units with s the tile spacing:
// x = j*s + xOffset, z = i*s + zOffset + zHalfSpacings * s/2.
struct TilePlacement {
  bool second;  // tileTwoInstance rather than tileInstance
  float xOffset, zOffset;
  float zHalfSpacings;
};
constexpr TilePlacement tilePlacements[] = {
    {false, -7.0f, -5.0f, 0.0f},
    {false, -5.0f, -5.0f, -1.0f},
    {true, -5.0f, -5.0f, 0.0f},
    {true, -7.0f, -5.0f, -1.0f},
};
constexpr int TILE_GROUPS_PER_SIDE = 3;

// The boundary lattice: for k from 0 to 5, three boxes each. A box's translation and scale
// are linear in k: value = base + perK * k.
struct BoundaryBox {
  float tx, txK, ty, tz, tzK;
  float sx, sy, syK, sz;
};
constexpr BoundaryBox boundaryBoxes[] = {
    {-0.5f, 0.0f, 5.0f, -0.5f, 0.0f, 3.0f, 0.0f, 1.0f, 3.0f},  // outline of levels 5 - k, 5 + k
    {-3.0f, 1.0f, 5.0f, -0.5f, 0.0f, 0.5f, 5.0f, 0.0f, 3.0f},  // between the x columns
    {-0.5f, 0.0f, 5.0f, -3.0f, 1.0f, 3.0f, 5.0f, 0.0f, 0.5f},  // between the z rows
};
constexpr int BOUNDARY_STEPS = 6;

void applyFog() {
  if (gameState.weather == WEATHER_FOGGY) {
    const float* fog = GameState::fogColour;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glClearColor(fog[0], fog[1], fog[2], fog[3]);
    glColor3f(1.0f, 1.0f, 1.0f);
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_EXP);
    glFogf(GL_FOG_DENSITY, FOG_DENSITY);
    glFogfv(GL_FOG_COLOR, fog);
    glFogf(GL_FOG_START, FOG_START);
    glFogf(GL_FOG_END, FOG_END);
  } else {
    glDisable(GL_FOG);
  }
}

bool gameIsOver() {
  for (const EndCheck& check : endChecks) {
    if (check.holds()) {
      std::printf("%s", check.line);
      endGame();
      return true;
    }
  }
  return false;
}

void drawSquare() { drawRect(-HALF_EXTENT, -HALF_EXTENT, HALF_EXTENT, HALF_EXTENT); }

void drawFloorAndWalls() {
  glPushMatrix();
  glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
  glTranslatef(0.0f, 0.0f, FLOOR_DROP);
  glColor3f(0.0f, 0.7f, 0.0f);
  drawSquare();
  glPopMatrix();
  for (const Wall& wall : walls) {
    glPushMatrix();
    if (wall.turn != 0.0f) glRotatef(wall.turn, 0.0f, 1.0f, 0.0f);
    glTranslatef(wall.x, wall.y, wall.z);
    glColor3f(0.0f, 0.0f, 0.5f);
    drawSquare();
    glPopMatrix();
  }
}

// Every tile is scaled by the same matrix and drawInstance restores the matrix it was given,
// so the scale is set once for all 36. The tiles never overlap, so they are drawn one
// placement row at a time: the texture environment and binding change twice per frame rather
// than at every tile, and the picture is the same.
void drawTiles() {
  const float s = static_cast<float>(GameState::tileSpacing);
  glPushMatrix();
  glScalef(TILE_SCALE, TILE_SCALE, TILE_SCALE);
  for (const TilePlacement& place : tilePlacements) {
    ObjInstance& tile = place.second ? tileTwoInstance : tileInstance;
    for (int i = 0; i < TILE_GROUPS_PER_SIDE; ++i) {
      for (int j = 0; j < TILE_GROUPS_PER_SIDE; ++j) {
        resetInstanceTransform(tile);
        offsetInstance(tile, j * s + place.xOffset, 0.0f,
                       i * s + place.zOffset + place.zHalfSpacings * s / 2);
        drawInstance(tile);
      }
    }
  }
  glPopMatrix();
}

void drawPieceAt(const ObjInstance& piece, float lift) {
  glPushMatrix();
  glTranslatef(0.0f, lift, 0.0f);
  glScalef(PIECE_SCALE, PIECE_SCALE, PIECE_SCALE);
  drawInstance(piece);
  glPopMatrix();
}

// The piece layer's lift and scale are the same for every piece: set once per frame.
void drawPieces() {
  int last = gameState.currentPiece < MAXOBJECTS ? gameState.currentPiece : MAXOBJECTS - 1;
  glPushMatrix();
  glTranslatef(0.0f, static_cast<float>(gameState.startLevel), 0.0f);
  glScalef(PIECE_SCALE, PIECE_SCALE, PIECE_SCALE);
  for (int k = 0; k <= last; ++k) {
    if (pieces[k].active == 1) drawInstance(pieces[k]);
  }
  glPopMatrix();
}

// Wireframe copies of the active piece at its own height and every level below it.
void drawDropGuide() {
  const ObjInstance& piece = pieces[gameState.currentPiece];
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  for (int k = 0; k <= piece.level; ++k) {
    drawPieceAt(piece, static_cast<float>(gameState.startLevel - k));
  }
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void drawBoundaries() {
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  for (int k = 0; k < BOUNDARY_STEPS; ++k) {
    for (const BoundaryBox& box : boundaryBoxes) {
      glPushMatrix();
      glTranslatef(box.tx + box.txK * k, box.ty, box.tz + box.tzK * k);
      glScalef(box.sx, box.sy + box.syK * k, box.sz);
      drawGuideBox();
      glPopMatrix();
    }
  }
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

}  // namespace

void drawGameView() {
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  applyFog();
  // The active piece is part of the grid whenever the top rows are tested.
  if (hasActivePiece()) markShape(pieces[gameState.currentPiece], 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (gameIsOver()) return;

  glPushMatrix();
  glTranslatef(static_cast<float>(gameState.camX), static_cast<float>(gameState.camY),
               static_cast<float>(gameState.camZoom));
  glRotatef(static_cast<float>(gameState.camTilt), 1.0f, 0.0f, 0.0f);
  glRotatef(static_cast<float>(gameState.camTurn), 0.0f, 1.0f, 0.0f);
  glRotatef(static_cast<float>(gameState.camRoll), 0.0f, 0.0f, 1.0f);
  drawFloorAndWalls();
  drawTiles();
  drawPieces();
  if (gameState.showGuidelines == 1 && gameState.currentPiece < MAXOBJECTS) drawDropGuide();
  if (gameState.showBoundaries == 1) drawBoundaries();
  glPopMatrix();
  // The dispatch swaps once more after this, as after every screen; deliberate.
  glutSwapBuffers();
  glutPostRedisplay();
}
