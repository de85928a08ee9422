// Geometry and material records filled by the OBJ and MTL readers and drawn by render/draw.
#pragma once

struct ObjArrays;

// One model's geometry. Every table and its element blocks are heap memory owned by the
// record and released by freeObjData (the reader hands the blocks of a table out of a few
// large heap blocks; a record built with one malloc per block is released as well).
struct ObjData {
  int num_vert;
  int num_normal;
  int num_tex;
  int num_face;
  float** vert;       // num_vert blocks of x, y, z
  int** vert_indc;    // num_face blocks: corner count n, then n 0-based vertex indices
  float** normal;     // num_normal blocks of x, y, z; null without normals
  int** normal_indc;  // num_face blocks of n normal indices; null without normals
  float** tex;        // num_tex blocks of u, v; null without texture coordinates
  int** tex_indc;     // num_face blocks of n texture-coordinate indices; null without them
  // The faces as vertex arrays (models/obj_arrays.h), built by the first draw of the record
  // and released with it; a cache, so a const record may fill it.
  mutable ObjArrays* arrays;
};
typedef ObjData* ObjDataPt;

// One model's material. Owns nothing.
struct ObjMatData {
  float ambient[4];
  float diffuse[4];
  float specular[4];
  float emission[4];
  float shininess;
  int has_map;          // -1 without a diffuse map, 1 when a "map_Kd" line was seen
  unsigned int tex_id;  // texture name set by the catalogue when has_map >= 0
};
typedef ObjMatData* ObjMatDataPt;
