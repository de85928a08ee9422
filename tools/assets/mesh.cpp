// Primitives, transforms, face order and the OBJ writer of the asset generator.
#include "tools/assets/mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>
#include <unordered_map>

namespace {

// Builds convex solids face by face, places them, and turns the finished mesh into OBJ text. Each
// primitive computes corners in its own space and hands them to addFace, which applies the
// transform, maps s and t into the texture region and appends to the mesh's tables. Corners are
// not shared at that stage; writeObj merges equal ones as it prints. Winding carries meaning:
// faceNormal derives a face's direction from corner order, and both the sorting and the winding
// check rely on it. Faces are written in stored order, so sorting has to come before writeObj.
constexpr float PI = 3.14159265f;
// Tallest stack of a frustum's side, in model units of a figure under construction.
constexpr float FRUSTUM_STACK = 0.6f;

float radians(float degrees) { return degrees * PI / 180.0f; }

Xf rotation(float a, float b, float c, float d, float e, float f, float g, float h, float i) {
  Xf x;
  float r[9] = {a, b, c, d, e, f, g, h, i};
  std::copy(r, r + 9, x.rot);
  return x;
}

// Direction of longitude `theta`: +z at 0, -x at pi/2, -z at pi, +x at 3 pi/2. A texture wrapped
// with s = theta / 2 pi then has its middle at the front (-z) and reads left to right from there.
Vec3 around(float theta) { return {-std::sin(theta), 0.0f, std::cos(theta)}; }

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 normalised(Vec3 a) {
  float l = std::sqrt(dot(a, a));
  // A zero vector comes back unchanged instead of dividing by zero.
  return l > 0 ? a * (1.0f / l) : a;
}

Xf moveTo(Vec3 t) {
  Xf x;
  x.move = t;
  return x;
}
Xf turnX(float degrees) {
  float c = std::cos(radians(degrees)), s = std::sin(radians(degrees));
  return rotation(1, 0, 0, 0, c, -s, 0, s, c);
}
Xf turnY(float degrees) {
  float c = std::cos(radians(degrees)), s = std::sin(radians(degrees));
  return rotation(c, 0, s, 0, 1, 0, -s, 0, c);
}
Xf turnZ(float degrees) {
  float c = std::cos(radians(degrees)), s = std::sin(radians(degrees));
  return rotation(c, -s, 0, s, c, 0, 0, 0, 1);
}
// The scale sits in rot, so applyTurn lengthens normals as well; addNormal and appendMesh bring
// them back to unit length.
Xf scaleBy(float k) { return rotation(k, 0, 0, 0, k, 0, 0, 0, k); }

Vec3 applyTurn(const Xf& xf, Vec3 n) {
  const float* r = xf.rot;
  return {r[0] * n.x + r[1] * n.y + r[2] * n.z, r[3] * n.x + r[4] * n.y + r[5] * n.z,
          r[6] * n.x + r[7] * n.y + r[8] * n.z};
}
Vec3 apply(const Xf& xf, Vec3 p) { return applyTurn(xf, p) + xf.move; }

// Order matters: moveTo({1, 0, 0}) then scaleBy(2) moves by 2, while the reverse order moves by 1,
// because the first move passes through the whole second transform.
Xf then(const Xf& first, const Xf& second) {
  Xf x;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      float s = 0;
      for (int k = 0; k < 3; ++k) s += second.rot[i * 3 + k] * first.rot[k * 3 + j];
      x.rot[i * 3 + j] = s;
    }
  x.move = apply(second, first.move);
  return x;
}

int addVert(Mesh& m, Vec3 p) {
  m.verts.push_back(p);
  return static_cast<int>(m.verts.size()) - 1;
}
int addNormal(Mesh& m, Vec3 n) {
  m.normals.push_back(normalised(n));
  return static_cast<int>(m.normals.size()) - 1;
}
int addUv(Mesh& m, float u, float v) {
  m.uvs.push_back(u);
  m.uvs.push_back(v);
  return static_cast<int>(m.uvs.size() / 2) - 1;
}

namespace {

struct Corner {
  Vec3 p;
  Vec3 n;
  float s, t;
};

// Adds a fresh vertex, normal and uv for every corner, so the face's three index lists have equal
// length and run in step, as writeObj needs.
void addFace(Mesh& m, Region r, const std::vector<Corner>& corners, const Xf& xf) {
  Face f;
  for (const Corner& c : corners) {
    f.v.push_back(addVert(m, apply(xf, c.p)));
    f.n.push_back(addNormal(m, applyTurn(xf, c.n)));
    f.t.push_back(addUv(m, lerp(r.u0, r.u1, c.s), lerp(r.v0, r.v1, c.t)));
  }
  m.faces.push_back(f);
}

}  // namespace

void addBox(Mesh& m, Vec3 lo, Vec3 hi, Region rest, Region front, const Xf& xf) {
  // Each face: its normal and its corners clockwise seen from outside (walked backwards below),
  // the texture's s along the first edge and t along the last.
  struct Side {
    Vec3 n;
    Vec3 c[4];
  };
  // The -z side must stay first: the loop below gives `front` to index 0 and `rest` to the others.
  const Side sides[6] = {
      {{0, 0, -1},
       {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}}},
      {{0, 0, 1}, {{hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}}},
      {{-1, 0, 0},
       {{lo.x, lo.y, hi.z}, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}}},
      {{1, 0, 0}, {{hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}}},
      {{0, 1, 0}, {{lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}}},
      {{0, -1, 0},
       {{lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, lo.y, lo.z}, {lo.x, lo.y, lo.z}}},
  };
  const float st[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 6; ++i) {
    std::vector<Corner> cs;
    // Runs k = 3, 2, 1, 0, which turns the clockwise table into counter-clockwise faces; st uses
    // the same k, so each corner keeps its texture position.
    for (int k = 4; k-- > 0;) cs.push_back({sides[i].c[k], sides[i].n, st[k][0], st[k][1]});
    addFace(m, i == 0 ? front : rest, cs, xf);
  }
}

void addFrustum(Mesh& m, float bx, float bz, float tx, float tz, float h, int segments, Region r,
                const Xf& xf) {
  // The side in stacks no taller than FRUSTUM_STACK, so that faces ordered by their middles
  // stay in the order of their surfaces next to smaller parts (a belt on a robe).
  int stacks = std::max(1, static_cast<int>(std::ceil(h / FRUSTUM_STACK)));
  // Mean radii serve the normals of all stacks; the lower limit avoids a division by zero when a
  // radius is 0 at both ends.
  float mx = std::max((bx + tx) * 0.5f, 1e-3f), mz = std::max((bz + tz) * 0.5f, 1e-3f);
  auto corner = [&](float a, int stack) {
    Vec3 d = around(a);
    float f = static_cast<float>(stack) / stacks;
    float rx = lerp(bx, tx, f), rz = lerp(bz, tz, f);
    Vec3 p = {d.x * rx, f * h, d.z * rz};
    // The gradient of the elliptic surface, tilted by the taper.
    float taper = ((bx - tx) * std::fabs(d.x) + (bz - tz) * std::fabs(d.z)) / h;
    // Made unit length before y is set, so that y is the slope against a horizontal length of 1. A
    // round cone with radius 1 and height 2 gets y = 0.5, at right angles to its side.
    Vec3 n = normalised({d.x / mx, 0, d.z / mz});
    n.y = taper;
    return Corner{p, normalised(n), a / (2 * PI), f};
  };
  // When both top radii are 0 the upper corners of the last stack coincide, so its faces become
  // triangles.
  bool apex = tx <= 0 && tz <= 0;
  for (int j = 0; j < stacks; ++j) {
    for (int i = 0; i < segments; ++i) {
      // The last segment ends at a full turn rather than at 0, so its s runs up to 1 instead of
      // jumping back across the whole texture.
      float a0 = 2 * PI * i / segments, a1 = 2 * PI * (i + 1) / segments;
      // Counter-clockwise seen from outside: `around` turns clockwise seen from above.
      std::vector<Corner> cs = {corner(a1, j), corner(a0, j), corner(a0, j + 1)};
      if (!(apex && j == stacks - 1)) cs.push_back(corner(a1, j + 1));
      addFace(m, r, cs, xf);
    }
  }
  auto cap = [&](bool top) {
    float rx = top ? tx : bx, rz = top ? tz : bz;
    // An end that has shrunk to a point has no area to close.
    if (rx <= 0 && rz <= 0) return;
    std::vector<Corner> cs;
    for (int i = 0; i < segments; ++i) {
      // Increasing angles run counter-clockwise seen from below, which suits the bottom cap; the
      // top cap walks them backwards to face up.
      int k = top ? segments - i : i;
      float a = 2 * PI * k / segments;
      Vec3 d = around(a);
      cs.push_back({{d.x * rx, top ? h : 0.0f, d.z * rz},
                    {0, top ? 1.0f : -1.0f, 0},
                    0.5f + 0.5f * d.x,
                    0.5f + 0.5f * d.z});
    }
    addFace(m, r, cs, xf);
  };
  cap(false);
  cap(true);
}

void addEllipsoid(Mesh& m, Vec3 radii, int segments, int rings, Region r, const Xf& xf) {
  auto corner = [&](int i, int j) {
    float a = 2 * PI * i / segments;
    float lat = -PI / 2 + PI * j / rings;
    Vec3 d = around(a);
    Vec3 unit = {d.x * std::cos(lat), std::sin(lat), d.z * std::cos(lat)};
    Vec3 p = {unit.x * radii.x, unit.y * radii.y, unit.z * radii.z};
    // Dividing by the radii gives the gradient of the ellipsoid, which is perpendicular to its
    // surface even when the radii differ. Every radius must be non-zero; addNormal fixes the
    // length.
    Vec3 n = {unit.x / radii.x, unit.y / radii.y, unit.z / radii.z};
    return Corner{p, n, static_cast<float>(i) / segments, static_cast<float>(j) / rings};
  };
  for (int j = 0; j < rings; ++j) {
    for (int i = 0; i < segments; ++i) {
      std::vector<Corner> cs;
      // At a pole all corners of the ring coincide, so only one is added and the face is a
      // triangle. That needs at least 2 rings: with 1, both ends would collapse and leave faces of
      // two corners.
      if (j != 0) {
        cs.push_back(corner(i + 1, j));
        cs.push_back(corner(i, j));
      } else {
        cs.push_back(corner(i, j));
      }
      cs.push_back(corner(i, j + 1));
      if (j != rings - 1) cs.push_back(corner(i + 1, j + 1));
      addFace(m, r, cs, xf);
    }
  }
}

void addPlate(Mesh& m, const std::vector<float>& outline, float thickness, Region r, const Xf& xf) {
  size_t n = outline.size() / 2;
  // The outline must hold at least one point here, and its extent in x and in y must be non-zero
  // because st divides by both.
  float minX = outline[0], maxX = outline[0], minY = outline[1], maxY = outline[1];
  for (size_t i = 0; i < n; ++i) {
    minX = std::min(minX, outline[2 * i]);
    maxX = std::max(maxX, outline[2 * i]);
    minY = std::min(minY, outline[2 * i + 1]);
    maxY = std::max(maxY, outline[2 * i + 1]);
  }
  auto st = [&](float x, float y) {
    return std::pair<float, float>{(x - minX) / (maxX - minX), (y - minY) / (maxY - minY)};
  };
  float zf = -thickness / 2, zb = thickness / 2;
  // The outline runs counter-clockwise in x, y: the back face (+z) takes it as it is, the front
  // face (-z) reversed, each side from one outline point to the next.
  std::vector<Corner> front, back;
  for (size_t i = 0; i < n; ++i) {
    float x = outline[2 * i], y = outline[2 * i + 1];
    auto [s, t] = st(x, y);
    // s is mirrored on the back so that the picture reads the same way from either side.
    back.push_back({{x, y, zb}, {0, 0, 1}, 1.0f - s, t});
  }
  // Tests before decrementing, since an unsigned index can't drop below 0 to end the loop.
  for (size_t i = n; i-- > 0;) {
    float x = outline[2 * i], y = outline[2 * i + 1];
    auto [s, t] = st(x, y);
    front.push_back({{x, y, zf}, {0, 0, -1}, s, t});
  }
  addFace(m, r, front, xf);
  addFace(m, r, back, xf);
  for (size_t i = 0; i < n; ++i) {
    // The last point joins back to the first: with four points, i = 3 gives j = 0.
    size_t j = (i + 1) % n;
    float x0 = outline[2 * i], y0 = outline[2 * i + 1];
    float x1 = outline[2 * j], y1 = outline[2 * j + 1];
    // The edge direction turned a quarter outwards, given the counter-clockwise outline: the edge
    // (0, 0) to (1, 0) yields (0, -1, 0).
    Vec3 nrm = normalised({y1 - y0, -(x1 - x0), 0});
    auto [s0, t0] = st(x0, y0);
    auto [s1, t1] = st(x1, y1);
    addFace(m, r,
            {{{x0, y0, zf}, nrm, s0, t0},
             {{x1, y1, zf}, nrm, s1, t1},
             {{x1, y1, zb}, nrm, s1, t1},
             {{x0, y0, zb}, nrm, s0, t0}},
            xf);
  }
}

void appendMesh(Mesh& into, const Mesh& part, const Xf& xf) {
  // Taken before anything is appended, because the part's indices shift by the old table sizes:
  // with 8 vertices present, its vertex 2 becomes 10.
  int v0 = static_cast<int>(into.verts.size());
  int n0 = static_cast<int>(into.normals.size());
  int t0 = static_cast<int>(into.uvs.size() / 2);
  for (Vec3 p : part.verts) into.verts.push_back(apply(xf, p));
  for (Vec3 n : part.normals) into.normals.push_back(normalised(applyTurn(xf, n)));
  into.uvs.insert(into.uvs.end(), part.uvs.begin(), part.uvs.end());
  for (Face f : part.faces) {
    for (int& i : f.v) i += v0;
    for (int& i : f.n) i += n0;
    for (int& i : f.t) i += t0;
    into.faces.push_back(f);
  }
}

Bounds meshBounds(const Mesh& m) {
  // Starts from a real vertex, so the origin isn't drawn into the box. The mesh must have at least
  // one vertex.
  Bounds b{m.verts[0], m.verts[0]};
  for (Vec3 p : m.verts) {
    b.lo = {std::min(b.lo.x, p.x), std::min(b.lo.y, p.y), std::min(b.lo.z, p.z)};
    b.hi = {std::max(b.hi.x, p.x), std::max(b.hi.y, p.y), std::max(b.hi.z, p.z)};
  }
  return b;
}

Vec3 faceNormal(const Mesh& m, const Face& f);

void orderFacesFarToNear(Mesh& m) {
  struct Key {
    bool towards;
    float depth;
  };
  std::vector<Key> keys;
  for (const Face& f : m.faces) {
    Vec3 c = {0, 0, 0};
    for (int i : f.v) c = c + m.verts[i];
    c = c * (1.0f / f.v.size());
    // A normal with negative z points at the viewer; a face seen exactly edge-on counts as turned
    // away. Depth is the z of the average corner.
    keys.push_back({faceNormal(m, f).z < 0, c.z});
  }
  std::vector<size_t> order(m.faces.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorts indices, not faces, because keys are looked up by original position. The stable sort
  // keeps faces of equal depth in the order they were built.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (keys[a].towards != keys[b].towards) return !keys[a].towards;
    // Larger z is farther away and goes first: of two faces in one group with middles at z = 2 and
    // z = -1, the one at 2 is drawn first.
    return keys[a].depth > keys[b].depth;
  });
  std::vector<Face> sorted;
  for (size_t i : order) sorted.push_back(m.faces[i]);
  m.faces = sorted;
}

Vec3 faceNormal(const Mesh& m, const Face& f) {
  Vec3 c = {0, 0, 0};
  for (int i : f.v) c = c + m.verts[i];
  c = c * (1.0f / f.v.size());
  Vec3 n = {0, 0, 0};
  // Sums the cross products of a fan of triangles around the middle, so every corner has a say and
  // a repeated corner adds nothing. For a flat face the length is twice its area: a unit square
  // gives 2.
  for (size_t k = 0; k < f.v.size(); ++k)
    n = n + cross(m.verts[f.v[k]] - c, m.verts[f.v[(k + 1) % f.v.size()]] - c);
  return n;
}

int countMiswoundFaces(const Mesh& m) {
  int bad = 0;
  for (const Face& f : m.faces) {
    Vec3 shading = {0, 0, 0};
    for (int i : f.n) shading = shading + m.normals[i];
    Vec3 geometric = faceNormal(m, f);
    // Degenerate slivers (a pole's zero-area corner) have no say.
    if (dot(geometric, geometric) < 1e-12f) continue;
    // A zero dot product counts as wrong too, since the shading normals then give the face no
    // outward side.
    if (dot(geometric, shading) <= 0) ++bad;
  }
  return bad;
}

namespace {

// Each distinct line of a table once, in first-use order; returns the 1-based index of `line`.
struct LineTable {
  // Index and text grow together, so a line's number is also its position in the text. OBJ counts
  // v, vt and vn separately from 1, hence one table for each.
  std::unordered_map<std::string, int> index;
  std::string text;
  int add(const std::string& line) {
    auto found = index.find(line);
    if (found != index.end()) return found->second;
    int i = static_cast<int>(index.size()) + 1;
    index.emplace(line, i);
    text += line;
    return i;
  }
};

std::string formatted(const char* format, float a, float b, float c = 0.0f) {
  char buf[96];
  std::snprintf(buf, sizeof buf, format, a, b, c);
  // "-0.0000" and "0.0000" are the same number; keep one spelling.
  std::string s = buf;
  // The match starts at the space, so at + 1 is the minus sign. Without this, a tiny negative
  // value and zero would get separate lines in the table.
  for (size_t at; (at = s.find(" -0.0000")) != std::string::npos;) s.erase(at + 1, 1);
  return s;
}

}  // namespace

bool writeObj(const std::string& path, const Mesh& m, const std::string& comment) {
  // Corners that print alike share one line of their table.
  LineTable verts, uvs, normals;
  std::string faces;
  for (const Face& face : m.faces) {
    faces += "f";
    for (size_t k = 0; k < face.v.size(); ++k) {
      Vec3 p = m.verts[face.v[k]];
      Vec3 n = m.normals[face.n[k]];
      // Merging works on the printed text, so 0.12341 and 0.12339 both become 0.1234 and share a
      // line. A box with 24 stored corners ends up with 8 v lines and 6 vn lines.
      int vi = verts.add(formatted("v %.4f %.4f %.4f\n", p.x, p.y, p.z));
      int ti = uvs.add(formatted("vt %.4f %.4f\n", m.uvs[2 * face.t[k]], m.uvs[2 * face.t[k] + 1]));
      int ni = normals.add(formatted("vn %.4f %.4f %.4f\n", n.x, n.y, n.z));
      faces += " " + std::to_string(vi) + "/" + std::to_string(ti) + "/" + std::to_string(ni);
    }
    faces += "\n";
  }
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  std::fprintf(f, "# %s\n", comment.c_str());
  std::fputs(verts.text.c_str(), f);
  std::fputs(uvs.text.c_str(), f);
  std::fputs(normals.text.c_str(), f);
  std::fputs(faces.c_str(), f);
  // fclose flushes what is still buffered, so a failure at that point is reported as well.
  return std::fclose(f) == 0;
}
