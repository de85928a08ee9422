// The character figures. Each is built facing -z with its feet at y = 0 out of convex parts,
// then scaled, lifted and turned to its placement, and its faces ordered for a viewer in front
// of it who draws without a depth test (the character panel does).
#include "tools/assets/figures.h"

#include <cmath>
#include <vector>

#include "tools/assets/paint.h"

// How each figure is placed. The screens that show a figure scale it (s), lift it (l) and, in
// the character panel, turn it (a) about the vertical axis, all with identity projections, so
// its model y must satisfy l + s * y inside -1..1 on every such screen, clear of the texts at
// +-0.8 on the character screen:
//   character screen: Monk, white knight, Queen, King s 0.1 l 0.1; Ranger, wizard, black
//   knight s 0.05 l 0; Sprite s 0.05 l 0.15.
//   character panel (a, l, s): Monk (-90, 0.5, 0.15), Ranger (180, 0.4, 0.1), Sprite (180, 1.0,
//   0.1), wizard (0, 0.2, 0.1), white knight (180, 0.1, 0.16), black knight (180, 0.2, 0.1),
//   Queen (-90, 0.1, 0.2), King (90, 0.1, 0.2).
//   title screen, white knight only: s 0.125, l 0.2, origin at depth -1, texts at 0.9 and -0.8.
// The panel's turn decides the facing: a figure turned by a faces the player when built facing
// the turn's inverse. The white knight is the exception: the title screen shows it unturned and
// cuts off everything in front of its origin, so it faces -z and stands behind z = 0; in the
// panel its faces, ordered for a viewer in front, still show its front (mirrored).
const FigurePlacement FIGURE_PLACEMENTS[FIGURE_COUNT] = {
    {-8.0f, 2.8f, 90.0f, false},     // Monk: panel 0.5 + 0.15 y tops out at 0.92
    {-12.5f, 5.5f, 180.0f, false},   // Ranger
    {-16.5f, -0.5f, 180.0f, false},  // Sprite: the panel lifts it by 1.0, so it hangs below 0
    {-11.0f, 7.5f, 0.0f, false},     // wizard
    {-6.5f, 4.8f, 0.0f, true},       // white knight: title -0.61..0.8, panel -0.94..0.87
    {-11.0f, 7.0f, 180.0f, false},   // black knight
    {-5.0f, 4.2f, 90.0f, false},     // Queen: panel 0.1 + 0.2 y
    {-5.0f, 4.3f, -90.0f, false},    // King
};

namespace {

constexpr int ATLAS_SIZE = 256;
constexpr int ATLAS_CELLS = 4;  // 4 x 4 swatches of 64 x 64
constexpr float PI = 3.14159265f;

// Hands out swatches of the figure's texture, row by row.
struct Kit {
  Image atlas = makeImage(ATLAS_SIZE, ATLAS_SIZE, {0.5f, 0.5f, 0.5f});
  int col = 0, row = 0;
  Region take(const Painter& paint, int span = 1) {
    if (col + span > ATLAS_CELLS) {
      col = 0;
      ++row;
    }
    Region r = cellRegion(ATLAS_CELLS, ATLAS_CELLS, col, row, span, 1);
    // Keep half a texel inside so that nearest sampling never picks the neighbour.
    float inset = 0.5f / ATLAS_SIZE;
    paintRegion(atlas, r, paint);
    col += span;
    return {r.u0 + inset, r.v0 + inset, r.u1 - inset, r.v1 - inset};
  }
};

// A frame whose y axis runs from a to b, its z axis as close to world z as it can be, so that a
// wrapped texture keeps its front (s = 0.5) towards -z.
Xf alongY(Vec3 a, Vec3 b) {
  Vec3 d = normalised(b - a);
  Vec3 z = {0, 0, 1};
  Vec3 w = z - d * dot(z, d);
  if (dot(w, w) < 1e-6f) w = Vec3{0, -1, 0} - d * dot(Vec3{0, -1, 0}, d);
  w = normalised(w);
  Vec3 x = cross(d, w);
  Xf xf;
  float r[9] = {x.x, d.x, w.x, x.y, d.y, w.y, x.z, d.z, w.z};
  for (int i = 0; i < 9; ++i) xf.rot[i] = r[i];
  xf.move = a;
  return xf;
}

void limb(Mesh& m, Vec3 a, Vec3 b, float ra, float rb, Region r, int segments = 10) {
  float h = std::sqrt(dot(b - a, b - a));
  addFrustum(m, ra, ra, rb, rb, h, segments, r, alongY(a, b));
}

void ball(Mesh& m, Vec3 c, Vec3 radii, Region r, int segments = 14, int rings = 9) {
  addEllipsoid(m, radii, segments, rings, r, moveTo(c));
}

void ring(Mesh& m, float y0, float y1, float rx0, float rz0, float rx1, float rz1, Region r,
          int segments = 18) {
  addFrustum(m, rx0, rz0, rx1, rz1, y1 - y0, segments, r, moveTo({0, y0, 0}));
}

// A convex outline of an ellipse, counter-clockwise in x, y.
std::vector<float> ellipseOutline(float cx, float cy, float rx, float ry, float turnDegrees,
                                  int points) {
  std::vector<float> out;
  float c = std::cos(turnDegrees * PI / 180), s = std::sin(turnDegrees * PI / 180);
  for (int i = 0; i < points; ++i) {
    float a = 2 * PI * i / points;
    float x = rx * std::cos(a), y = ry * std::sin(a);
    out.push_back(cx + c * x - s * y);
    out.push_back(cy + s * x + c * y);
  }
  return out;
}

// The same outline mirrored in x, still counter-clockwise.
std::vector<float> mirrored(const std::vector<float>& outline) {
  std::vector<float> out;
  for (size_t i = outline.size() / 2; i-- > 0;) {
    out.push_back(-outline[2 * i]);
    out.push_back(outline[2 * i + 1]);
  }
  return out;
}

const std::vector<float> HEATER_SHIELD = {0.0f,  -1.4f, 0.55f, -0.85f, 0.9f,   -0.2f,
                                          1.0f,  0.5f,  1.0f,  1.2f,   -1.0f,  1.2f,
                                          -1.0f, 0.5f,  -0.9f, -0.2f,  -0.55f, -0.85f};

const Rgb SKIN = {0.93f, 0.74f, 0.6f};
const Rgb LIPS = {0.75f, 0.35f, 0.32f};

// ---- the figures, each facing -z with its feet at y = 0 ----

void buildMonk(Mesh& m, Kit& kit) {
  Rgb brown = {0.55f, 0.36f, 0.2f};
  Region robe = kit.take(clothPaint(brown, 11, 7));
  Region hood = kit.take(hoodPaint(scaled(brown, 0.92f), 12), 2);
  Region face = kit.take(facePaint({SKIN, {0.3f, 0.2f, 0.1f}, {}, 3, false, {}, LIPS}, 13), 2);
  Region rope = kit.take(clothPaint({0.88f, 0.76f, 0.5f}, 14, 24));
  Region skin = kit.take(skinPaint(SKIN));
  Region sandal = kit.take(leatherPaint({0.4f, 0.26f, 0.14f}, 15));
  Region cross = kit.take(woodPaint({0.6f, 0.42f, 0.22f}, 16));

  ball(m, {-0.5f, 0.12f, -1.25f}, {0.3f, 0.15f, 0.45f}, sandal);
  ball(m, {0.5f, 0.12f, -1.25f}, {0.3f, 0.15f, 0.45f}, sandal);
  ring(m, 0.0f, 5.2f, 1.7f, 1.4f, 1.05f, 0.85f, robe);
  ring(m, 5.2f, 7.2f, 1.05f, 0.85f, 1.2f, 0.9f, robe);
  ring(m, 4.85f, 5.2f, 1.13f, 0.93f, 1.1f, 0.9f, rope);
  limb(m, {0.45f, 5.0f, -0.92f}, {0.55f, 3.2f, -1.12f}, 0.07f, 0.06f, rope, 6);
  limb(m, {-0.45f, 5.0f, -0.92f}, {-0.6f, 3.6f, -1.1f}, 0.07f, 0.06f, rope, 6);
  // A wooden cross on the rope.
  addBox(m, {-0.68f, 2.7f, -1.22f}, {-0.54f, 3.6f, -1.08f}, cross, Xf{});
  addBox(m, {-0.85f, 3.2f, -1.22f}, {-0.37f, 3.33f, -1.08f}, cross, Xf{});
  ball(m, {0.0f, 7.3f, 0.05f}, {1.32f, 0.5f, 0.95f}, hood);  // the cowl on the shoulders
  limb(m, {1.1f, 6.95f, 0.0f}, {0.42f, 5.75f, -1.0f}, 0.42f, 0.56f, robe);
  limb(m, {-1.1f, 6.95f, 0.0f}, {-0.42f, 5.75f, -1.0f}, 0.42f, 0.56f, robe);
  ball(m, {0.0f, 5.72f, -1.15f}, {0.42f, 0.3f, 0.3f}, skin);  // hands folded in the sleeves
  ball(m, {0.0f, 8.25f, -0.28f}, {0.55f, 0.68f, 0.58f}, face);
  ball(m, {0.0f, 8.35f, 0.12f}, {0.86f, 0.95f, 0.9f}, hood);
  limb(m, {0.0f, 8.9f, 0.55f}, {0.0f, 9.5f, 1.25f}, 0.45f, 0.0f, hood);
}

void buildRanger(Mesh& m, Kit& kit) {
  Rgb green = {0.3f, 0.58f, 0.26f};
  Region tunic = kit.take(clothPaint(green, 21, 5));
  Region cloak = kit.take(clothPaint({0.18f, 0.38f, 0.18f}, 22, 9));
  Region leather = kit.take(leatherPaint({0.5f, 0.31f, 0.15f}, 23));
  Region trousers = kit.take(clothPaint({0.42f, 0.36f, 0.26f}, 24, 3));
  Region face = kit.take(
      facePaint({SKIN, {0.2f, 0.45f, 0.25f}, {0.45f, 0.27f, 0.12f}, 1, false, {}, LIPS}, 25), 2);
  Region skin = kit.take(skinPaint(SKIN));
  Region wood = kit.take(woodPaint({0.62f, 0.4f, 0.18f}, 26));
  Region string = kit.take(clothPaint({0.9f, 0.88f, 0.8f}, 27, 1));
  Region fletch = kit.take(clothPaint({0.85f, 0.15f, 0.12f}, 28, 2));

  for (float side : {-1.0f, 1.0f}) {
    limb(m, {side * 0.45f, 0.2f, 0.0f}, {side * 0.4f, 3.8f, 0.0f}, 0.42f, 0.48f, trousers);
    limb(m, {side * 0.45f, 0.0f, 0.0f}, {side * 0.45f, 1.7f, 0.0f}, 0.48f, 0.52f, leather);
    ball(m, {side * 0.45f, 0.17f, -0.35f}, {0.36f, 0.2f, 0.5f}, leather);
  }
  ring(m, 2.6f, 4.4f, 1.22f, 0.82f, 0.95f, 0.62f, tunic);
  ring(m, 4.4f, 6.9f, 0.95f, 0.62f, 1.1f, 0.68f, tunic);
  ring(m, 4.25f, 4.6f, 1.01f, 0.67f, 0.99f, 0.65f, leather);
  ball(m, {0.0f, 6.8f, 0.0f}, {1.25f, 0.45f, 0.72f}, tunic);
  addPlate(m, {-1.6f, 1.2f, 1.6f, 1.2f, 1.15f, 7.0f, -1.15f, 7.0f}, 0.12f, cloak,
           moveTo({0.0f, 0.0f, 0.82f}));
  ball(m, {0.0f, 7.05f, 0.55f}, {0.72f, 0.45f, 0.5f}, cloak);  // the hood, down on the back
  ball(m, {0.0f, 7.9f, -0.08f}, {0.5f, 0.62f, 0.54f}, face);
  // The quiver over the right shoulder, its arrows' feathers showing.
  limb(m, {-0.5f, 4.7f, 0.72f}, {0.7f, 7.6f, 0.72f}, 0.26f, 0.28f, leather);
  for (int i = 0; i < 3; ++i) {
    float dx = 0.12f * (i - 1);
    limb(m, {0.7f + dx, 7.55f, 0.72f}, {0.95f + dx, 8.45f, 0.72f}, 0.07f, 0.1f, fletch, 6);
  }
  // Left arm out to the side, holding the bow upright by its grip.
  Vec3 hand = {-2.5f, 5.55f, -0.9f};
  limb(m, {-1.12f, 6.7f, 0.0f}, hand, 0.3f, 0.24f, tunic);
  ball(m, hand, {0.24f, 0.26f, 0.24f}, skin);
  const int BOW_SEGMENTS = 10;
  auto bowPoint = [&](int i) {
    float u = static_cast<float>(i) / BOW_SEGMENTS;
    return Vec3{hand.x + 0.75f * (1.0f - std::sin(PI * u)), 2.2f + 6.8f * u, hand.z};
  };
  for (int i = 0; i < BOW_SEGMENTS; ++i) {
    limb(m, bowPoint(i), bowPoint(i + 1), 0.1f, 0.1f, wood, 6);
  }
  limb(m, bowPoint(0), bowPoint(BOW_SEGMENTS), 0.025f, 0.025f, string, 4);
  // Right arm down by the belt.
  limb(m, {1.12f, 6.7f, 0.0f}, {1.45f, 4.4f, -0.12f}, 0.3f, 0.24f, tunic);
  ball(m, {1.48f, 4.2f, -0.14f}, {0.24f, 0.27f, 0.24f}, skin);
}

void buildSprite(Mesh& m, Kit& kit) {
  Region dress = kit.take(clothPaint({1.0f, 0.55f, 0.75f}, 31, 10));
  Region bodice = kit.take(clothPaint({0.85f, 0.35f, 0.6f}, 32, 4));
  Region wing = kit.take(wingPaint({0.7f, 0.93f, 1.0f}, {0.35f, 0.55f, 0.9f}, 33));
  Region face = kit.take(
      facePaint({SKIN, {0.25f, 0.4f, 0.9f}, {1.0f, 0.82f, 0.3f}, 2, false, {}, {0.9f, 0.4f, 0.5f}},
                34),
      2);
  Region skin = kit.take(skinPaint(SKIN));
  Region hair = kit.take(hairPaint({1.0f, 0.82f, 0.3f}, 35));
  Region gold = kit.take(glowPaint({1.0f, 1.0f, 0.7f}, {1.0f, 0.75f, 0.2f}));

  for (float side : {-1.0f, 1.0f}) {
    limb(m, {side * 0.22f, 0.25f, 0.0f}, {side * 0.2f, 2.6f, 0.0f}, 0.16f, 0.2f, skin);
    ball(m, {side * 0.22f, 0.18f, -0.12f}, {0.18f, 0.14f, 0.3f}, bodice);
  }
  ring(m, 2.2f, 4.4f, 1.25f, 1.05f, 0.45f, 0.38f, dress, 20);
  ring(m, 4.4f, 5.8f, 0.45f, 0.38f, 0.55f, 0.42f, bodice);
  ball(m, {0.0f, 5.8f, 0.0f}, {0.62f, 0.25f, 0.42f}, bodice);
  // Arms raised, a wand with a star in the right hand.
  limb(m, {-0.58f, 5.75f, 0.0f}, {-1.3f, 6.7f, -0.3f}, 0.13f, 0.11f, skin);
  limb(m, {0.58f, 5.75f, 0.0f}, {1.3f, 6.8f, -0.3f}, 0.13f, 0.11f, skin);
  ball(m, {-1.34f, 6.76f, -0.32f}, {0.14f, 0.14f, 0.14f}, skin);
  ball(m, {1.34f, 6.86f, -0.32f}, {0.14f, 0.14f, 0.14f}, skin);
  limb(m, {1.36f, 6.8f, -0.34f}, {1.7f, 8.2f, -0.4f}, 0.05f, 0.05f, gold, 6);
  std::vector<float> star;
  for (int i = 0; i < 10; ++i) {
    float a = PI / 2 + 2 * PI * i / 10;
    float r = (i % 2) ? 0.18f : 0.42f;
    star.push_back(r * std::cos(a));
    star.push_back(r * std::sin(a));
  }
  // A star is not convex: five points as triangles round a pentagon.
  std::vector<float> pentagon;
  for (int i = 1; i < 10; i += 2) {
    pentagon.push_back(star[2 * i]);
    pentagon.push_back(star[2 * i + 1]);
  }
  Xf starAt = moveTo({1.75f, 8.45f, -0.42f});
  addPlate(m, pentagon, 0.1f, gold, starAt);
  for (int i = 0; i < 10; i += 2) {
    int prev = (i + 9) % 10, next = (i + 1) % 10;
    addPlate(m,
             {star[2 * next], star[2 * next + 1], star[2 * prev], star[2 * prev + 1], star[2 * i],
              star[2 * i + 1]},
             0.1f, gold, starAt);
  }
  ball(m, {0.0f, 6.72f, -0.05f}, {0.5f, 0.56f, 0.48f}, face);
  ball(m, {0.0f, 7.15f, 0.28f}, {0.48f, 0.4f, 0.38f}, hair);
  ball(m, {0.0f, 6.45f, 0.3f}, {0.52f, 0.6f, 0.3f}, hair);
  // Two pairs of wings from the back, angled back a little.
  std::vector<float> upper = ellipseOutline(1.7f, 1.55f, 1.95f, 1.05f, 42.0f, 14);
  std::vector<float> lower = ellipseOutline(1.2f, -0.9f, 1.3f, 0.7f, -38.0f, 12);
  addPlate(m, upper, 0.06f, wing, then(turnY(-18), moveTo({0.2f, 5.3f, 0.5f})));
  addPlate(m, mirrored(upper), 0.06f, wing, then(turnY(18), moveTo({-0.2f, 5.3f, 0.5f})));
  addPlate(m, lower, 0.06f, wing, then(turnY(-18), moveTo({0.2f, 5.0f, 0.52f})));
  addPlate(m, mirrored(lower), 0.06f, wing, then(turnY(18), moveTo({-0.2f, 5.0f, 0.52f})));
}

void buildWizard(Mesh& m, Kit& kit) {
  Rgb blue = {0.25f, 0.32f, 0.8f};
  Rgb starColour = {1.0f, 0.88f, 0.35f};
  Region robe = kit.take(starCloth(blue, starColour, 41));
  Region sleeve = kit.take(clothPaint(scaled(blue, 0.9f), 42, 4));
  Region face = kit.take(
      facePaint(
          {SKIN, {0.3f, 0.3f, 0.6f}, {0.9f, 0.9f, 0.88f}, 1, true, {0.92f, 0.92f, 0.9f}, LIPS}, 43),
      2);
  Region beard = kit.take(hairPaint({0.93f, 0.93f, 0.9f}, 44));
  Region skin = kit.take(skinPaint(SKIN));
  Region wood = kit.take(woodPaint({0.5f, 0.32f, 0.16f}, 45));
  Region orb = kit.take(glowPaint({0.8f, 1.0f, 1.0f}, {0.2f, 0.6f, 0.95f}));
  Region hat = kit.take(starCloth(scaled(blue, 0.85f), starColour, 46));

  ring(m, 0.0f, 6.3f, 1.6f, 1.35f, 0.95f, 0.7f, robe, 20);
  ball(m, {0.0f, 6.3f, 0.0f}, {1.2f, 0.5f, 0.78f}, sleeve);
  // Right hand on the staff, left arm forward in its wide sleeve.
  limb(m, {1.1f, 6.2f, 0.0f}, {1.75f, 5.2f, -0.5f}, 0.35f, 0.5f, sleeve);
  ball(m, {1.88f, 5.15f, -0.55f}, {0.24f, 0.26f, 0.24f}, skin);
  limb(m, {1.9f, 0.0f, -0.55f}, {1.9f, 10.2f, -0.55f}, 0.11f, 0.1f, wood, 8);
  ball(m, {1.9f, 10.6f, -0.55f}, {0.42f, 0.42f, 0.42f}, orb);
  limb(m, {-1.1f, 6.2f, 0.0f}, {-1.2f, 4.6f, -0.6f}, 0.35f, 0.5f, sleeve);
  ball(m, {-1.2f, 4.45f, -0.65f}, {0.24f, 0.26f, 0.24f}, skin);
  ball(m, {0.0f, 7.15f, -0.1f}, {0.52f, 0.62f, 0.55f}, face);
  limb(m, {0.0f, 6.95f, -0.5f}, {0.0f, 4.6f, -0.78f}, 0.45f, 0.03f, beard);
  // The hat: a wide brim and a tall cone with its tip bent back.
  ring(m, 7.55f, 7.67f, 1.3f, 1.25f, 1.25f, 1.2f, hat, 20);
  ring(m, 7.67f, 9.9f, 0.64f, 0.62f, 0.22f, 0.21f, hat);
  limb(m, {0.0f, 9.85f, 0.0f}, {0.0f, 10.5f, 0.45f}, 0.23f, 0.0f, hat);
}

// The knights share their build; the white one carries a sword and a cross shield, the black one
// an axe, horns, spiked shoulders and a cape.
void buildKnight(Mesh& m, Kit& kit, bool black) {
  Rgb steel = black ? Rgb{0.3f, 0.3f, 0.36f} : Rgb{0.85f, 0.87f, 0.92f};
  Region plate = kit.take(metalPaint(steel, black ? 51 : 61));
  Region helm = kit.take(helmPaint(steel, {0.05f, 0.05f, 0.06f}, black ? 52 : 62), 2);
  Region tabard = black ? kit.take(tabardPaint({0.14f, 0.13f, 0.16f}, {0.7f, 0.1f, 0.1f},
                                               {0.8f, 0.12f, 0.1f}, false, 53))
                        : kit.take(tabardPaint({0.96f, 0.96f, 0.93f}, {0.85f, 0.7f, 0.25f},
                                               {0.82f, 0.1f, 0.1f}, true, 63));
  Region shield = black ? kit.take(shieldPaint({0.1f, 0.1f, 0.12f}, {0.55f, 0.5f, 0.45f},
                                               {0.8f, 0.1f, 0.1f}, 1, 54))
                        : kit.take(shieldPaint({0.96f, 0.96f, 0.94f}, {0.85f, 0.7f, 0.3f},
                                               {0.82f, 0.1f, 0.1f}, 0, 64));
  Region gold = kit.take(goldPaint(black ? 55 : 65));
  Region leather = kit.take(leatherPaint({0.4f, 0.25f, 0.12f}, black ? 56 : 66));
  Region plume = black ? kit.take(metalPaint({0.9f, 0.88f, 0.8f}, 57))  // the horns: bone
                       : kit.take(clothPaint({0.9f, 0.15f, 0.12f}, 67, 8));
  Region blade = kit.take(metalPaint({0.9f, 0.92f, 0.95f}, black ? 58 : 68));
  Region cape = kit.take(clothPaint({0.65f, 0.08f, 0.1f}, 59, 9));
  Region wood = kit.take(woodPaint({0.45f, 0.3f, 0.15f}, 60));

  float bulk = black ? 1.12f : 1.0f;
  for (float side : {-1.0f, 1.0f}) {
    limb(m, {side * 0.45f * bulk, 0.25f, 0.0f}, {side * 0.45f * bulk, 3.5f, 0.0f}, 0.36f * bulk,
         0.42f * bulk, plate);
    ball(m, {side * 0.45f * bulk, 1.9f, -0.3f}, {0.3f, 0.28f, 0.2f}, plate);
    ball(m, {side * 0.45f * bulk, 0.2f, -0.25f}, {0.34f * bulk, 0.22f, 0.55f}, plate);
  }
  ring(m, 3.3f, 6.6f, 0.9f * bulk, 0.6f * bulk, 1.1f * bulk, 0.7f * bulk, plate);
  ring(m, 2.4f, 6.4f, 1.05f * bulk, 0.72f * bulk, 1.16f * bulk, 0.76f * bulk, tabard, 20);
  ring(m, 4.0f, 4.3f, 1.16f * bulk, 0.77f * bulk, 1.17f * bulk, 0.78f * bulk,
       black ? gold : leather);
  ring(m, 6.45f, 6.95f, 0.56f * bulk, 0.56f * bulk, 0.5f, 0.5f, plate);  // the gorget
  for (float side : {-1.0f, 1.0f}) {
    ball(m, {side * 1.18f * bulk, 6.5f, 0.0f}, {0.55f * bulk, 0.42f * bulk, 0.55f * bulk}, plate);
    if (black) {
      for (int k = 0; k < 3; ++k) {
        Vec3 base = {side * (0.95f + 0.25f * k) * bulk, 6.8f, -0.1f + 0.1f * k};
        limb(m, base, base + Vec3{side * 0.15f, 0.55f, 0.0f}, 0.12f, 0.0f, plume, 6);
      }
    }
  }
  if (black) {
    addPlate(m, {-1.7f, 0.4f, 1.7f, 0.4f, 1.3f, 6.6f, -1.3f, 6.6f}, 0.12f, cape,
             moveTo({0.0f, 0.0f, 0.95f}));
  }
  // The helmet: a great helm with a domed top; a plume for the white, horns for the black.
  ring(m, 6.85f, 8.35f, 0.58f, 0.6f, 0.55f, 0.57f, helm);
  ball(m, {0.0f, 8.35f, 0.0f}, {0.55f, 0.25f, 0.57f}, plate);
  if (black) {
    for (float side : {-1.0f, 1.0f}) {
      Vec3 a = {side * 0.5f, 8.0f, 0.0f}, b = {side * 1.05f, 8.35f, -0.05f},
           c = {side * 1.2f, 9.1f, -0.1f};
      limb(m, a, b, 0.17f, 0.12f, plume, 8);
      limb(m, b, c, 0.12f, 0.0f, plume, 8);
    }
  } else {
    ball(m, {0.0f, 8.75f, 0.22f}, {0.17f, 0.36f, 0.55f}, plume);
  }
  // Weapon arm (the figure's right, the viewer's left).
  Vec3 grip = {-1.6f * bulk, 4.55f, -0.5f};
  limb(m, {-1.2f * bulk, 6.3f, 0.0f}, grip + Vec3{0.05f, 0.15f, 0.05f}, 0.3f * bulk, 0.27f * bulk,
       plate);
  ball(m, grip, {0.28f, 0.28f, 0.28f}, plate);
  if (black) {
    limb(m, {grip.x, 1.2f, grip.z}, {grip.x, 8.6f, grip.z}, 0.1f, 0.1f, wood, 8);
    // A double-bitted axe head near the top of the shaft.
    for (float side : {-1.0f, 1.0f}) {
      std::vector<float> bit = {0.0f, -0.35f, 0.9f, -0.8f, 1.1f, 0.0f, 0.9f, 0.8f, 0.0f, 0.35f};
      if (side < 0) bit = mirrored(bit);
      addPlate(m, bit, 0.1f, blade, moveTo({grip.x + side * 0.08f, 7.7f, grip.z}));
    }
    ball(m, {grip.x, 8.7f, grip.z}, {0.14f, 0.14f, 0.14f}, gold);
  } else {
    addBox(m, {grip.x - 0.13f, 5.0f, grip.z - 0.05f}, {grip.x + 0.13f, 9.2f, grip.z + 0.05f}, blade,
           Xf{});
    limb(m, {grip.x, 9.2f, grip.z}, {grip.x, 9.6f, grip.z}, 0.13f, 0.0f, blade, 4);
    addBox(m, {grip.x - 0.55f, 4.82f, grip.z - 0.09f}, {grip.x + 0.55f, 5.0f, grip.z + 0.09f}, gold,
           Xf{});
    limb(m, {grip.x, 4.2f, grip.z}, {grip.x, 4.82f, grip.z}, 0.07f, 0.07f, leather, 6);
    ball(m, {grip.x, 4.12f, grip.z}, {0.12f, 0.12f, 0.12f}, gold);
  }
  // Shield arm and the shield before it.
  limb(m, {1.2f * bulk, 6.3f, 0.0f}, {1.1f * bulk, 4.9f, -0.7f}, 0.3f * bulk, 0.27f * bulk, plate);
  addPlate(m, HEATER_SHIELD, 0.15f, shield,
           then(scaleBy(bulk), moveTo({0.95f * bulk, 4.9f, -1.05f})));
}

void buildQueen(Mesh& m, Kit& kit) {
  Rgb purple = {0.62f, 0.18f, 0.55f};
  Region gown = kit.take(clothPaint(purple, 71, 12));
  Region bodice = kit.take(
      tabardPaint(scaled(purple, 0.8f), {0.95f, 0.8f, 0.3f}, {0.95f, 0.8f, 0.3f}, false, 72));
  Region face = kit.take(
      facePaint(
          {SKIN, {0.35f, 0.55f, 0.3f}, {0.6f, 0.28f, 0.12f}, 2, false, {}, {0.85f, 0.2f, 0.25f}},
          73),
      2);
  Region hair = kit.take(hairPaint({0.6f, 0.28f, 0.12f}, 74));
  Region skin = kit.take(skinPaint(SKIN));
  Region gold = kit.take(goldPaint(75));
  Region trim = kit.take(clothPaint({0.95f, 0.82f, 0.35f}, 76, 30));

  ring(m, 0.0f, 4.2f, 1.7f, 1.5f, 0.75f, 0.6f, gown, 22);
  ring(m, 0.0f, 0.3f, 1.74f, 1.54f, 1.68f, 1.48f, trim, 22);
  ring(m, 4.2f, 5.9f, 0.75f, 0.6f, 0.85f, 0.55f, bodice);
  for (float side : {-1.0f, 1.0f}) {
    ball(m, {side * 0.92f, 5.72f, 0.0f}, {0.38f, 0.36f, 0.38f}, gown);
    limb(m, {side * 0.95f, 5.6f, 0.0f}, {side * 0.32f, 4.4f, -0.72f}, 0.2f, 0.15f, gown);
    ball(m, {side * 0.25f, 4.35f, -0.78f}, {0.17f, 0.15f, 0.15f}, skin);
  }
  limb(m, {0.0f, 5.85f, 0.0f}, {0.0f, 6.35f, 0.0f}, 0.2f, 0.2f, skin, 8);
  ring(m, 5.85f, 5.98f, 0.5f, 0.42f, 0.45f, 0.38f, gold);
  ball(m, {0.0f, 6.3f, 0.3f}, {0.6f, 0.95f, 0.4f}, hair);
  ball(m, {0.0f, 6.85f, -0.05f}, {0.5f, 0.6f, 0.52f}, face);
  // A crown of five points.
  ring(m, 7.22f, 7.55f, 0.42f, 0.44f, 0.46f, 0.48f, gold);
  for (int i = 0; i < 5; ++i) {
    float a = 2 * PI * i / 5 + PI;
    Vec3 base = {-std::sin(a) * 0.42f, 7.55f, std::cos(a) * 0.44f};
    limb(m, base, base + Vec3{0.0f, 0.32f, 0.0f}, 0.1f, 0.0f, gold, 6);
  }
}

void buildKing(Mesh& m, Kit& kit) {
  Rgb red = {0.75f, 0.12f, 0.14f};
  Region robe = kit.take(clothPaint(red, 81, 8));
  Region ermine = kit.take(ermineTrim());
  Region face = kit.take(
      facePaint(
          {SKIN, {0.35f, 0.25f, 0.15f}, {0.5f, 0.42f, 0.35f}, 1, true, {0.55f, 0.45f, 0.38f}, LIPS},
          82),
      2);
  Region skin = kit.take(skinPaint(SKIN));
  Region gold = kit.take(goldPaint(83));
  Region velvet = kit.take(clothPaint({0.55f, 0.08f, 0.12f}, 84, 6));
  Region sleeve = kit.take(clothPaint(scaled(red, 0.9f), 85, 4));

  ring(m, 0.0f, 5.6f, 1.55f, 1.3f, 1.15f, 0.85f, robe, 20);
  ring(m, 0.0f, 0.5f, 1.6f, 1.36f, 1.56f, 1.32f, ermine, 20);
  ring(m, 3.35f, 3.65f, 1.33f, 1.08f, 1.31f, 1.06f, gold);
  addPlate(m, {-1.75f, 0.2f, 1.75f, 0.2f, 1.35f, 5.8f, -1.35f, 5.8f}, 0.12f, robe,
           moveTo({0.0f, 0.0f, 1.0f}));
  ball(m, {0.0f, 5.7f, 0.05f}, {1.38f, 0.48f, 0.98f}, ermine);
  // Sceptre in the right hand (the viewer's right), the left hand on the belt.
  limb(m, {1.1f, 5.5f, 0.0f}, {1.55f, 4.15f, -0.55f}, 0.33f, 0.36f, sleeve);
  ball(m, {1.6f, 4.0f, -0.6f}, {0.22f, 0.24f, 0.22f}, skin);
  limb(m, {1.6f, 2.8f, -0.62f}, {1.6f, 7.3f, -0.62f}, 0.07f, 0.07f, gold, 8);
  ball(m, {1.6f, 7.48f, -0.62f}, {0.22f, 0.22f, 0.22f}, gold);
  addBox(m, {1.56f, 7.65f, -0.66f}, {1.64f, 8.0f, -0.58f}, gold, Xf{});
  addBox(m, {1.47f, 7.78f, -0.66f}, {1.73f, 7.86f, -0.58f}, gold, Xf{});
  limb(m, {-1.1f, 5.5f, 0.0f}, {-1.2f, 3.9f, -0.55f}, 0.33f, 0.36f, sleeve);
  ball(m, {-1.2f, 3.75f, -0.6f}, {0.22f, 0.24f, 0.22f}, skin);
  ball(m, {0.0f, 6.45f, -0.05f}, {0.55f, 0.63f, 0.56f}, face);
  // A tall crown: a band, a velvet cap and six points, each with a ball.
  ring(m, 6.85f, 7.4f, 0.5f, 0.52f, 0.57f, 0.59f, gold);
  ball(m, {0.0f, 7.35f, 0.0f}, {0.48f, 0.32f, 0.5f}, velvet);
  for (int i = 0; i < 6; ++i) {
    float a = 2 * PI * i / 6 + PI;
    Vec3 base = {-std::sin(a) * 0.55f, 7.4f, std::cos(a) * 0.57f};
    limb(m, base, base + Vec3{0.0f, 0.42f, 0.0f}, 0.11f, 0.03f, gold, 6);
    ball(m, base + Vec3{0.0f, 0.48f, 0.0f}, {0.07f, 0.07f, 0.07f}, gold, 8, 5);
  }
}

// Scales and lifts a figure to its span of y, turns it to its facing and, where asked, moves
// it behind z = 0.
void place(Mesh& m, const FigurePlacement& p) {
  Bounds b = meshBounds(m);
  float k = (p.top - p.bottom) / (b.hi.y - b.lo.y);
  Xf fit = then(then(moveTo({0.0f, -b.lo.y, 0.0f}), scaleBy(k)), moveTo({0.0f, p.bottom, 0.0f}));
  Xf xf = then(fit, turnY(p.facingDegrees));
  Mesh placed;
  appendMesh(placed, m, xf);
  if (p.zNotBelowZero) {
    Bounds pb = meshBounds(placed);
    Mesh moved;
    appendMesh(moved, placed, moveTo({0.0f, 0.0f, 0.05f - pb.lo.z}));
    placed = moved;
  }
  m = placed;
}

}  // namespace

FigureModel buildFigure(int index) {
  FigureModel f;
  Kit kit;
  switch (index) {
    case 0:
      buildMonk(f.mesh, kit);
      break;
    case 1:
      buildRanger(f.mesh, kit);
      break;
    case 2:
      buildSprite(f.mesh, kit);
      break;
    case 3:
      buildWizard(f.mesh, kit);
      break;
    case 4:
      buildKnight(f.mesh, kit, false);
      break;
    case 5:
      buildKnight(f.mesh, kit, true);
      break;
    case 6:
      buildQueen(f.mesh, kit);
      break;
    default:
      buildKing(f.mesh, kit);
      break;
  }
  // Ordered while it still faces -z, so that the order serves a viewer in front of it.
  orderFacesFarToNear(f.mesh);
  place(f.mesh, FIGURE_PLACEMENTS[index]);
  f.texture = kit.atlas;
  return f;
}
