// The weather drawn over the board's view. Everything here is a function of the records and the
// clock it is given, so the same moment always draws the same picture, and every GL state it
// touches is saved and given back.
#include "app/weather_view.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>

#include "app/game_state.h"
#include "app/kept_scene.h"
#include "render/draw.h"

namespace {

// The board's cells span x and z from BOARD_LOW to BOARD_LOW + GRID_SIZE in world units.
constexpr float BOARD_LOW = -3.5f;
constexpr float PIECE_SCALE = 0.25f;  // the view's scale from model units to cells
constexpr float TWO_PI = 6.2831853f;

// Which state the effects change; given back whole at the end.
constexpr GLbitfield SAVED_STATE = GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT |
                                   GL_DEPTH_BUFFER_BIT | GL_LINE_BIT | GL_POLYGON_BIT |
                                   GL_LIGHTING_BIT | GL_TRANSFORM_BIT | GL_SCISSOR_BIT;

// A repeatable value in [0, 1) for the n-th streak, crystal or glint, so that nothing needs to
// be remembered from frame to frame.
float scatter(int n, int salt) {
  unsigned int h =
      static_cast<unsigned int>(n) * 2654435761u + static_cast<unsigned int>(salt) * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return static_cast<float>(h & 0xffffu) / 65536.0f;
}

float seconds(int ms) { return static_cast<float>(ms) / 1000.0f; }

// Where a piece's model origin lands in the world, as the view places it.
struct Point {
  float x, y, z;
};
Point pieceOrigin(const Board& board, const ObjInstance& piece) {
  const float* m = piece.transform.m;
  return {m[12] * PIECE_SCALE, m[13] * PIECE_SCALE + static_cast<float>(board.startLevel),
          m[14] * PIECE_SCALE};
}

// The piece's own geometry through the view's placement, in whatever colour is current.
void drawPieceShape(const Board& board, const ObjInstance& piece) {
  glPushMatrix();
  glTranslatef(0.0f, static_cast<float>(board.startLevel), 0.0f);
  glScalef(PIECE_SCALE, PIECE_SCALE, PIECE_SCALE);
  applyInstanceTransform(piece);
  drawObjPlain(*piece.geometry);
  glPopMatrix();
}

// --- Lightning --------------------------------------------------------------------------

constexpr float BOLT_TOP = 22.0f;  // where the bolt leaves the sky, in levels
// The bolt's zigzag: sideways offsets of its joints from the straight line, top to bottom.
constexpr float BOLT_JOINTS[][2] = {
    {0.0f, 0.0f},   {0.6f, -0.3f}, {-0.4f, 0.5f}, {0.8f, 0.2f},
    {-0.2f, -0.6f}, {0.5f, 0.4f},  {-0.3f, 0.1f}, {0.0f, 0.0f},
};
constexpr int BOLT_JOINT_COUNT = sizeof(BOLT_JOINTS) / sizeof(BOLT_JOINTS[0]);
constexpr float BOLT_GLOW_WIDTH = 7.0f;
constexpr float BOLT_CORE_WIDTH = 2.5f;
constexpr float FLASH_ALPHA = 0.65f;

float boltJointX(Point to, int j) { return to.x + BOLT_JOINTS[j][0]; }
float boltJointY(Point to, int j) {
  float f = static_cast<float>(j) / (BOLT_JOINT_COUNT - 1);
  return BOLT_TOP + (to.y - BOLT_TOP) * f;
}
float boltJointZ(Point to, int j) { return to.z + BOLT_JOINTS[j][1]; }

void drawBolt(Point to, float fade) {
  for (int pass = 0; pass < 2; ++pass) {
    glLineWidth(pass == 0 ? BOLT_GLOW_WIDTH : BOLT_CORE_WIDTH);
    if (pass == 0) {
      glColor4f(0.55f, 0.65f, 1.0f, 0.45f * fade);
    } else {
      glColor4f(1.0f, 1.0f, 0.9f, fade);
    }
    glBegin(GL_LINE_STRIP);
    for (int j = 0; j < BOLT_JOINT_COUNT; ++j)
      glVertex3f(boltJointX(to, j), boltJointY(to, j), boltJointZ(to, j));
    glEnd();
  }
}

// The whole view whitened for a moment, through identity matrices.
void drawSkyFlash(const float colour[4]) {
  glDisable(GL_DEPTH_TEST);
  pushWindowMatrices();
  glColor4fv(colour);
  glRectf(-1.0f, -1.0f, 1.0f, 1.0f);
  popWindowMatrices();
}

// Pixels the bolt's glow may reach beyond its line's middle, and the glowing piece beyond its
// corners, rounding included.
constexpr int STRIKE_BOX_MARGIN = 6;

// The window's corners of a box, grown to hold each point as the view's matrices place it.
struct WindowBox {
  double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
  bool behindEye = false;  // a point at or behind the eye: its place is no bound
};
void holdPoint(WindowBox& box, const GLdouble modelView[16], const GLdouble projection[16],
               const GLint viewport[4], const float* p) {
  double eye[4], clip[4];
  for (int i = 0; i < 4; ++i)
    eye[i] =
        modelView[i] * p[0] + modelView[4 + i] * p[1] + modelView[8 + i] * p[2] + modelView[12 + i];
  for (int i = 0; i < 4; ++i)
    clip[i] = projection[i] * eye[0] + projection[4 + i] * eye[1] + projection[8 + i] * eye[2] +
              projection[12 + i] * eye[3];
  if (clip[3] <= 1e-6) {
    box.behindEye = true;
    return;
  }
  const double x = viewport[0] + (clip[0] / clip[3] + 1.0) * viewport[2] / 2.0;
  const double y = viewport[1] + (clip[1] / clip[3] + 1.0) * viewport[3] / 2.0;
  box.x0 = std::min(box.x0, x);
  box.x1 = std::max(box.x1, x);
  box.y0 = std::min(box.y0, y);
  box.y1 = std::max(box.y1, y);
}

// Scissors to the part of the viewport that the struck piece's glow and the bolt can reach: the
// box of the piece's corners and the bolt's joints, with a margin; the whole viewport when a
// point lies behind the eye.
void scissorToStrike(const Board& board, const ObjInstance& piece, Point top) {
  GLdouble projection[16], view[16], pieceView[16];
  GLint viewport[4];
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetDoublev(GL_MODELVIEW_MATRIX, view);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glPushMatrix();
  glTranslatef(0.0f, static_cast<float>(board.startLevel), 0.0f);
  glScalef(PIECE_SCALE, PIECE_SCALE, PIECE_SCALE);
  applyInstanceTransform(piece);
  glGetDoublev(GL_MODELVIEW_MATRIX, pieceView);
  glPopMatrix();
  WindowBox box;
  for (int v = 0; v < piece.geometry->num_vert; ++v)
    holdPoint(box, pieceView, projection, viewport, piece.geometry->vert[v]);
  for (int j = 0; j < BOLT_JOINT_COUNT; ++j) {
    const float joint[3] = {boltJointX(top, j), boltJointY(top, j), boltJointZ(top, j)};
    holdPoint(box, view, projection, viewport, joint);
  }
  int x0 = viewport[0], y0 = viewport[1], x1 = viewport[0] + viewport[2],
      y1 = viewport[1] + viewport[3];
  if (!box.behindEye) {
    x0 = std::max(x0, static_cast<int>(std::floor(box.x0)) - STRIKE_BOX_MARGIN);
    y0 = std::max(y0, static_cast<int>(std::floor(box.y0)) - STRIKE_BOX_MARGIN);
    x1 = std::min(x1, static_cast<int>(std::ceil(box.x1)) + STRIKE_BOX_MARGIN);
    y1 = std::min(y1, static_cast<int>(std::ceil(box.y1)) + STRIKE_BOX_MARGIN);
  }
  glEnable(GL_SCISSOR_TEST);
  glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

// The knocked-out piece glows where it stood while the bolt hits it; then the sky flashes. With
// the flash already laid over the kept picture, the picture is given back where the glow and the
// bolt reach, and the three are drawn there over it as in a whole frame.
void drawStrike(const Board& board, const WeatherLook& look) {
  float fade = 1.0f - static_cast<float>(look.sinceStrikeMs) / STRIKE_MS;
  float flash[4];
  const bool flashes = skyFlashOf(look, flash);
  if (look.struckPiece >= 0 && look.struckPiece < MAXOBJECTS) {
    const ObjInstance& piece = board.pieces[look.struckPiece];
    Point top = pieceOrigin(board, piece);
    top.y += 1.0f;
    if (look.flashLaid) {
      scissorToStrike(board, piece, top);
      showKeptColourInScissorBox();
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor4f(1.0f, 0.95f, 0.7f, 0.9f * fade);
    drawPieceShape(board, piece);
    drawBolt(top, fade);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else if (look.flashLaid) {
    return;
  }
  if (flashes) drawSkyFlash(flash);
}

// --- Wind -------------------------------------------------------------------------------

constexpr int STREAKS = 70;
constexpr float STREAK_RANGE = 20.0f;  // the streaks wrap round in a box this wide
constexpr float STREAK_HEIGHT = 12.0f;
constexpr float STREAK_SPEED = 9.0f;  // cells per second
constexpr float STREAK_LENGTH = 1.4f;
constexpr float STREAK_WIDTH = 2.0f;
// The wind's push as a direction in x and z, by its draw (0: none yet, blown along +x).
constexpr float WIND_DIRECTIONS[][2] = {{1, 0}, {-1, 0}, {1, 0}, {0, 1}, {0, -1}};

void drawWind(const WeatherLook& look) {
  int push = look.windPush >= 0 && look.windPush <= 4 ? look.windPush : 0;
  float dx = WIND_DIRECTIONS[push][0], dz = WIND_DIRECTIONS[push][1];
  float t = seconds(look.nowMs);
  glLineWidth(STREAK_WIDTH);
  glBegin(GL_LINES);
  for (int i = 0; i < STREAKS; ++i) {
    // Along the wind a streak travels and wraps; across it and in height it stays put.
    float along =
        std::fmod(scatter(i, 1) * STREAK_RANGE + STREAK_SPEED * (0.6f + 0.8f * scatter(i, 4)) * t,
                  STREAK_RANGE) -
        STREAK_RANGE / 2;
    float across = scatter(i, 2) * STREAK_RANGE - STREAK_RANGE / 2;
    float y = 0.3f + scatter(i, 3) * STREAK_HEIGHT + 0.25f * std::sin(3.0f * t + i);
    float x = dx * along - dz * across, z = dz * along + dx * across;
    glColor4f(0.95f, 0.9f, 0.75f, 0.75f);
    glVertex3f(x, y, z);
    glColor4f(0.95f, 0.9f, 0.75f, 0.0f);
    glVertex3f(x - dx * STREAK_LENGTH, y, z - dz * STREAK_LENGTH);
  }
  glEnd();
}

// --- Ice --------------------------------------------------------------------------------

constexpr float FROST_LIFT = 0.02f;  // above the tiles' tops at y = 0
constexpr float FROST_RIM_ALPHA = 0.6f;
constexpr float FROST_CENTRE_ALPHA = 0.2f;
constexpr int CRYSTALS_PER_TILE = 3;
constexpr float CRYSTAL_SIZE = 0.22f;
constexpr float GLINT_PERIOD = 1.6f;  // seconds between a piece's glints
constexpr float GLINT_SIZE = 0.35f;
constexpr float GLINT_OUT = 0.04f;  // off the corner towards the outside, clear of the faces

// Each tile frosted towards its rim, with a few crystals scratched on it.
void drawFrost() {
  glColor4f(0.85f, 0.93f, 1.0f, 1.0f);
  for (int cx = 0; cx < GRID_SIZE; ++cx) {
    for (int cz = 0; cz < GRID_SIZE; ++cz) {
      float x0 = BOARD_LOW + cx, z0 = BOARD_LOW + cz;
      const float rim[5][2] = {{x0, z0}, {x0 + 1, z0}, {x0 + 1, z0 + 1}, {x0, z0 + 1}, {x0, z0}};
      glBegin(GL_TRIANGLE_FAN);
      glColor4f(0.85f, 0.93f, 1.0f, FROST_CENTRE_ALPHA);
      glVertex3f(x0 + 0.5f, FROST_LIFT, z0 + 0.5f);
      glColor4f(0.9f, 0.96f, 1.0f, FROST_RIM_ALPHA);
      for (const auto& corner : rim) glVertex3f(corner[0], FROST_LIFT, corner[1]);
      glEnd();
    }
  }
  glColor4f(1.0f, 1.0f, 1.0f, 0.7f);
  glLineWidth(1.0f);
  glBegin(GL_LINES);
  for (int cell = 0; cell < GRID_SIZE * GRID_SIZE; ++cell) {
    for (int c = 0; c < CRYSTALS_PER_TILE; ++c) {
      int n = cell * CRYSTALS_PER_TILE + c;
      float x = BOARD_LOW + cell % GRID_SIZE + 0.2f + 0.6f * scatter(n, 5);
      float z = BOARD_LOW + cell / GRID_SIZE + 0.2f + 0.6f * scatter(n, 6);
      for (int arm = 0; arm < 3; ++arm) {  // a six-pointed star: three crossing strokes
        float a = TWO_PI * (arm / 6.0f + scatter(n, 7));
        float ax = CRYSTAL_SIZE * std::cos(a) / 2, az = CRYSTAL_SIZE * std::sin(a) / 2;
        glVertex3f(x - ax, FROST_LIFT, z - az);
        glVertex3f(x + ax, FROST_LIFT, z + az);
      }
    }
  }
  glEnd();
}

// A four-pointed star at one top corner of every piece in play, facing the viewer, each piece
// glinting in its own turn.
void drawGlints(const Board& board, const WeatherLook& look) {
  float view[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, view);
  // The eye's right and up in world units: the first two rows of the camera's rotation.
  float right[3] = {view[0], view[4], view[8]}, up[3] = {view[1], view[5], view[9]};
  float t = seconds(look.nowMs);
  int last = board.currentPiece < MAXOBJECTS ? board.currentPiece : MAXOBJECTS - 1;
  glLineWidth(2.0f);
  glBegin(GL_LINES);
  for (int k = 0; k <= last; ++k) {
    const ObjInstance& piece = board.pieces[k];
    if (piece.active != 1) continue;
    float phase = std::fmod(t / GLINT_PERIOD + scatter(k, 8), 1.0f);
    float shine = std::sin(phase * TWO_PI / 2);  // rises and falls once per period
    shine = shine * shine * shine;
    if (shine < 0.05f) continue;
    Point at = pieceOrigin(board, piece);
    float sx = scatter(k, 9) < 0.5f ? -1.0f : 1.0f, sz = scatter(k, 10) < 0.5f ? -1.0f : 1.0f;
    at = {at.x + sx * (0.5f + GLINT_OUT), at.y + 1.0f + GLINT_OUT, at.z + sz * (0.5f + GLINT_OUT)};
    float size = GLINT_SIZE * shine;
    for (const float* axis : {right, up}) {
      glColor4f(1.0f, 1.0f, 1.0f, 0.0f);
      glVertex3f(at.x - axis[0] * size, at.y - axis[1] * size, at.z - axis[2] * size);
      glColor4f(1.0f, 1.0f, 1.0f, shine);
      glVertex3f(at.x, at.y, at.z);
      glVertex3f(at.x, at.y, at.z);
      glColor4f(1.0f, 1.0f, 1.0f, 0.0f);
      glVertex3f(at.x + axis[0] * size, at.y + axis[1] * size, at.z + axis[2] * size);
    }
  }
  glEnd();
}

bool striking(const WeatherLook& look) {
  return look.sinceStrikeMs >= 0 && look.sinceStrikeMs < STRIKE_MS;
}

int glutClockMs() { return glutGet(GLUT_ELAPSED_TIME); }
int (*weatherClock)() = glutClockMs;

// The time the game has stood stopped, left out of the weather's clock: paused (or between
// games), counted from the first reading that finds it stopped to the first that finds it
// running again. Every frame reads the clock, so no pause goes unseen.
bool stopped = false;
int stoppedAtMs = 0;  // the clock's own reading when the stop was seen
int stoppedForMs = 0;

}  // namespace

int weatherClockMs() {
  int now = weatherClock();
  bool stopsNow = gameState.match.running != 1;
  if (stopsNow && !stopped) stoppedAtMs = now;
  if (!stopsNow && stopped) stoppedForMs += now - stoppedAtMs;
  stopped = stopsNow;
  return (stopped ? stoppedAtMs : now) - stoppedForMs;
}

void setWeatherClock(int (*clock)()) {
  weatherClock = clock ? clock : glutClockMs;
  stopped = false;
  stoppedForMs = 0;
}

WeatherLook weatherLookOf(const Match& match, const Play& play, const Player& player, int who,
                          int nowMs) {
  WeatherLook look;
  look.weather = match.weather;
  look.windPush = player.windPush;
  look.struckPiece = play.struckPiece[who];
  look.sinceStrikeMs = play.strikes[who] > 0 ? nowMs - play.strikeMs[who] : -1;
  look.nowMs = nowMs;
  return look;
}

bool skyFlashOf(const WeatherLook& look, float colour[4]) {
  if (!striking(look) || look.sinceStrikeMs >= FLASH_MS) return false;
  const float fade = 1.0f - static_cast<float>(look.sinceStrikeMs) / FLASH_MS;
  const float flash[4] = {0.9f, 0.92f, 1.0f, FLASH_ALPHA * fade};
  std::copy(flash, flash + 4, colour);
  return true;
}

bool skyFlashLaysUnderStrike(const WeatherLook& look, float colour[4]) {
  return look.weather != WEATHER_WINDY && look.weather != WEATHER_ICY && skyFlashOf(look, colour);
}

bool weatherMoves(const WeatherLook& look) {
  return look.weather == WEATHER_WINDY || look.weather == WEATHER_ICY || striking(look);
}

void drawWeatherView(const Board& board, const WeatherLook& look) {
  // What does not move draws nothing here: the frame steps may skip a still picture.
  if (!weatherMoves(look)) return;
  bool wind = look.weather == WEATHER_WINDY, ice = look.weather == WEATHER_ICY;
  glPushAttrib(SAVED_STATE);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_FOG);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  if (ice) {
    drawFrost();
    drawGlints(board, look);
  }
  if (wind) drawWind(look);
  if (striking(look)) drawStrike(board, look);
  glPopAttrib();
}
