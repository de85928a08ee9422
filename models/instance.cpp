// Placed models: filling an instance and changing its transform (angles in degrees).
#include "models/instance.h"

#include <cstring>

// The kind of a model follows from its exact, case-sensitive name.
struct KindName {
  const char* name;
  ShapeKind kind;
};
static constexpr KindName KIND_NAMES[] = {
    {"cube", SHAPE_CUBE},     {"oblong", SHAPE_OBLONG}, {"cross", SHAPE_CROSS},
    {"tshape", SHAPE_TSHAPE}, {"lshape", SHAPE_LSHAPE},
};

static ShapeKind kindFromName(const char* name) {
  for (const KindName& k : KIND_NAMES)
    if (std::strcmp(name, k.name) == 0) return k.kind;
  // Character and tile names such as "Monk" end here, as does "Cube"; the value 6 lies past the
  // five shapeModels entries, so it must not index them.
  return SHAPE_OTHER;
}

// Where a fresh instance sits on the board.
static constexpr int START_GRID_X = 3;
static constexpr int START_LEVEL = 19;
static constexpr int START_GRID_Z = 3;

// The name goes to strcmp, so it must not be null.
void initInstance(ObjInstance& inst, const char* name, ObjData* geometry, ObjMatData* material) {
  inst.name = name;
  inst.geometry = geometry;
  inst.material = material;
  identityMatrix(inst.transform);
  inst.kind = kindFromName(name);
  inst.gridX = START_GRID_X;
  inst.level = START_LEVEL;
  inst.gridZ = START_GRID_Z;
  inst.active = 1;
  inst.orientation = 1;
}

// An instance owns nothing, so there is nothing to release.
void freeInstance(ObjInstance&) {}

// Both instances then share geometry and material, but each has its own transform.
void copyInstance(ObjInstance& dst, const ObjInstance& src) { dst = src; }

void resetInstanceTransform(ObjInstance& inst) { identityMatrix(inst.transform); }
// Adds to the position along the world axes, whereas translateInstance moves along the model's
// own: after scaling by 0.1, a y of 0.5 lifts by 0.5 here but by 0.05 there.
void offsetInstance(ObjInstance& inst, float x, float y, float z) {
  offsetMatrix(inst.transform, x, y, z);
}
void translateInstance(ObjInstance& inst, float x, float y, float z) {
  translateMatrix(inst.transform, x, y, z);
}
// Multiplies on the right, so the model turns about its own axis and its position stays.
void turnInstanceX(ObjInstance& inst, float degrees) {
  turnMatrixX(inst.transform, degreesToRadians(degrees));
}
void turnInstanceY(ObjInstance& inst, float degrees) {
  turnMatrixY(inst.transform, degreesToRadians(degrees));
}
void turnInstanceZ(ObjInstance& inst, float degrees) {
  turnMatrixZ(inst.transform, degreesToRadians(degrees));
}
// Multiplies on the left, so the position swings round the world origin too: rotateInstanceZ by 90
// takes (1, 0, 0) to about (0, 1, 0).
void rotateInstanceX(ObjInstance& inst, float degrees) {
  rotateMatrixX(inst.transform, degreesToRadians(degrees));
}
void rotateInstanceY(ObjInstance& inst, float degrees) {
  rotateMatrixY(inst.transform, degreesToRadians(degrees));
}
void rotateInstanceZ(ObjInstance& inst, float degrees) {
  rotateMatrixZ(inst.transform, degreesToRadians(degrees));
}
// Scales the position as well: 0.5 brings x = 2 to 1, while scaleInstance leaves it at 2.
void scaleInstanceWorld(ObjInstance& inst, float sx, float sy, float sz) {
  scaleMatrixWorld(inst.transform, sx, sy, sz);
}
void scaleInstance(ObjInstance& inst, float sx, float sy, float sz) {
  scaleMatrix(inst.transform, sx, sy, sz);
}
