// The colour-blind-safe palette: every two shape colours stay clearly apart under simulated
// protanopia, deuteranopia and tritanopia (the severity-1 matrices of Machado, Oliveira and
// Fernandes, 2009, on linear RGB) and with normal vision, as CIE 1976 distances in L*a*b*;
// the standard set fails that under tritanopia, which is why the other set exists. And the
// marked stones tell the shapes apart in grey: each pair of marked textures differs in a good
// share of its pixels' lightness.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "models/dib.h"
#include "render/draw.h"

namespace {

using Rgb = std::array<double, 3>;
using Matrix = std::array<Rgb, 3>;

constexpr Matrix NORMAL = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
constexpr Matrix PROTANOPIA = {{{0.152286, 1.052583, -0.204868},
                                {0.114503, 0.786281, 0.099216},
                                {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix DEUTERANOPIA = {{{0.367322, 0.860646, -0.227968},
                                  {0.280085, 0.672501, 0.047413},
                                  {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix TRITANOPIA = {{{1.255528, -0.076749, -0.178779},
                                {-0.078411, 0.930809, 0.147602},
                                {0.004733, 0.691367, 0.303900}}};

double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// L*a*b* (D65) of an sRGB colour as a viewer with the given vision sees it.
Rgb seenLab(const float* srgb, const Matrix& vision) {
  Rgb lin{linear(srgb[0]), linear(srgb[1]), linear(srgb[2])}, seen{};
  for (int i = 0; i < 3; ++i) {
    double v = 0;
    for (int j = 0; j < 3; ++j) v += vision[i][j] * lin[j];
    seen[i] = std::fmin(1.0, std::fmax(0.0, v));
  }
  double x = 0.4124 * seen[0] + 0.3576 * seen[1] + 0.1805 * seen[2];
  double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
  double z = 0.0193 * seen[0] + 0.1192 * seen[1] + 0.9505 * seen[2];
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// The least distance between two of the five shape colours of the palette in use.
double leastDistance(const Matrix& vision) {
  double least = 1e9;
  for (int a = 0; a < 5; ++a)
    for (int b = a + 1; b < 5; ++b) {
      Rgb p = seenLab(plainPieceColour(a), vision), q = seenLab(plainPieceColour(b), vision);
      least = std::fmin(least, std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]));
    }
  return least;
}

constexpr double CLEAR_DISTANCE = 20.0;

TEST(PaletteTest, TheColourBlindSetKeepsEveryPairApartUnderEachDeficiency) {
  struct Vision {
    const char* name;
    const Matrix& matrix;
  };
  const Vision visions[] = {{"normal", NORMAL},
                            {"protanopia", PROTANOPIA},
                            {"deuteranopia", DEUTERANOPIA},
                            {"tritanopia", TRITANOPIA}};
  usePiecePalette(PIECES_STANDARD);
  EXPECT_LT(leastDistance(TRITANOPIA), CLEAR_DISTANCE) << "the standard set is clear already";
  usePiecePalette(PIECES_COLOUR_SAFE);
  for (const Vision& v : visions) {
    double least = leastDistance(v.matrix);
    std::printf("colour-blind set, %s: least distance %.1f\n", v.name, least);
    EXPECT_GE(least, CLEAR_DISTANCE) << v.name;
  }
  usePiecePalette(PIECES_STANDARD);
}

// Lightness apart as well: CIE L* from the relative luminance of the linearised colour, at
// least 5 between any two shapes (about twice the least difference one notices), so that the
// shapes stay apart in grey and for a viewer who tells colours only by how light they are. The
// standard set's cross and L shape are nearly as light as each other.
TEST(PaletteTest, TheColourBlindSetKeepsEveryPairApartInLightness) {
  constexpr double CLEAR_LIGHTNESS = 5.0;
  const char* const shapes[] = {"cube", "oblong", "cross", "T shape", "L shape"};
  auto leastLightnessApart = [&](bool print) {
    double least = 1e9;
    for (int a = 0; a < 5; ++a)
      for (int b = a + 1; b < 5; ++b) {
        double apart = std::fabs(seenLab(plainPieceColour(a), NORMAL)[0] -
                                 seenLab(plainPieceColour(b), NORMAL)[0]);
        if (print)
          std::printf("colour-blind set, %s and %s: L* apart %.1f\n", shapes[a], shapes[b], apart);
        least = std::fmin(least, apart);
      }
    return least;
  };
  usePiecePalette(PIECES_STANDARD);
  EXPECT_LT(leastLightnessApart(false), CLEAR_LIGHTNESS) << "the standard set is clear already";
  usePiecePalette(PIECES_COLOUR_SAFE);
  for (int kind = 0; kind < 5; ++kind)
    std::printf("colour-blind set, %s: L* %.1f\n", shapes[kind],
                seenLab(plainPieceColour(kind), NORMAL)[0]);
  double least = leastLightnessApart(true);
  std::printf("colour-blind set: least L* apart %.1f\n", least);
  EXPECT_GE(least, CLEAR_LIGHTNESS);
  usePiecePalette(PIECES_STANDARD);
}

TEST(PaletteTest, TheMarkedStonesDifferInGreyShapeByShape) {
  constexpr int KINDS = 5;
  constexpr int LIGHT = 120;  // between a mark's lightness and the bare stone's
  std::array<std::string, KINDS> lightness;
  for (int kind = 0; kind < KINDS; ++kind) {
    std::string path = "data.dir/StoneMarks" + std::to_string(kind + 1) + ".bmp";
    unsigned char* bmp = DIB_Load(path.c_str());
    ASSERT_NE(bmp, nullptr) << path;
    int width = dibLong(bmp, DIB_WIDTH), height = dibLong(bmp, DIB_HEIGHT);
    const unsigned char* pixels = bmp + dibPixelOffset(bmp);
    for (int i = 0; i < width * height; ++i)
      lightness[kind] +=
          static_cast<char>((pixels[3 * i] + pixels[3 * i + 1] + pixels[3 * i + 2]) / 3 > LIGHT);
    freeIfNotNull(bmp);
  }
  for (int a = 0; a < KINDS; ++a)
    for (int b = a + 1; b < KINDS; ++b) {
      size_t differing = 0;
      for (size_t i = 0; i < lightness[a].size(); ++i)
        differing += lightness[a][i] != lightness[b][i];
      EXPECT_GT(differing, lightness[a].size() / 8) << a << " and " << b;
    }
}

}  // namespace
