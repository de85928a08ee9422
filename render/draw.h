// Immediate-mode drawing of model instances and the guide box.
#pragma once

#include "models/instance.h"
#include "models/obj_data.h"

void drawInstance(const ObjInstance& inst);
void drawObjData(const ObjData& obj);
void drawObjTexNormals(const ObjData& obj);
void drawObjNormals(const ObjData& obj);
void drawObjPlain(const ObjData& obj);
void drawGuideBox();
