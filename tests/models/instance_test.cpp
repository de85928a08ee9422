/*
 * Checks the operations on a placed model: setting up an ObjInstance, moving, turning and scaling
 * it, and copying it. The helper fresh fills a record with junk before initInstance runs, so a
 * field left unset is noticed. Expected placements are read straight from the column-major
 * transform, where elements 12 to 14 hold the translation and 0 to 2 the model's own x axis. The
 * geometry and material pointers are compared but not followed.
 */
#include "models/instance.h"

#include <gtest/gtest.h>

namespace {

// Two distinct addresses standing in for loaded records; an instance never looks inside.
ObjData* fakeGeometry() { return reinterpret_cast<ObjData*>(0x1000); }
ObjMatData* fakeMaterial() { return reinterpret_cast<ObjMatData*>(0x2000); }

ObjInstance fresh(const char* name) {
  ObjInstance inst;
  // None of the values written here is one that initInstance should leave behind, so an assignment
  // missing there fails a later comparison instead of passing by luck.
  inst.kind = -99;
  inst.gridX = inst.level = inst.gridZ = inst.active = inst.orientation = -99;
  for (float& e : inst.transform.m) e = 9.0f;
  // The instance keeps the name pointer itself, so the string must outlive it; the string literals
  // used by these tests do.
  initInstance(inst, name, fakeGeometry(), fakeMaterial());
  return inst;
}

}  // namespace

TEST(InstanceTest, KindComesFromTheExactName) {
  struct Case {
    const char* name;
    int kind;
  } cases[] = {
      {"cube", SHAPE_CUBE},     {"oblong", SHAPE_OBLONG}, {"cross", SHAPE_CROSS},
      {"tshape", SHAPE_TSHAPE}, {"lshape", SHAPE_LSHAPE}, {"tile", SHAPE_OTHER},
      {"King", SHAPE_OTHER},    {"", SHAPE_OTHER},        {"Cube", SHAPE_OTHER},
      {"cubes", SHAPE_OTHER},   {"cub", SHAPE_OTHER},
  };
  // The near misses rule out looser matching: "cubes" and "cub" fail a prefix comparison in either
  // direction, and "Cube" fails one that ignores case.
  for (const Case& c : cases) EXPECT_EQ(fresh(c.name).kind, c.kind) << '"' << c.name << '"';
}

TEST(InstanceTest, FreshInstanceSitsAtTheStartWithAnIdentityTransform) {
  const char* name = "tshape";
  ObjInstance inst = fresh(name);
  EXPECT_EQ(inst.name, name);  // the very string, not a copy
  EXPECT_EQ(inst.geometry, fakeGeometry());
  EXPECT_EQ(inst.material, fakeMaterial());
  // Indices 0, 5, 10 and 15 are the diagonal of a 4 x 4 matrix stored as 16 floats, hence the test
  // for multiples of 5.
  for (int k = 0; k < 16; ++k) EXPECT_EQ(inst.transform.m[k], k % 5 == 0 ? 1.0f : 0.0f) << k;
  EXPECT_EQ(inst.gridX, 3);
  EXPECT_EQ(inst.level, 19);
  EXPECT_EQ(inst.gridZ, 3);
  EXPECT_EQ(inst.active, 1);
  EXPECT_EQ(inst.orientation, 1);
}

TEST(InstanceTest, TranslateFollowsTheTurnOffsetMovesInTheWorld) {
  ObjInstance turned = fresh("cube");
  turnInstanceY(turned, 90);
  ObjInstance offset = turned;

  // After a quarter turn about y the model's own x axis points to world -z, so 4 units along it
  // end at (0, 0, -4). The x part is 4 times a cosine that is not exactly zero, so it is compared
  // with a tolerance.
  translateInstance(turned, 4, 0, 0);
  EXPECT_NEAR(turned.transform.m[12], 0.0f, 1e-5);
  EXPECT_NEAR(turned.transform.m[14], -4.0f, 1e-6);

  offsetInstance(offset, 4, 0, 0);
  EXPECT_EQ(offset.transform.m[12], 4.0f);
  EXPECT_EQ(offset.transform.m[14], 0.0f);

  // The reset must clear both the turn and the offset, which are both present at this point.
  resetInstanceTransform(offset);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(offset.transform.m[k], k % 5 == 0 ? 1.0f : 0.0f) << k;
}

// Each wrapper takes degrees and acts on the side its matrix operation names: on a model
// placed at (4, 0, 0), the world operations move the placement, the own-frame ones do not.
TEST(InstanceTest, WrappersTakeDegreesAndKeepTheirFrame) {
  struct Case {
    const char* name;
    void (*op)(ObjInstance&);
    float tx, ty, tz;  // translation afterwards
    // A scaling changes the length of this axis as well, which is why the scale cases expect 2
    // rather than 1.
    float ax, ay, az;  // where the model's own x axis points afterwards
  } cases[] = {
      {"rotateInstanceX", [](ObjInstance& i) { rotateInstanceX(i, 90); }, 4, 0, 0, 1, 0, 0},
      {"rotateInstanceY", [](ObjInstance& i) { rotateInstanceY(i, 90); }, 0, 0, -4, 0, 0, -1},
      {"rotateInstanceZ", [](ObjInstance& i) { rotateInstanceZ(i, 90); }, 0, 4, 0, 0, 1, 0},
      {"turnInstanceX", [](ObjInstance& i) { turnInstanceX(i, 90); }, 4, 0, 0, 1, 0, 0},
      {"turnInstanceY", [](ObjInstance& i) { turnInstanceY(i, 90); }, 4, 0, 0, 0, 0, -1},
      {"turnInstanceZ", [](ObjInstance& i) { turnInstanceZ(i, 90); }, 4, 0, 0, 0, 1, 0},
      {"scaleInstanceWorld", [](ObjInstance& i) { scaleInstanceWorld(i, 2, 3, 4); }, 8, 0, 0, 2, 0,
       0},
      {"scaleInstance", [](ObjInstance& i) { scaleInstance(i, 2, 3, 4); }, 4, 0, 0, 2, 0, 0},
  };
  for (const Case& c : cases) {
    ObjInstance inst = fresh("cube");
    // The placement lies on the x axis, so a turn about x leaves it in place in either frame. The
    // y and z cases tell the frames apart: a world turn about z carries (4, 0, 0) to (0, 4, 0), a
    // turn in the own frame does not.
    offsetInstance(inst, 4, 0, 0);
    c.op(inst);
    const float* m = inst.transform.m;
    EXPECT_NEAR(m[12], c.tx, 1e-5) << c.name;
    EXPECT_NEAR(m[13], c.ty, 1e-5) << c.name;
    EXPECT_NEAR(m[14], c.tz, 1e-5) << c.name;
    EXPECT_NEAR(m[0], c.ax, 1e-6) << c.name;
    EXPECT_NEAR(m[1], c.ay, 1e-6) << c.name;
    EXPECT_NEAR(m[2], c.az, 1e-6) << c.name;
  }
  // The y scale of the two scalings lands in the own y axis.
  ObjInstance inst = fresh("cube");
  scaleInstance(inst, 2, 3, 4);
  EXPECT_EQ(inst.transform.m[5], 3.0f);
  EXPECT_EQ(inst.transform.m[10], 4.0f);
}

TEST(InstanceTest, CopyIsIndependentButSharesTheRecords) {
  ObjInstance src = fresh("lshape");
  src.gridX = 1;
  src.orientation = 3;
  // The source is turned so that the later move of the copy along its own x axis lands in element
  // 14, which stays 0 in the source.
  turnInstanceY(src, 90);
  ObjInstance dst = fresh("cube");
  copyInstance(dst, src);
  EXPECT_EQ(dst.name, src.name);
  EXPECT_EQ(dst.kind, SHAPE_LSHAPE);
  EXPECT_EQ(dst.gridX, 1);
  EXPECT_EQ(dst.orientation, 3);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(dst.transform.m[k], src.transform.m[k]) << k;

  // A snapshot taken before the copy is changed; comparing the source with it shows that the two
  // transforms share no storage.
  const Matrix4 before = src.transform;
  translateInstance(dst, 4, 0, 0);
  dst.gridX = 2;
  for (int k = 0; k < 16; ++k) EXPECT_EQ(src.transform.m[k], before.m[k]) << k;
  EXPECT_EQ(src.gridX, 1);
  EXPECT_NE(dst.transform.m[14], src.transform.m[14]);
  EXPECT_EQ(dst.geometry, src.geometry);
  EXPECT_EQ(dst.material, src.material);

  freeInstance(dst);  // releases nothing: the shared records are still named
  EXPECT_EQ(dst.geometry, fakeGeometry());
}
