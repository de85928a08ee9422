// Placed models: a reference to shared geometry and material, a transform and board fields.
#pragma once

#include "models/matrix.h"

struct ObjData;
struct ObjMatData;

enum ShapeKind : int {
  SHAPE_CUBE = 0,
  SHAPE_OBLONG = 1,
  SHAPE_CROSS = 2,
  SHAPE_TSHAPE = 3,
  SHAPE_LSHAPE = 4,
  SHAPE_OTHER = 6
};

// An instance owns nothing: `name` is not copied (callers pass literals), geometry and
// material are shared.
struct ObjInstance {
  const char* name;
  ObjData* geometry;
  ObjMatData* material;
  Matrix4 transform;
  int kind;
  int gridX;
  int level;
  int gridZ;
  int active;
  int orientation;
};
typedef ObjInstance* ObjInstancePt;

void initInstance(ObjInstance& inst, const char* name, ObjData* geometry, ObjMatData* material);
void freeInstance(ObjInstance& inst);
void copyInstance(ObjInstance& dst, const ObjInstance& src);

// Transform operations; angles in degrees.
void resetInstanceTransform(ObjInstance& inst);
void offsetInstance(ObjInstance& inst, float x, float y, float z);
void translateInstance(ObjInstance& inst, float x, float y, float z);
void turnInstanceX(ObjInstance& inst, float degrees);
void turnInstanceY(ObjInstance& inst, float degrees);
void turnInstanceZ(ObjInstance& inst, float degrees);
void rotateInstanceX(ObjInstance& inst, float degrees);
void rotateInstanceY(ObjInstance& inst, float degrees);
void rotateInstanceZ(ObjInstance& inst, float degrees);
void scaleInstanceWorld(ObjInstance& inst, float sx, float sy, float sz);
void scaleInstance(ObjInstance& inst, float sx, float sy, float sz);
