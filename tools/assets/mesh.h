// Meshes of the asset generator: convex parts built from a few primitives, the fit of a figure
// to its place, the order of its faces and the OBJ writer.
#pragma once

#include <string>
#include <vector>

#include "tools/assets/image.h"

struct Vec3 {
  float x, y, z;
};

Vec3 operator+(Vec3 a, Vec3 b);
Vec3 operator-(Vec3 a, Vec3 b);
Vec3 operator*(Vec3 a, float k);
Vec3 cross(Vec3 a, Vec3 b);
float dot(Vec3 a, Vec3 b);
Vec3 normalised(Vec3 a);

// p' = rot * p + move. rot is a rotation (times a uniform scale at most), so it turns normals too.
struct Xf {
  float rot[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  Vec3 move = {0, 0, 0};
};

Xf moveTo(Vec3 t);
Xf turnX(float degrees);
Xf turnY(float degrees);
Xf turnZ(float degrees);
Xf scaleBy(float k);
// The transform that applies `first`, then `second`.
Xf then(const Xf& first, const Xf& second);
Vec3 apply(const Xf& xf, Vec3 p);
Vec3 applyTurn(const Xf& xf, Vec3 n);

struct Face {
  std::vector<int> v, t, n;  // 0-based indices into the mesh's tables
};

struct Mesh {
  std::vector<Vec3> verts;
  std::vector<Vec3> normals;
  std::vector<float> uvs;  // u, v pairs
  std::vector<Face> faces;
};

int addVert(Mesh& m, Vec3 p);
int addNormal(Mesh& m, Vec3 n);
int addUv(Mesh& m, float u, float v);

// Primitives. Each is a closed convex solid with outward normals, placed by `xf`.
// A box from `lo` to `hi`; `front` textures its -z face, `rest` the other five.
void addBox(Mesh& m, Vec3 lo, Vec3 hi, Region rest, Region front, const Xf& xf);
inline void addBox(Mesh& m, Vec3 lo, Vec3 hi, Region r, const Xf& xf) {
  addBox(m, lo, hi, r, r, xf);
}
// A truncated elliptic cone along +y from y = 0 (radii bx, bz) to y = h (radii tx, tz), its
// texture wrapped around with s = 0.5 facing -z. A top radius of 0 makes a cone.
void addFrustum(Mesh& m, float bx, float bz, float tx, float tz, float h, int segments, Region r,
                const Xf& xf);
// An ellipsoid centred on the origin, latitude-longitude texture with s = 0.5 facing -z.
void addEllipsoid(Mesh& m, Vec3 radii, int segments, int rings, Region r, const Xf& xf);
// A flat polygonal plate of the given outline (x, y pairs, convex, counter-clockwise seen from
// -z), `thickness` deep along z, textured by planar projection.
void addPlate(Mesh& m, const std::vector<float>& outline, float thickness, Region r, const Xf& xf);

// Appends `part` to `into`, transformed.
void appendMesh(Mesh& into, const Mesh& part, const Xf& xf);

struct Bounds {
  Vec3 lo, hi;
};
Bounds meshBounds(const Mesh& m);

// Orders the faces for a viewer in front of the mesh (looking along +z from -z) who draws without
// a depth test: the faces turned away first, then the faces turned towards the viewer, each group
// from far to near, so that the nearest surface is drawn last.
void orderFacesFarToNear(Mesh& m);

// The normal of a face from its winding (counter-clockwise seen from outside), not unit length.
Vec3 faceNormal(const Mesh& m, const Face& f);
// Faces whose winding disagrees with their shading normals; 0 for a sound mesh.
int countMiswoundFaces(const Mesh& m);

// Writes the OBJ (v, vt, vn and v/vt/vn faces) under `path`; false on failure.
bool writeObj(const std::string& path, const Mesh& m, const std::string& comment);
