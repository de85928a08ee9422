// Flattening a model's indexed faces into per-corner arrays, once per record.
#include "models/obj_arrays.h"

namespace {

// The run a face of n corners joins: triangles with triangles, quads with quads.
bool joinsRun(const ObjRun& run, int n) { return n == run.corners && (n == 3 || n == 4); }

}  // namespace

ObjArrays* buildObjArrays(const ObjData& obj) {
  ObjArrays* arrays = new ObjArrays;
  const bool normals = obj.normal != nullptr;
  const bool tex = normals && obj.tex != nullptr;
  int corner = 0;
  for (int i = 0; i < obj.num_face; ++i) {
    const int* vi = obj.vert_indc[i];
    int n = vi[0];
    // The reader stores an undrawable face with count 0. Skipping it leaves `corner` unchanged, so
    // the faces on either side can still share a run.
    if (n < 3) continue;
    for (int k = 0; k < n; ++k) {
      const float* v = obj.vert[vi[k + 1]];
      arrays->vert.insert(arrays->vert.end(), v, v + 3);
      if (normals) {
        // Only the vertex block starts with a count, hence k here but k + 1 above.
        const float* nv = obj.normal[obj.normal_indc[i][k]];
        arrays->normal.insert(arrays->normal.end(), nv, nv + 3);
      }
      if (tex) {
        const float* t = obj.tex[obj.tex_indc[i][k]];
        arrays->tex.insert(arrays->tex.end(), t, t + 2);
      }
    }
    // Two triangles, then a quad, give the runs {0, 6, 3} and {6, 4, 4}.
    if (!arrays->runs.empty() && joinsRun(arrays->runs.back(), n)) {
      arrays->runs.back().count += n;
    } else {
      arrays->runs.push_back({corner, n, n});
    }
    corner += n;
  }
  return arrays;
}

const ObjArrays& objArraysOf(const ObjData& obj) {
  // Later changes to the tables go unseen until freeObjArrays clears this pointer.
  if (!obj.arrays) obj.arrays = buildObjArrays(obj);
  return *obj.arrays;
}

void freeObjArrays(ObjData& obj) {
  // References obtained from objArraysOf dangle from here on.
  delete obj.arrays;
  obj.arrays = nullptr;
}
