// The painters of the generated textures.
#include "tools/assets/paint.h"

#include <cmath>

namespace {

// Builds the colour functions that fill the generated textures, one closure per material.
// Arguments are captured by value, so a Painter stays usable after the caller's colours are gone,
// and nothing captured changes between samples. A base colour is brightened or darkened by noise
// and sines, then details are laid over it, where the order of the tests decides what covers what.
// Cloth and metal also serve as the ground that stars, tabards, hoods, helms and shields fall back
// to.
constexpr float PI = 3.14159265f;

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// 1 inside a soft ellipse round (cs, ct) with half-sizes (rs, rt), 0 outside.
float blob(float s, float t, float cs, float ct, float rs, float rt) {
  float ds = (s - cs) / rs, dt = (t - ct) / rt;
  float d = ds * ds + dt * dt;
  return d < 1.0f ? 1.0f : 0.0f;
}

}  // namespace

Painter clothPaint(Rgb base, int seed, float folds) {
  return [=](float s, float t) {
    float n = fractalNoise(s * 10, t * 10, 3, seed);
    // The noise shifts the phase, so the folds waver instead of running straight. A whole number
    // of folds lets the sine itself meet at s = 0 and s = 1.
    float fold = std::sin((s * folds + 0.3f * n) * 2 * PI);
    float weave = 0.04f * ((static_cast<int>(s * 64) + static_cast<int>(t * 64)) % 2);
    // With n = 0.5 the brightness runs from 0.70 in a fold's trough to 0.98 on a crest with the
    // lighter weave square.
    return scaled(base, 0.82f + 0.3f * (n - 0.5f) + 0.12f * fold + weave);
  };
}

Painter metalPaint(Rgb base, int seed) {
  return [=](float s, float t) {
    // The noise is sampled far more densely along t than along s, which stretches it into streaks
    // running along s.
    float streak = fractalNoise(s * 3, t * 40, 2, seed);
    float band = std::exp(-std::pow((t - 0.62f) / 0.12f, 2.0f)) * 0.3f;
    float edge = (t < 0.05f || t > 0.95f) ? -0.25f : 0.0f;
    Rgb c = scaled(base, 0.78f + 0.28f * streak + edge);
    // The highlight is added equally to the three channels after scaling, so it whitens the metal
    // instead of deepening its own colour.
    return Rgb{c.r + band, c.g + band, c.b + band};
  };
}

Painter skinPaint(Rgb base) {
  return
      [=](float s, float t) { return scaled(base, 0.92f + 0.1f * valueNoise(s * 12, t * 12, 5)); };
}

Painter woodPaint(Rgb base, int seed) {
  return [=](float s, float t) {
    // The noise bends the nine grain cycles: a change of 0.2 in it moves the phase by 2.5 * 0.2,
    // half a cycle.
    float grain = std::sin((s * 9 + 2.5f * fractalNoise(s * 2, t * 6, 3, seed)) * 2 * PI);
    return scaled(base, 0.8f + 0.18f * grain);
  };
}

Painter leatherPaint(Rgb base, int seed) {
  return [=](float s, float t) {
    float n = fractalNoise(s * 16, t * 16, 3, seed);
    // A darker seam starts at every eighth of t and is 0.06 / 8 = 0.0075 high.
    float stitch = (std::fmod(t * 8, 1.0f) < 0.06f) ? 0.7f : 1.0f;
    return scaled(base, (0.8f + 0.35f * (n - 0.5f)) * stitch);
  };
}

Painter goldPaint(int seed) {
  return [=](float s, float t) {
    float n = fractalNoise(s * 8, t * 8, 2, seed);
    float shine = std::exp(-std::pow((t - 0.6f) / 0.2f, 2.0f)) * 0.25f;
    Rgb c = scaled({0.95f, 0.75f, 0.2f}, 0.8f + 0.3f * n);
    // Jewels round the band: red and blue in turn.
    float js = std::fmod(s * 8, 1.0f);
    // The cell's parity picks the jewel. At s = 0.31, s * 8 is 2.48: cell 2 is even, so blue, and
    // 0.48 lies within 0.15 of the cell's middle.
    int which = static_cast<int>(s * 8) % 2;
    if (t > 0.25f && t < 0.6f && std::fabs(js - 0.5f) < 0.15f)
      c = which ? Rgb{0.85f, 0.1f, 0.15f} : Rgb{0.15f, 0.3f, 0.9f};
    // Added after the jewels so that they gleam with the band; halving the blue share keeps the
    // shine warm.
    return Rgb{c.r + shine, c.g + shine, c.b + shine * 0.5f};
  };
}

Painter hairPaint(Rgb base, int seed) {
  return [=](float s, float t) {
    float strand = std::sin((s * 40 + 3 * valueNoise(s * 4, t * 4, seed)) * PI);
    return scaled(base, 0.85f + 0.15f * strand + 0.1f * valueNoise(s * 20, t * 20, seed + 1));
  };
}

Painter ermineTrim() {
  return [](float s, float t) {
    Rgb white = scaled({0.97f, 0.96f, 0.92f}, 0.9f + 0.1f * valueNoise(s * 20, t * 20, 9));
    // Ten columns of spots, three to a column. Odd columns are moved by half a cell so that the
    // spots stagger.
    float ss = std::fmod(s * 10, 1.0f),
          tt = std::fmod(t * 3 + (static_cast<int>(s * 10) % 2) * 0.5f, 1.0f);
    if (blob(ss, tt, 0.5f, 0.5f, 0.12f, 0.2f) > 0) return Rgb{0.08f, 0.08f, 0.08f};
    return white;
  };
}

Painter starCloth(Rgb base, Rgb star, int seed) {
  Painter cloth = clothPaint(base, seed, 5.0f);
  return [=](float s, float t) {
    Rgb c = cloth(s, t);
    // Five-by-four grid of stars, each jittered in its cell.
    float gs = s * 6, gt = t * 5;
    int cs = static_cast<int>(gs), ct = static_cast<int>(gt);
    // The jitter is taken from the cell's indices, not from s and t, so every sample in a cell
    // agrees on where its star stands. With noise in 0..1 the centre stays within 0.3..0.7, and
    // arms of 0.22 cannot cross into the next cell.
    float js = 0.3f + 0.4f * valueNoise(cs * 1.7f, ct * 1.3f, seed + 3);
    float jt = 0.3f + 0.4f * valueNoise(cs * 1.1f, ct * 1.9f, seed + 4);
    float ds = std::fabs(gs - cs - js), dt = std::fabs(gt - ct - jt);
    // Two thin crossed bars make the long points, and the near-equal distances add short diagonal
    // ones.
    if ((ds < 0.05f && dt < 0.22f) || (dt < 0.05f && ds < 0.22f) ||
        (std::fabs(ds - dt) < 0.04f && ds < 0.12f))
      return star;
    return c;
  };
}

Painter wingPaint(Rgb base, Rgb vein, int seed) {
  return [=](float s, float t) {
    float n = fractalNoise(s * 6, t * 6, 3, seed);
    float shimmer = 0.15f * std::sin((s + t) * 12 + n * 4);
    Rgb c = scaled(base, 0.85f + shimmer + 0.2f * (n - 0.5f));
    // Veins fanning out from the wing's root at (0.5, 0).
    float angle = std::atan2(t, s - 0.5f);
    // The sine is near zero at each multiple of a seventh of a half turn, which gives the evenly
    // spread veins. Veins are tested before the rings and so run over them.
    if (std::fabs(std::sin(angle * 7)) < 0.07f) return vein;
    // Rings round the same root, where the radius is a multiple of PI / 9: about 0.35, 0.70 and
    // 1.05.
    float rim = std::fabs(std::sin(std::sqrt((s - 0.5f) * (s - 0.5f) + t * t) * 9));
    if (rim < 0.05f) return mix(c, vein, 0.6f);
    return c;
  };
}

Painter glowPaint(Rgb core, Rgb rim) {
  return [=](float s, float t) {
    float front = std::cos((s - 0.5f) * 2 * PI) * 0.5f + 0.5f;
    float height = std::sin(t * PI);
    // The weight is 1 at the middle of the front and falls to 0 at the back and both ends; at s =
    // 0.25, t = 0.5 it is 0.5. The clamp removes tiny negatives, as the rounded PI makes the sine
    // dip just below zero at t = 1.
    return mix(rim, core, clamp01(front * height));
  };
}

Painter tabardPaint(Rgb base, Rgb trim, Rgb emblem, bool cross, int seed) {
  Painter cloth = clothPaint(base, seed, 4.0f);
  return [=](float s, float t) {
    if (t < 0.1f) return trim;
    float d = std::fabs(s - 0.5f);
    if (cross &&
        ((d < 0.045f && t > 0.2f && t < 0.95f) || (std::fabs(t - 0.7f) < 0.07f && d < 0.14f)))
      return emblem;
    if (!cross && d < 0.12f && std::fabs(t - 0.65f) < 0.16f) {
      // A diamond badge.
      if (d / 0.12f + std::fabs(t - 0.65f) / 0.16f < 1.0f) return emblem;
    }
    return cloth(s, t);
  };
}

// The style is copied into the closure although it arrives by reference. Features are painted from
// the skin outwards, each covering the earlier ones, so hair comes last and the hood's shade
// darkens the finished face.
Painter facePaint(const FaceStyle& f, int seed) {
  return [=](float s, float t) {
    Rgb c = scaled(f.skin, 0.93f + 0.08f * valueNoise(s * 30, t * 30, seed));
    float ds = s - 0.5f;  // 0 at the front; one unit is a full turn
    float ads = std::fabs(ds);
    // Cheeks a little warmer.
    if (ads > 0.06f && ads < 0.13f && t > 0.38f && t < 0.47f) c = mix(c, f.lips, 0.2f);
    // Eyes: white, iris, and a brow above each.
    for (float side : {-1.0f, 1.0f}) {
      float es = 0.5f + side * 0.058f;
      if (blob(s, t, es, 0.535f, 0.03f, 0.028f) > 0) c = {0.96f, 0.96f, 0.94f};
      // The iris sits slightly outward of the eye's centre, mirrored by side. White, iris and
      // pupil must keep this order, since each later ellipse is smaller.
      if (blob(s, t, es + side * 0.004f, 0.533f, 0.014f, 0.024f) > 0) c = f.eyes;
      if (blob(s, t, es, 0.535f, 0.006f, 0.01f) > 0) c = {0.02f, 0.02f, 0.02f};
      // Multiplying by side makes both brows rise towards the temples. A bald head takes a fixed
      // brown for them in place of the hair colour.
      if (std::fabs(s - es) < 0.036f && std::fabs(t - 0.585f - 0.12f * (s - es) * side) < 0.009f)
        c = scaled(f.hair_style == 0 ? Rgb{0.35f, 0.25f, 0.2f} : f.hair, 0.7f);
    }
    // Nose shadow and mouth.
    if (ads < 0.012f && t > 0.45f && t < 0.5f) c = scaled(c, 0.8f);
    if (ads < 0.035f && std::fabs(t - 0.405f + 1.5f * ds * ds) < 0.012f) c = f.lips;
    if (f.beard) {
      bool moustache = ads < 0.07f && t > 0.415f && t < 0.44f;
      // The beard is painted after the lips, so the gap in the middle above 0.39 keeps it from
      // covering most of the mouth.
      bool chin = ads < 0.17f && t < 0.41f - 0.0f * ads && !(ads < 0.033f && t > 0.39f);
      if (moustache || chin)
        c = scaled(f.beard_colour, 0.85f + 0.2f * valueNoise(s * 40, t * 25, seed + 1));
    }
    // Sampled along s only, so each column has one hairline height and the edge looks ragged
    // without loose patches.
    float edge = 0.05f * (valueNoise(s * 30, 1, seed + 2) - 0.5f);
    switch (f.hair_style) {
      case 1:  // short: the crown and the back
        if (t > 0.66f + edge || (ads > 0.2f && t > 0.42f)) c = hairPaint(f.hair, seed)(s, t);
        break;
      case 2:  // long: the crown, the back and down both sides
        if (t > 0.64f + edge || (ads > 0.16f && t > 0.1f)) c = hairPaint(f.hair, seed)(s, t);
        break;
      case 3:  // in the shade of a hood
        c = scaled(c, 0.8f);
        break;
      default:
        break;
    }
    return c;
  };
}

Painter helmPaint(Rgb metal, Rgb slit, int seed) {
  Painter plate = metalPaint(metal, seed);
  return [=](float s, float t) {
    float ads = std::fabs(s - 0.5f);
    if (ads < 0.16f && std::fabs(t - 0.6f) < 0.045f) return slit;
    if (ads < 0.1f && t > 0.2f && t < 0.48f) {
      // Breathing holes in a small grid.
      float hs = std::fmod((s - 0.4f) * 40, 1.0f), ht = std::fmod(t * 25, 1.0f);
      if (blob(hs, ht, 0.5f, 0.5f, 0.25f, 0.25f) > 0) return slit;
    }
    if (ads < 0.008f && t < 0.56f) return scaled(metal, 1.15f);  // the ridge
    if (std::fabs(t - 0.85f) < 0.02f && std::fmod(s * 24, 1.0f) < 0.3f) return scaled(metal, 0.5f);
    return plate(s, t);
  };
}

Painter shieldPaint(Rgb field, Rgb rim, Rgb emblem, int kind, int seed) {
  Painter cloth = clothPaint(field, seed, 1.0f);
  return [=](float s, float t) {
    // The shield's outline: straight sides above 0.45, curving to the point below.
    auto halfWidth = [](float tt) {
      // Below 0.45 the width follows a square root: at t = 0.1125 the half-width is 0.25. The fmax
      // keeps a negative t out of the root.
      return tt >= 0.45f ? 0.5f : 0.5f * std::sqrt(std::fmax(tt, 0.0f) / 0.45f);
    };
    float d = std::fabs(s - 0.5f);
    bool inner = d < halfWidth(t) - 0.07f && t < 0.93f && t > 0.07f;
    if (!inner) return metalPaint(rim, seed)(s, t);
    if (kind == 0 && (d < 0.07f || std::fabs(t - 0.62f) < 0.07f)) return emblem;
    if (kind == 1) {
      // Distance in t from a line that peaks at 0.80 in the middle and drops to 0.35 at the sides.
      float chevron = std::fabs((t - 0.35f) - (0.5f - d) * 0.9f);
      if (chevron < 0.07f) return emblem;
      if (blob(s, t, 0.5f, 0.78f, 0.09f, 0.08f) > 0) return emblem;
    }
    return scaled(cloth(s, t), 1.0f);
  };
}

Painter hoodPaint(Rgb cloth, int seed) {
  Painter c = clothPaint(cloth, seed, 8.0f);
  return [=](float s, float t) {
    float ds = (s - 0.5f) / 0.16f, dt = (t - 0.48f) / 0.2f;
    float d = ds * ds + dt * dt;
    // The opening is darkest at its centre, 0.18 of the cloth colour, and lightens to 0.38 at its
    // rim.
    if (d < 1.0f) return scaled(cloth, 0.18f + 0.2f * d);
    return c(s, t);
  };
}

Painter stoneBlockPaint(int seed) {
  return [=](float s, float t) {
    // Light stone, so that the kind colour it is tinted with comes through nearly whole: warm
    // and cool patches, a fine grain across faint layers, a few darker specks and broken hairline
    // cracks.
    float patch = fractalNoise(s * 3, t * 3, 3, seed);
    float grain = valueNoise(s * 40, t * 40, seed + 7) - 0.5f;
    float layers = std::sin((t * 7 + 1.5f * fractalNoise(s * 2, t * 2, 2, seed + 3)) * 2 * PI);
    Rgb warm = {1.0f, 0.95f, 0.88f}, cool = {0.88f, 0.94f, 1.0f};
    Rgb c = scaled(mix(cool, warm, patch), 0.98f + 0.14f * grain + 0.04f * layers);
    if (valueNoise(s * 70, t * 70, seed + 5) > 0.9f) c = scaled(c, 0.78f);
    // Noise close to 0.5 traces thin contour lines; the second noise lets only stretches of them
    // through, which breaks the cracks up.
    float crack = std::fabs(fractalNoise(s * 2.5f, t * 2.5f, 3, seed + 11) - 0.5f);
    if (crack < 0.005f && valueNoise(s * 5, t * 5, seed + 19) > 0.55f) c = scaled(c, 0.62f);
    // The border: worn and darker on the bevel, chipped unevenly, with a dark joint at the edge.
    float edge = std::fmin(std::fmin(s, 1 - s), std::fmin(t, 1 - t));
    // Sampling along the diagonals keeps the chipping from lining up with the sides. It only
    // widens the bands: with noise in 0..1 the joint ends between 0.02 and 0.05.
    float chip = 0.03f * valueNoise(s * 24 + t * 24, s * 24 - t * 24, seed + 13);
    // The joint must be tested before the border, whose wider limit would take in these samples
    // too.
    if (edge < STONE_JOINT + chip) return scaled(c, 0.28f);
    if (edge < STONE_BORDER + chip)
      return scaled(c, 0.76f + 0.18f * valueNoise(s * 30, t * 30, seed + 17));
    return c;
  };
}

Painter flagstonePaint(int seed) {
  return [=](float s, float t) {
    float n = fractalNoise(s * 4, t * 4, 4, seed);
    // Dark where the sum is near a whole number, which draws slanted lines that the noise bends.
    float vein = std::fabs(std::sin((s * 3 + t * 2 + 2.0f * n) * PI));
    float grain = valueNoise(s * 40, t * 40, seed + 3);
    Rgb c = scaled({0.9f, 0.86f, 0.77f}, 0.84f + 0.12f * n + 0.08f * grain);
    if (vein < 0.06f) c = scaled(c, 0.82f);
    float edge = std::fmin(std::fmin(s, 1 - s), std::fmin(t, 1 - t));
    if (edge < 0.025f) return scaled(c, 0.35f);
    return c;
  };
}
