// Drawing of model instances and the guide box.
#pragma once

#include "models/instance.h"
#include "models/obj_data.h"

// How a model's faces reach GL: from its vertex arrays (what the game does), or one glBegin and
// glEnd per face in immediate mode, the reference the benchmarks and tests compare against.
// Both draw the same primitives in the same order and leave the same state.
enum GeometrySubmission { SUBMIT_ARRAYS, SUBMIT_FACE_BY_FACE };
void setGeometrySubmission(GeometrySubmission how);

void drawInstance(const ObjInstance& inst);
void drawObjData(const ObjData& obj);
void drawObjTexNormals(const ObjData& obj);
void drawObjNormals(const ObjData& obj);
void drawObjPlain(const ObjData& obj);
void drawGuideBox();
