// The MTL reader: Ka, Kd, Ks, Ns and whether a map_Kd line is present.
#pragma once

#include "models/obj_data.h"

// Fills `mat` from the MTL file at `path`, or stops the program. Sets emission to (0, 0, 0, 1)
// and has_map to -1 first; every other field keeps its value where the file lacks its keyword.
void mtl_read(const char* path, ObjMatDataPt mat);
