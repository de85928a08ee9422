// The OBJ reader: v, vn, vt and polygonal faces, over a joined temporary copy of the file.
#pragma once

#include <cstdio>

#include "models/obj_data.h"

// Fills `obj` from the OBJ file at `path`, or stops the program.
void obj_read_01(const char* path, ObjDataPt obj);
// Writes the joined copy of `path` to "temp_obj_file_name.obj" and returns that name.
const char* createTempFile(const char* path);
// Copies `in` to `out` line by line, joining a line that ends in a backslash with the next.
void catLines(FILE* in, FILE* out);
// Number of corner references on a face line.
int countFaceRefs(const char* line);
// Releases every table and block of `obj`.
void freeObjData(ObjDataPt obj);
