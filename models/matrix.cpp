// The matrix library: in-place builds of column-major placements, vector rotation, a dump.
#include "models/matrix.h"

#include <cmath>
#include <cstdio>
#include <cstring>

// Pi is taken in single precision on purpose, so a quarter turn's cosine is about -4.37e-8,
// never snapped to 0.
static const float PI_F = 3.1415927f;

float degreesToRadians(float degrees) { return degrees * PI_F / 180.0f; }

// Sine and cosine are taken in double from the single-precision angle, then rounded.
static void sinCos(float angle, float& s, float& c) {
  s = static_cast<float>(std::sin(static_cast<double>(angle)));
  c = static_cast<float>(std::cos(static_cast<double>(angle)));
}

// The upper 3x3 of the rotation by `angle` about the axis (x, y, z), in row order.
static void axisRotation(float angle, float x, float y, float z, float r[3][3]) {
  float s, c;
  sinCos(angle, s, c);
  float t = 1.0f - c;
  r[0][0] = x * x + (1.0f - x * x) * c;
  r[0][1] = x * y * t - z * s;
  r[0][2] = x * z * t + y * s;
  r[1][0] = x * y * t + z * s;
  r[1][1] = y * y + (1.0f - y * y) * c;
  r[1][2] = y * z * t - x * s;
  r[2][0] = x * z * t - y * s;
  r[2][1] = y * z * t + x * s;
  r[2][2] = z * z + (1.0f - z * z) * c;
}

void copyMatrix(Matrix4& dst, const Matrix4& src) { std::memcpy(dst.m, src.m, sizeof dst.m); }

void identityMatrix(Matrix4& mat) {
  for (int k = 0; k < 16; ++k) mat.m[k] = (k % 5 == 0) ? 1.0f : 0.0f;
}

void setMatrix(Matrix4& mat, float r00, float r01, float r02, float r10, float r11, float r12,
               float r20, float r21, float r22, float tx, float ty, float tz) {
  const float rows[3][3] = {{r00, r01, r02}, {r10, r11, r12}, {r20, r21, r22}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) mat.m[4 * c + r] = rows[r][c];
  mat.m[12] = tx;
  mat.m[13] = ty;
  mat.m[14] = tz;
  mat.m[3] = mat.m[7] = mat.m[11] = 0.0f;
  mat.m[15] = 1.0f;
}

void offsetMatrix(Matrix4& mat, float x, float y, float z) {
  mat.m[12] += x;
  mat.m[13] += y;
  mat.m[14] += z;
}

void translateMatrix(Matrix4& mat, float x, float y, float z) {
  for (int r = 0; r < 4; ++r)
    mat.m[12 + r] = x * mat.m[r] + y * mat.m[4 + r] + z * mat.m[8 + r] + mat.m[12 + r];
}

void scaleMatrixWorld(Matrix4& mat, float sx, float sy, float sz) {
  for (int j = 0; j < 4; ++j) {
    mat.m[4 * j] *= sx;
    mat.m[4 * j + 1] *= sy;
    mat.m[4 * j + 2] *= sz;
  }
}

void scaleMatrix(Matrix4& mat, float sx, float sy, float sz) {
  for (int r = 0; r < 4; ++r) {
    mat.m[r] *= sx;
    mat.m[4 + r] *= sy;
    mat.m[8 + r] *= sz;
  }
}

// Left multiplication by a rotation in the plane of rows a and b: for every column,
// row a <- c*p - s*q and row b <- s*p + c*q, with p and q read first.
static void rotateRows(Matrix4& mat, int a, int b, float c, float s) {
  for (int j = 0; j < 4; ++j) {
    float p = mat.m[4 * j + a];
    float q = mat.m[4 * j + b];
    mat.m[4 * j + a] = c * p - s * q;
    mat.m[4 * j + b] = s * p + c * q;
  }
}

// Right multiplication by a rotation in the plane of columns a and b: for every row,
// column a <- c*P + s*Q and column b <- -s*P + c*Q, with P and Q read first.
static void turnColumns(Matrix4& mat, int a, int b, float c, float s) {
  for (int r = 0; r < 4; ++r) {
    float p = mat.m[4 * a + r];
    float q = mat.m[4 * b + r];
    mat.m[4 * a + r] = c * p + s * q;
    mat.m[4 * b + r] = -s * p + c * q;
  }
}

void rotateMatrixX(Matrix4& mat, float angle) {
  float s, c;
  sinCos(angle, s, c);
  rotateRows(mat, 1, 2, c, s);
}

void rotateMatrixY(Matrix4& mat, float angle) {
  float s, c;
  sinCos(angle, s, c);
  // Ry puts +s on row 0 from row 2: the plane (2, 0) in the order of rotateRows.
  rotateRows(mat, 2, 0, c, s);
}

void rotateMatrixZ(Matrix4& mat, float angle) {
  float s, c;
  sinCos(angle, s, c);
  rotateRows(mat, 0, 1, c, s);
}

void turnMatrixX(Matrix4& mat, float angle) {
  float s, c;
  sinCos(angle, s, c);
  turnColumns(mat, 1, 2, c, s);
}

void turnMatrixY(Matrix4& mat, float angle) {
  float s, c;
  sinCos(angle, s, c);
  // column 0 <- c*P - s*Q, column 2 <- s*P + c*Q: the plane (2, 0) in the order of turnColumns.
  turnColumns(mat, 2, 0, c, s);
}

void turnMatrixZ(Matrix4& mat, float angle) {
  float s, c;
  sinCos(angle, s, c);
  turnColumns(mat, 0, 1, c, s);
}

void rotateMatrixAxis(Matrix4& mat, float angle, float x, float y, float z) {
  float r[3][3];
  axisRotation(angle, x, y, z, r);
  Matrix4 old;
  copyMatrix(old, mat);
  for (int j = 0; j < 4; ++j)
    for (int row = 0; row < 3; ++row)
      mat.m[4 * j + row] =
          r[row][0] * old.m[4 * j] + r[row][1] * old.m[4 * j + 1] + r[row][2] * old.m[4 * j + 2];
}

void printMatrix(const Matrix4& mat) {
  for (int r = 0; r < 4; ++r)
    std::printf("%12.8f %12.8f %12.8f %12.8f\n", mat.m[r], mat.m[4 + r], mat.m[8 + r],
                mat.m[12 + r]);
}

void copyVector(Vector3& dst, const Vector3& src) { dst = src; }

void rotateVectorXYZ(float degrees, float ax, float ay, float az, float& x, float& y, float& z) {
  float r[3][3];
  axisRotation(degreesToRadians(degrees), ax, ay, az, r);
  const float ox = x, oy = y, oz = z;
  x = r[0][0] * ox + r[0][1] * oy + r[0][2] * oz;
  y = r[1][0] * ox + r[1][1] * oy + r[1][2] * oz;
  z = r[2][0] * ox + r[2][1] * oy + r[2][2] * oz;
}

void rotateVector(float degrees, const Vector3& axis, Vector3& v) {
  rotateVectorXYZ(degrees, axis.x, axis.y, axis.z, v.x, v.y, v.z);
}
