// The OBJ reader: v, vn, vt and polygonal faces, over a joined temporary copy of the file.
#pragma once

#include <cstdio>
#include <string>

#include "models/obj_data.h"

// Fills `obj` from the OBJ file at `path`, or stops the program. `obj` is all zeros or holds
// an earlier load, whose tables are released first.
//
// A face the drawing must skip (fewer than three references, a reference missing, or an
// index 0, negative or beyond its table) is stored with corner count vert_indc[i][0] == 0;
// its blocks exist and are released with the rest.
void obj_read_01(const char* path, ObjDataPt obj);
// Writes the joined copy of `path` to a new file, created exclusively, in the system's
// temporary folder ($TMPDIR when set and not empty, else /tmp) whose name is
// "temp_obj_file_name", a part no other file there has, and ".obj"; returns its path. The
// working directory is never written. A file with nothing to join is its own copy: the new
// name is a second link to it where the file system allows one, so that a large model is not
// written out again. obj_read_01 removes the name after the load; a stop
// leaves it behind.
std::string createTempFile(const char* path);
// Copies `in` to `out` line by line, joining a line that ends in a backslash with the next.
void catLines(FILE* in, FILE* out);
// The passes of obj_read_01 over an already joined stream: releases what `obj` holds,
// counts, allocates and reads every kind of record.
void readObjStream(FILE* joined, ObjDataPt obj);
// Number of corner references on a face line.
int countFaceRefs(const char* line);
// Releases every table and block of `obj` and clears the record: the blocks of a record read
// by obj_read_01, or of one built with a malloc per table and per block.
void freeObjData(ObjDataPt obj);
