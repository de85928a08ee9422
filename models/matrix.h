// Placements as 4x4 matrices in OpenGL's column-major order, built in place.
// "World" operations multiply on the left (the parent frame), "turn"/"translate"/"scale"
// operations on the right (the model's own frame). Angles of the matrix operations are radians.
#pragma once

// Element k is row k % 4 of column k / 4; elements 12 to 14 hold the translation.
struct Matrix4 {
  float m[16];
};

struct Vector3 {
  float x, y, z;
};

// Degrees to radians in single precision: degrees * 3.1415927f first, then / 180.
float degreesToRadians(float degrees);

void copyMatrix(Matrix4& dst, const Matrix4& src);
void identityMatrix(Matrix4& mat);
void setMatrix(Matrix4& mat, float r00, float r01, float r02, float r10, float r11, float r12,
               float r20, float r21, float r22, float tx, float ty, float tz);
void offsetMatrix(Matrix4& mat, float x, float y, float z);
void translateMatrix(Matrix4& mat, float x, float y, float z);
void scaleMatrixWorld(Matrix4& mat, float sx, float sy, float sz);
void scaleMatrix(Matrix4& mat, float sx, float sy, float sz);
void rotateMatrixX(Matrix4& mat, float angle);
void rotateMatrixY(Matrix4& mat, float angle);
void rotateMatrixZ(Matrix4& mat, float angle);
void turnMatrixX(Matrix4& mat, float angle);
void turnMatrixY(Matrix4& mat, float angle);
void turnMatrixZ(Matrix4& mat, float angle);
void rotateMatrixAxis(Matrix4& mat, float angle, float x, float y, float z);
void printMatrix(const Matrix4& mat);
void copyVector(Vector3& dst, const Vector3& src);
void rotateVectorXYZ(float degrees, float ax, float ay, float az, float& x, float& y, float& z);
void rotateVector(float degrees, const Vector3& axis, Vector3& v);
