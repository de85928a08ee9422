// The MTL reader: Ka, Kd, Ks, Ns and whether a map_Kd line is present.
#pragma once

#include "models/obj_data.h"

void mtl_read(const char* path, ObjMatDataPt mat);
