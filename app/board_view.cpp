// A board's view (the game screen's, in app/ as it draws the game's records): fog by the weather,
// then floor, walls, tiles, pieces, the drop guide and the board's wire boundaries, all in
// immediate mode every frame, drawn from const records.
#include "app/board_view.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "models/catalogue.h"
#include "render/catalogue_gl.h"
#include "render/draw.h"

namespace {

// The density as seen from the one-player game's start camera (a Camera's start values).
// Another camera (the match's, farther off; one the player zoomed) scales it by the ratio of
// the distances, so that the board shows through the fog as much as from the start camera:
// the exponential fog lets exp(-density * distance) of a colour through.
constexpr float FOG_DENSITY = 0.2f;
constexpr double NEAREST_FOG_DISTANCE = 1.0;  // a camera on the board gets no denser fog
// The centre of the board's tiles in world units.
constexpr double BOARD_CENTRE_X = -0.5, BOARD_CENTRE_Z = -0.5;
// Start and end do not act in the exponential mode; they are set all the same.
constexpr float FOG_START = -100.0f;
constexpr float FOG_END = 10000.0f;

// One world unit per board cell; the piece models have four units per cell.
constexpr float PIECE_SCALE = 0.25f;
constexpr float TILE_SCALE = 0.5f;
constexpr float HALF_EXTENT = 20.0f;  // floor and walls are 40 x 40 squares
constexpr float FLOOR_DROP = 0.01f;

// Walls: an optional quarter turn about y, then a translation. The lift is the standard
// tower's; a taller or lower tower lifts them by the levels it differs, so they reach as far
// above its top. Each faces the board: its normal is +z or -z of its own square.
struct Wall {
  float turn;
  float x, y, z;
  float normalZ;
};
constexpr Wall walls[] = {
    {0.0f, 0.0f, 15.0f, -20.0f, 1.0f},   // back
    {0.0f, 0.0f, 15.0f, 20.0f, -1.0f},   // front
    {90.0f, 0.0f, 15.0f, 20.0f, -1.0f},  // right
    {90.0f, 0.0f, 15.0f, -20.0f, 1.0f},  // left
};
// The floor's square, turned down into the x-z plane, faces up along its -z.
constexpr float FLOOR_NORMAL_Z = -1.0f;
// Floor and walls are matte and give no light of their own; their ambient and diffuse follow
// the colour (colour material).
constexpr float MATTE_SPECULAR[4] = {0.0f, 0.0f, 0.0f, 1.0f};
constexpr float NO_EMISSION[4] = {0.0f, 0.0f, 0.0f, 1.0f};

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

// The boundary lattice, centred on the tower's half height h: for k from 0, three boxes each.
// A box's x and z are linear in k (value = base + perK * k); its y scale is k for the level
// outlines (levels h - k and h + k, k up to h) and h for the column walls (k up to the board's
// columns). The steps interleave the three as long as each has one.
struct BoundaryBox {
  float tx, txK, tz, tzK;
  float sx, sz;
  bool levelOutline;
};
constexpr BoundaryBox boundaryBoxes[] = {
    {-0.5f, 0.0f, -0.5f, 0.0f, 3.0f, 3.0f, true},   // outline of levels h - k, h + k
    {-3.0f, 1.0f, -0.5f, 0.0f, 0.5f, 3.0f, false},  // between the x columns
    {-0.5f, 0.0f, -3.0f, 1.0f, 3.0f, 0.5f, false},  // between the z rows
};

constexpr float TILE_SPACING = 4.0f;

void applyFog(Weather weather) {
  if (weather == WEATHER_FOGGY) {
    const float* fog = FOG_COLOUR;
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

// Turns the pair (a, b) by `degrees` in its plane, as a GL rotation turns x towards y.
void turnPair(double& a, double& b, double degrees) {
  constexpr double RADIANS_PER_DEGREE = 3.14159265358979323846 / 180.0;
  const double c = std::cos(degrees * RADIANS_PER_DEGREE),
               s = std::sin(degrees * RADIANS_PER_DEGREE);
  const double turnedA = a * c - b * s;
  b = a * s + b * c;
  a = turnedA;
}

// The distance from the camera's eye to the board's centre: the centre through the camera's
// roll, turn and tilt, then its translation, as drawBoardView applies them.
double boardDistance(const Camera& camera) {
  double x = BOARD_CENTRE_X, y = 0.0, z = BOARD_CENTRE_Z;
  turnPair(x, y, camera.roll);  // about z
  turnPair(z, x, camera.turn);  // about y
  turnPair(y, z, camera.tilt);  // about x
  x += camera.x;
  y += camera.y;
  z += camera.zoom;
  return std::sqrt(x * x + y * y + z * z);
}

// The fog's density for this camera; set whether fog is on or not (it acts only while on).
void setFogDensityFor(const Camera& camera) {
  static const double reference = boardDistance(Camera{});
  double distance = std::max(boardDistance(camera), NEAREST_FOG_DISTANCE);
  glFogf(GL_FOG_DENSITY, static_cast<float>(FOG_DENSITY * reference / distance));
}

void drawSquare() { drawRect(-HALF_EXTENT, -HALF_EXTENT, HALF_EXTENT, HALF_EXTENT); }

void drawFloorAndWalls(const Grid& grid) {
  const float lift = static_cast<float>(grid.height - TOWER_STANDARD_HEIGHT);
  // Plain colour: the lighting set up for a new game turns texturing on, and the first frame
  // must not lay the last bound texture over the floor. The normal and the material are set
  // here too, so that the floor's and the walls' shade never depends on what was drawn before
  // them (the last piece of the frame before, or the other half's board in a match).
  glDisable(GL_TEXTURE_2D);
  glMaterialfv(GL_FRONT, GL_SPECULAR, MATTE_SPECULAR);
  glMaterialfv(GL_FRONT, GL_EMISSION, NO_EMISSION);
  glPushMatrix();
  glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
  glTranslatef(0.0f, 0.0f, FLOOR_DROP);
  glColor3f(0.0f, 0.7f, 0.0f);
  glNormal3f(0.0f, 0.0f, FLOOR_NORMAL_Z);
  drawSquare();
  glPopMatrix();
  for (const Wall& wall : walls) {
    glPushMatrix();
    if (wall.turn != 0.0f) glRotatef(wall.turn, 0.0f, 1.0f, 0.0f);
    glTranslatef(wall.x, wall.y + lift, wall.z);
    glColor3f(0.0f, 0.0f, 0.5f);
    glNormal3f(0.0f, 0.0f, wall.normalZ);
    drawSquare();
    glPopMatrix();
  }
}

// Every tile is scaled by the same matrix and drawInstance restores the matrix it was given,
// so the scale is set once for all 36. The tiles never overlap, so they are drawn one
// placement row at a time: the texture environment and binding change twice per frame rather
// than at every tile, and the picture is the same. Each tile is placed on a copy of the
// catalogue's instance, which the view leaves as it is.
void drawTiles() {
  const float s = TILE_SPACING;
  glPushMatrix();
  glScalef(TILE_SCALE, TILE_SCALE, TILE_SCALE);
  for (const TilePlacement& place : tilePlacements) {
    ObjInstance tile = place.second ? tileTwoInstance : tileInstance;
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

// The piece layer's lift and scale are the same for every piece: set once per frame. The
// falling piece above `highestLevel` is lowered to it.
void drawPieces(const Board& board, int highestLevel) {
  int last = board.currentPiece < MAXOBJECTS ? board.currentPiece : MAXOBJECTS - 1;
  glPushMatrix();
  glTranslatef(0.0f, static_cast<float>(board.startLevel), 0.0f);
  glScalef(PIECE_SCALE, PIECE_SCALE, PIECE_SCALE);
  for (int k = 0; k <= last; ++k) {
    const ObjInstance& piece = board.pieces[k];
    if (piece.active != 1) continue;
    int above = highestLevel == ALL_LEVELS_SHOWN ? 0 : piece.level - highestLevel;
    if (k == board.currentPiece && above > 0) {
      glPushMatrix();
      glTranslatef(0.0f, -static_cast<float>(above) / PIECE_SCALE, 0.0f);
      drawInstance(piece);
      glPopMatrix();
    } else {
      drawInstance(piece);
    }
  }
  glPopMatrix();
}

// How the drop guide shows: a faint column filled in, its copies outlined bright over it. The
// colours hold by themselves: lighting and texture are off for the guide.
constexpr float GUIDE_FILL[4] = {1.0f, 0.95f, 0.4f, 0.16f};
constexpr float GUIDE_EDGE[4] = {1.0f, 1.0f, 0.35f, 0.95f};
constexpr float GUIDE_LINE_WIDTH = 2.0f;

// One copy of the active piece lifted to a level, as the pieces are placed; `record` notes it
// as a drawn instance, once per copy.
void drawGuideCopy(const ObjInstance& piece, float lift, bool record) {
  glPushMatrix();
  glTranslatef(0.0f, lift, 0.0f);
  glScalef(PIECE_SCALE, PIECE_SCALE, PIECE_SCALE);
  applyInstanceTransform(piece);
  if (record) recordDrawn(DRAWN_INSTANCE, piece.name, 0.0f, 0.0f);
  drawObjPlain(*piece.geometry);
  glPopMatrix();
}

// Copies of the active piece at its own height and every level below it, straight through
// any pieces in the way: a translucent column with bright wire edges. Neither writes depth, so
// the column hides nothing behind it.
void drawDropGuide(const Board& board) {
  const ObjInstance& piece = board.pieces[board.currentPiece];
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT |
               GL_LINE_BIT | GL_POLYGON_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glColor4fv(GUIDE_FILL);
  for (int k = 0; k <= piece.level; ++k)
    drawGuideCopy(piece, static_cast<float>(board.startLevel - k), false);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glLineWidth(GUIDE_LINE_WIDTH);
  glColor4fv(GUIDE_EDGE);
  for (int k = 0; k <= piece.level; ++k)
    drawGuideCopy(piece, static_cast<float>(board.startLevel - k), true);
  glPopAttrib();
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

// The lattice follows the tower's height; the heights offered are even, so its outlines fall
// on whole levels.
void drawBoundaries(const Grid& grid) {
  const float half = static_cast<float>(grid.height) / 2.0f;
  const int outlineSteps = grid.height / 2 + 1;
  const int columnSteps = grid.size;
  const int steps = outlineSteps > columnSteps ? outlineSteps : columnSteps;
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  for (int k = 0; k < steps; ++k) {
    for (const BoundaryBox& box : boundaryBoxes) {
      if (k >= (box.levelOutline ? outlineSteps : columnSteps)) continue;
      glPushMatrix();
      glTranslatef(box.tx + box.txK * k, half, box.tz + box.tzK * k);
      glScalef(box.sx, box.levelOutline ? static_cast<float>(k) : half, box.sz);
      drawGuideBox();
      glPopMatrix();
    }
  }
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

}  // namespace

void beginBoardFrame(Weather weather) {
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  applyFog(weather);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

namespace {

void applyCamera(const Camera& camera) {
  glTranslatef(static_cast<float>(camera.x), static_cast<float>(camera.y),
               static_cast<float>(camera.zoom));
  glRotatef(static_cast<float>(camera.tilt), 1.0f, 0.0f, 0.0f);
  glRotatef(static_cast<float>(camera.turn), 0.0f, 1.0f, 0.0f);
  glRotatef(static_cast<float>(camera.roll), 0.0f, 0.0f, 1.0f);
}

}  // namespace

void drawBoardView(const Board& board, const Camera& camera, const BoardViewAids& aids) {
  drawBoardScene(board, camera, aids);
  drawBoardWeather(board, camera, aids.weather);
}

void drawBoardScene(const Board& board, const Camera& camera, const BoardViewAids& aids) {
  glPushMatrix();
  applyCamera(camera);
  setFogDensityFor(camera);
  useSceneLighting();
  drawFloorAndWalls(board.grid);
  // The tiles and the pieces are closed solids seen from outside: each back face lies behind a
  // front face of its own model, so none is drawn (on a full board their rasterising was about
  // a third of the frame). The guide, the lattice and the weather are drawn from both sides.
  glEnable(GL_CULL_FACE);
  drawTiles();
  drawPieces(board, aids.highestLevel);
  glDisable(GL_CULL_FACE);
  if (aids.guide && board.currentPiece < MAXOBJECTS) drawDropGuide(board);
  if (aids.boundaries) drawBoundaries(board.grid);
  glPopMatrix();
}

void drawBoardWeather(const Board& board, const Camera& camera, const WeatherLook& look) {
  glPushMatrix();
  applyCamera(camera);
  drawWeatherView(board, look);
  glPopMatrix();
}

void addBoardToSceneKey(SceneKey& key, const Board& board, const Camera& camera,
                        const BoardViewAids& aids) {
  // The aids and the camera as the view uses them, field by field: a camera made for the frame
  // (the match's fixed one) holds whatever its padding held.
  struct Shown {
    int guide, boundaries, highestLevel;
    Weather weather;
    double camera[6];
  } shown;
  std::memset(&shown, 0, sizeof shown);
  shown.guide = aids.guide;
  shown.boundaries = aids.boundaries;
  shown.highestLevel = aids.highestLevel;
  shown.weather = aids.weather.weather;
  const double fields[6] = {camera.x, camera.y, camera.zoom, camera.tilt, camera.turn, camera.roll};
  std::memcpy(shown.camera, fields, sizeof fields);
  addToSceneKey(key, &shown, sizeof shown);
  // The board as its records hold it, in the game's state: only what was written there since
  // differs.
  addToSceneKey(key, &board, sizeof board);
}
