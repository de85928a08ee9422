// Painters for the generated textures: cloth, metal, skin, faces, wood, stone and emblems.
// Each returns the colour at (s, t) of its swatch; textures wrapped round a body have s = 0.5 at
// the front and t = 0 at the bottom.
#pragma once

#include <functional>

#include "tools/assets/image.h"

using Painter = std::function<Rgb(float s, float t)>;

Painter clothPaint(Rgb base, int seed, float folds = 6.0f);
Painter metalPaint(Rgb base, int seed);
Painter skinPaint(Rgb base);
Painter woodPaint(Rgb base, int seed);
Painter leatherPaint(Rgb base, int seed);
Painter goldPaint(int seed);
Painter hairPaint(Rgb base, int seed);
Painter ermineTrim();
Painter starCloth(Rgb base, Rgb star, int seed);
Painter wingPaint(Rgb base, Rgb vein, int seed);
Painter glowPaint(Rgb core, Rgb rim);
// A cloth band with a darker lower border, for tabards and gowns; `cross` paints a red cross at
// the front.
Painter tabardPaint(Rgb base, Rgb trim, Rgb emblem, bool cross, int seed);

struct FaceStyle {
  Rgb skin;
  Rgb eyes;
  Rgb hair;
  int hair_style;  // 0 none, 1 short, 2 long, 3 shadowed by a hood
  bool beard;
  Rgb beard_colour;
  Rgb lips;
};
// A head wrapped as an ellipsoid: eyes, brows, nose, mouth at the front, hair and beard.
Painter facePaint(const FaceStyle& style, int seed);
// A closed helmet wrapped as a frustum: visor slit and breathing holes at the front.
Painter helmPaint(Rgb metal, Rgb slit, int seed);
// A heater shield face: field, rim and emblem (0 cross, 1 chevron).
Painter shieldPaint(Rgb field, Rgb rim, Rgb emblem, int emblem_kind, int seed);
// A hood wrapped as an ellipsoid: cloth, with the dark opening round the face at the front.
Painter hoodPaint(Rgb cloth, int seed);

// A stone block face: light stone with grain, specks and a crack, a worn darker border and a dark
// joint at the edge, in shares of the face. A piece's bevel shows the border's top band.
constexpr float STONE_JOINT = 0.02f;
constexpr float STONE_BORDER = 0.1f;
Painter stoneBlockPaint(int seed);
// A polished flagstone for the board: light, veined, with a thin dark joint at the border.
Painter flagstonePaint(int seed);
