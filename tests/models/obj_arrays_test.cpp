#include "models/obj_arrays.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "models/obj_reader.h"

namespace {

// A record read from OBJ text, released at the end.
struct Read {
  ObjData obj{};
  explicit Read(const std::string& text) {
    FILE* in = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    readObjStream(in, &obj);
    std::fclose(in);
  }
  ~Read() { freeObjData(&obj); }
};

// Five vertices, each with its own normal and texture coordinate, all numbered by vertex.
std::string tables(bool normals, bool tex) {
  std::string t;
  for (int i = 0; i < 5; ++i) {
    t += "v " + std::to_string(i) + " " + std::to_string(10 + i) + " " + std::to_string(20 + i) +
         "\n";
    if (normals) t += "vn 0 0 " + std::to_string(i) + "\n";
    if (tex) t += "vt 0." + std::to_string(i) + " 1\n";
  }
  return t;
}

// Faces by vertex numbers, written in the syntax the tables ask for.
std::string faces(const std::vector<std::vector<int>>& list, bool normals, bool tex) {
  std::string t;
  for (const auto& face : list) {
    t += "f";
    for (int v : face) {
      std::string n = std::to_string(v);
      t += " " + n;
      if (tex && normals)
        t += "/" + n + "/" + n;
      else if (tex)
        t += "/" + n;
      else if (normals)
        t += "//" + n;
    }
    t += "\n";
  }
  return t;
}

bool operator==(const ObjRun& a, const ObjRun& b) {
  return a.first == b.first && a.count == b.count && a.corners == b.corners;
}

// Consecutive triangles share a run, and so do consecutive quads; every polygon is a run of
// its own; a face the drawing skips leaves no corners and does not split a run.
TEST(ObjArrays, RunsJoinLikeFacesInFileOrder) {
  const std::vector<std::vector<int>> list = {
      {1, 2, 3},    {2, 3, 4},       {1, 2, 3, 4},    {1, 2},     // skipped: two corners
      {2, 3, 4, 5}, {1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}, {1, 2, 9},  // skipped: no vertex 9
      {3, 4, 5},
  };
  Read r(tables(true, true) + faces(list, true, true));
  ObjArrays* a = buildObjArrays(r.obj);
  const std::vector<ObjRun> want = {{0, 6, 3}, {6, 8, 4}, {14, 5, 5}, {19, 5, 5}, {24, 3, 3}};
  ASSERT_EQ(a->runs.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(a->runs[i] == want[i]) << "run " << i;
  // Each corner carries its own vertex, normal and texture coordinate, in face order.
  std::vector<int> corners;
  for (const auto& face : list)
    if (face.size() >= 3 && face.back() != 9)
      corners.insert(corners.end(), face.begin(), face.end());
  ASSERT_EQ(a->vert.size(), 3 * corners.size());
  ASSERT_EQ(a->normal.size(), 3 * corners.size());
  ASSERT_EQ(a->tex.size(), 2 * corners.size());
  for (size_t c = 0; c < corners.size(); ++c) {
    float i = static_cast<float>(corners[c] - 1);
    EXPECT_EQ(a->vert[3 * c], i);
    EXPECT_EQ(a->vert[3 * c + 1], 10 + i);
    EXPECT_EQ(a->vert[3 * c + 2], 20 + i);
    EXPECT_EQ(a->normal[3 * c + 2], i);
    EXPECT_FLOAT_EQ(a->tex[2 * c], 0.1f * i);
    EXPECT_EQ(a->tex[2 * c + 1], 1.0f);
  }
  delete a;
}

// The arrays hold what the drawing reads: texture coordinates only beside normals, as the
// record without normals is drawn plain.
TEST(ObjArrays, TablesFollowThePathTheRecordIsDrawnBy) {
  const struct {
    bool normals, tex;
    size_t normalFloats, texFloats;
  } cases[] = {{true, true, 9, 6}, {true, false, 9, 0}, {false, true, 0, 0}, {false, false, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "normals " << c.normals << " tex " << c.tex);
    Read r(tables(c.normals, c.tex) + faces({{1, 2, 3}}, c.normals, c.tex));
    ObjArrays* a = buildObjArrays(r.obj);
    EXPECT_EQ(a->vert.size(), 9u);
    EXPECT_EQ(a->normal.size(), c.normalFloats);
    EXPECT_EQ(a->tex.size(), c.texFloats);
    delete a;
  }
}

// Built once and kept; a reload into the record releases them, and the next use builds the
// new model's (the sanitizer build also proves nothing leaks).
TEST(ObjArrays, BuiltOnceAndReleasedWithTheRecord) {
  Read r(tables(false, false) + faces({{1, 2, 3}}, false, false));
  const ObjArrays& first = objArraysOf(r.obj);
  EXPECT_EQ(&objArraysOf(r.obj), &first);
  EXPECT_EQ(first.runs.size(), 1u);
  std::string quads = tables(false, false) + faces({{1, 2, 3, 4}, {2, 3, 4, 5}}, false, false);
  FILE* in = fmemopen(const_cast<char*>(quads.data()), quads.size(), "r");
  readObjStream(in, &r.obj);
  std::fclose(in);
  EXPECT_EQ(r.obj.arrays, nullptr);
  const ObjArrays& again = objArraysOf(r.obj);
  ASSERT_EQ(again.runs.size(), 1u);
  EXPECT_EQ(again.runs[0].count, 8);
  EXPECT_EQ(again.runs[0].corners, 4);
  freeObjData(&r.obj);
  EXPECT_EQ(r.obj.arrays, nullptr);
}

}  // namespace
