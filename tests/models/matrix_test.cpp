/*
 * Checks the matrix and vector routines against results worked out independently of them. A
 * Matrix4 is 16 floats in column-major order, while Ref holds the same values in double precision
 * by row and column, so reference products can be written in textbook form. The main test runs the
 * operations on one general placement and compares each result with the factor multiplied on the
 * left for the world frame or on the right for the own frame. Smaller tests fix the print format,
 * the angle conversion and exact values that must not be rounded to neat numbers.
 */
#include "models/matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "tests/support/capture.h"

namespace {

// A general affine placement: every element of the upper three rows differs.
Matrix4 sample() {
  Matrix4 m;
  // The arguments run row by row through the upper 3 x 3 part, and the translation (3, -4, 5.5)
  // comes last.
  setMatrix(m, 0.5f, -1.25f, 2.0f, 0.75f, 1.5f, -0.5f, -2.0f, 0.25f, 1.0f, 3.0f, -4.0f, 5.5f);
  return m;
}

// Row-major 4x4 in double, for reference products.
struct Ref {
  double a[4][4];
};

// Exchanges the index order: row r, column c is element 4 * c + r, so the x translation in row 0,
// column 3 comes from element 12.
Ref fromMatrix(const Matrix4& m) {
  Ref r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) r.a[row][col] = m.m[4 * col + row];
  return r;
}

// The sum goes into a separate result, so neither operand changes while it is still being read.
Ref product(const Ref& x, const Ref& y) {
  Ref r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      r.a[i][j] = 0;
      for (int k = 0; k < 4; ++k) r.a[i][j] += x.a[i][k] * y.a[k][j];
    }
  return r;
}

// The translation is passed last but stored at the end of each of the first three rows. Pure
// rotations and scalings leave it out and get zero.
Ref affine(double r00, double r01, double r02, double r10, double r11, double r12, double r20,
           double r21, double r22, double tx = 0, double ty = 0, double tz = 0) {
  return Ref{{{r00, r01, r02, tx}, {r10, r11, r12, ty}, {r20, r21, r22, tz}, {0, 0, 0, 1}}};
}

// The tolerance of 1e-5 absorbs single-precision rounding in the tested code, while the reference
// is computed in double.
void expectNear(const Matrix4& got, const Ref& want, const std::string& what) {
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col)
      EXPECT_NEAR(got.m[4 * col + row], want.a[row][col], 1e-5)
          << what << " row " << row << " col " << col;
}

}  // namespace

TEST(MatrixTest, PrintMatrixFormatsEachRowInTwelveCharacterFields) {
  Matrix4 m;
  identityMatrix(m);
  beginCapture();
  printMatrix(m);
  EXPECT_EQ(endCapture(),
            "  1.00000000   0.00000000   0.00000000   0.00000000\n"
            "  0.00000000   1.00000000   0.00000000   0.00000000\n"
            "  0.00000000   0.00000000   1.00000000   0.00000000\n"
            "  0.00000000   0.00000000   0.00000000   1.00000000\n");

  // Rows, not columns: the translation ends each of the upper three lines.
  setMatrix(m, 1, 2, 3, 4, 5, 6, 7, 8, 9, -10.5f, 11.25f, -123.125f);
  beginCapture();
  printMatrix(m);
  EXPECT_EQ(endCapture(),
            "  1.00000000   2.00000000   3.00000000 -10.50000000\n"
            "  4.00000000   5.00000000   6.00000000  11.25000000\n"
            "  7.00000000   8.00000000   9.00000000 -123.12500000\n"
            "  0.00000000   0.00000000   0.00000000   1.00000000\n");
}

TEST(MatrixTest, SetMatrixFillsColumnMajorWithAnAffineBottomRow) {
  Matrix4 m;
  // Filled with a value that appears in the bottom row nowhere, so setMatrix has to write the 0,
  // 0, 0, 1 itself.
  for (float& e : m.m) e = 7.0f;
  setMatrix(m, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
  const float want[16] = {1, 4, 7, 0, 2, 5, 8, 0, 3, 6, 9, 0, 10, 11, 12, 1};
  for (int k = 0; k < 16; ++k) EXPECT_EQ(m.m[k], want[k]) << "element " << k;

  Matrix4 copy;
  copyMatrix(copy, m);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(copy.m[k], m.m[k]);
}

TEST(MatrixTest, DegreesUseSinglePrecisionPiMultipliedFirst) {
  // Compared exactly on purpose. The two possible results at 7 degrees are neighbouring floats, so
  // any tolerance would hide the order of the operations.
  EXPECT_EQ(degreesToRadians(90.0f), 1.57079637f);
  // At 7 degrees dividing first, or working in double, gives 0.122173049.
  EXPECT_EQ(degreesToRadians(7.0f), 0.122173056f);
  EXPECT_EQ(degreesToRadians(-90.0f), -1.57079637f);
}

TEST(MatrixTest, QuarterTurnCosineIsNotSnappedToZero) {
  Matrix4 m;
  identityMatrix(m);
  // The single-precision quarter turn is slightly larger than the true one, so its cosine is a
  // tiny negative number. The sine rounds to exactly 1, which allows exact comparison of elements
  // 2 and 8.
  turnMatrixY(m, degreesToRadians(90.0f));
  // cos of the single-precision quarter turn, rounded to single.
  EXPECT_EQ(m.m[0], -4.37113883e-08f);
  EXPECT_EQ(m.m[10], -4.37113883e-08f);
  EXPECT_EQ(m.m[2], -1.0f);
  EXPECT_EQ(m.m[8], 1.0f);
}

// Every operation against the matrix product it stands for, on a general placement, so a
// sign, a side or an element overwritten before it is read shows up.
TEST(MatrixTest, EveryOperationEqualsItsMatrixProduct) {
  const float a = 0.7f;
  // Sine and cosine are rounded to single before they enter the reference, so the expected factors
  // start from float values.
  const double c = static_cast<float>(std::cos(static_cast<double>(a)));
  const double s = static_cast<float>(std::sin(static_cast<double>(a)));
  const Ref rx = affine(1, 0, 0, 0, c, -s, 0, s, c);
  const Ref ry = affine(c, 0, s, 0, 1, 0, -s, 0, c);
  const Ref rz = affine(c, -s, 0, s, c, 0, 0, 0, 1);
  // The axis must have unit length for this formula: 0.36 + 0.64 = 1. With t = 1 - c the first
  // diagonal element is 0.36 + 0.64 * c, about 0.85 at this angle.
  const double x = 0.6, y = 0.0, z = 0.8, t = 1 - c;
  const Ref raxis = affine(x * x + (1 - x * x) * c, x * y * t - z * s, x * z * t + y * s,
                           x * y * t + z * s, y * y + (1 - y * y) * c, y * z * t - x * s,
                           x * z * t - y * s, y * z * t + x * s, z * z + (1 - z * z) * c);
  // Three different factors, one of them negative, expose exchanged axes and a lost sign.
  const Ref scale = affine(2, 0, 0, 0, -3, 0, 0, 0, 0.5);
  const Ref move = affine(1, 0, 0, 0, 1, 0, 0, 0, 1, 1.5, -2, 3);

  struct Case {
    const char* name;
    // A std::function rather than a plain function pointer, because the rotation lambdas capture
    // the angle.
    std::function<void(Matrix4&)> op;
    Ref factor;
    bool onTheLeft;
  } cases[] = {
      {"offsetMatrix", [](Matrix4& m) { offsetMatrix(m, 1.5f, -2, 3); }, move, true},
      {"translateMatrix", [](Matrix4& m) { translateMatrix(m, 1.5f, -2, 3); }, move, false},
      {"scaleMatrixWorld", [](Matrix4& m) { scaleMatrixWorld(m, 2, -3, 0.5f); }, scale, true},
      {"scaleMatrix", [](Matrix4& m) { scaleMatrix(m, 2, -3, 0.5f); }, scale, false},
      {"rotateMatrixX", [&](Matrix4& m) { rotateMatrixX(m, a); }, rx, true},
      {"rotateMatrixY", [&](Matrix4& m) { rotateMatrixY(m, a); }, ry, true},
      {"rotateMatrixZ", [&](Matrix4& m) { rotateMatrixZ(m, a); }, rz, true},
      {"turnMatrixX", [&](Matrix4& m) { turnMatrixX(m, a); }, rx, false},
      {"turnMatrixY", [&](Matrix4& m) { turnMatrixY(m, a); }, ry, false},
      {"turnMatrixZ", [&](Matrix4& m) { turnMatrixZ(m, a); }, rz, false},
      {"rotateMatrixAxis", [&](Matrix4& m) { rotateMatrixAxis(m, a, 0.6f, 0.0f, 0.8f); }, raxis,
       true},
  };
  for (const Case& k : cases) {
    Matrix4 m = sample();
    const Ref before = fromMatrix(m);
    k.op(m);
    // With column vectors a factor on the left acts after the placement, in world axes, and one on
    // the right acts before it, in the model's own axes.
    expectNear(m, k.onTheLeft ? product(k.factor, before) : product(before, k.factor), k.name);
    // The bottom row stays exactly (0, 0, 0, 1).
    EXPECT_EQ(m.m[3], 0.0f) << k.name;
    EXPECT_EQ(m.m[7], 0.0f) << k.name;
    EXPECT_EQ(m.m[11], 0.0f) << k.name;
    EXPECT_EQ(m.m[15], 1.0f) << k.name;
  }
}

TEST(MatrixTest, WorldFrameSwingsThePositionOwnFrameKeepsIt) {
  const float quarter = 3.1415927f / 2.0f;
  Matrix4 world;
  identityMatrix(world);
  offsetMatrix(world, 4, 0, 0);
  // Both matrices start from the same offset placement, so the side on which the rotation is
  // applied is the only difference.
  Matrix4 own = world;

  rotateMatrixY(world, quarter);
  EXPECT_NEAR(world.m[12], 0.0f, 1e-5);
  EXPECT_NEAR(world.m[13], 0.0f, 1e-6);
  EXPECT_NEAR(world.m[14], -4.0f, 1e-6);

  turnMatrixY(own, quarter);
  // Exact comparison holds because a turn in the own frame does not touch the translation at all.
  EXPECT_EQ(own.m[12], 4.0f);
  EXPECT_EQ(own.m[13], 0.0f);
  EXPECT_EQ(own.m[14], 0.0f);
}

TEST(MatrixTest, TranslateFollowsTheTurnedAxesOffsetDoesNot) {
  Matrix4 turned;
  identityMatrix(turned);
  turnMatrixY(turned, 3.1415927f / 2.0f);
  Matrix4 offset = turned;

  translateMatrix(turned, 1, 0, 0);
  EXPECT_NEAR(turned.m[12], 0.0f, 1e-6);
  EXPECT_EQ(turned.m[13], 0.0f);
  EXPECT_NEAR(turned.m[14], -1.0f, 1e-6);

  offsetMatrix(offset, 1, 0, 0);
  EXPECT_EQ(offset.m[12], 1.0f);
  EXPECT_EQ(offset.m[13], 0.0f);
  EXPECT_EQ(offset.m[14], 0.0f);
}

TEST(MatrixTest, WorldScaleScalesTheTranslationOwnScaleDoesNot) {
  Matrix4 world = sample();
  Matrix4 own = sample();
  scaleMatrixWorld(world, 2, 2, 2);
  scaleMatrix(own, 2, 2, 2);
  // The sample translation (3, -4, 5.5) doubles to (6, -8, 11). Doubling is exact in floating
  // point, so no tolerance is needed.
  EXPECT_EQ(world.m[12], 6.0f);
  EXPECT_EQ(world.m[13], -8.0f);
  EXPECT_EQ(world.m[14], 11.0f);
  EXPECT_EQ(own.m[12], 3.0f);
  EXPECT_EQ(own.m[13], -4.0f);
  EXPECT_EQ(own.m[14], 5.5f);
}

TEST(MatrixTest, RotateVectorTurnsAboutTheAxisInDegrees) {
  struct Case {
    float degrees;
    Vector3 axis, v, want;
  } cases[] = {
      {90, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {90, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {90, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {-90, {0, 0, 1}, {1, 0, 0}, {0, -1, 0}},
      {180, {0, 1, 0}, {2, 3, 4}, {-2, 3, -4}},
      // About the axis itself nothing moves.
      {37, {0.6f, 0, 0.8f}, {3, 0, 4}, {3, 0, 4}},
  };
  for (const Case& k : cases) {
    // The vector is overwritten with its result, so each form works on its own copy of the table
    // entry.
    Vector3 v = k.v;
    rotateVector(k.degrees, k.axis, v);
    EXPECT_NEAR(v.x, k.want.x, 1e-5) << k.degrees;
    EXPECT_NEAR(v.y, k.want.y, 1e-5) << k.degrees;
    EXPECT_NEAR(v.z, k.want.z, 1e-5) << k.degrees;

    float x = k.v.x, y = k.v.y, z = k.v.z;
    rotateVectorXYZ(k.degrees, k.axis.x, k.axis.y, k.axis.z, x, y, z);
    // Both forms must agree to the last bit, not merely within a tolerance.
    EXPECT_EQ(x, v.x);
    EXPECT_EQ(y, v.y);
    EXPECT_EQ(z, v.z);
  }

  // The quarter turn is not snapped: x keeps the single-precision cosine.
  float x = 1, y = 0, z = 0;
  rotateVectorXYZ(90, 0, 0, 1, x, y, z);
  EXPECT_EQ(x, -4.37113883e-08f);

  Vector3 dst{0, 0, 0};
  // The destination comes first and the source second.
  copyVector(dst, Vector3{1.5f, -2.5f, 3.5f});
  EXPECT_EQ(dst.x, 1.5f);
  EXPECT_EQ(dst.y, -2.5f);
  EXPECT_EQ(dst.z, 3.5f);
}
