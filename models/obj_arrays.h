// A model's faces as vertex arrays: every corner of every drawable face in face order, and the
// runs of consecutive faces that one array draw each can take.
#pragma once

#include <vector>

#include "models/obj_data.h"

// Consecutive faces of three corners, or of four, share one run; a face of more corners is a
// run of its own (a polygon cannot be joined to the next one).
struct ObjRun {
  int first;    // first corner
  int count;    // corners in the run
  int corners;  // corners per face: 3, 4, or the polygon's own count
};

// `normal` follows the record's normals and `tex` its texture coordinates, each filled only
// where a drawing path reads them: normals whenever the record has them, texture coordinates
// only beside normals. Faces of fewer than three corners are left out.
struct ObjArrays {
  std::vector<float> vert;    // x, y, z per corner
  std::vector<float> normal;  // x, y, z per corner; empty without normals
  std::vector<float> tex;     // u, v per corner; empty unless both tables are present
  std::vector<ObjRun> runs;
};

// Reads exactly the entries the face-by-face drawing reads, and nothing else.
ObjArrays* buildObjArrays(const ObjData& obj);
// The record's arrays, built on the first call.
const ObjArrays& objArraysOf(const ObjData& obj);
// Releases the record's arrays (none is fine); the next objArraysOf builds them again.
void freeObjArrays(ObjData& obj);
