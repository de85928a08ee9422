// Fuzzes the OBJ reader: the file joined, counted and read, and the record walked the way the
// drawing walks it (every index of a face the drawing draws must lie inside its table).
#include <glob.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "models/obj_reader.h"
#include "tests/fuzz/fuzz_stop.h"

namespace {

void checkDrawable(const ObjData& obj) {
  for (int i = 0; i < obj.num_face; ++i) {
    int n = obj.vert_indc[i][0];
    if (n < 3) continue;  // the drawing skips it
    for (int k = 0; k < n; ++k) {
      if (obj.vert_indc[i][k + 1] < 0 || obj.vert_indc[i][k + 1] >= obj.num_vert) abort();
      if (obj.normal && (obj.normal_indc[i][k] < 0 || obj.normal_indc[i][k] >= obj.num_normal))
        abort();
      if (obj.normal && obj.tex && (obj.tex_indc[i][k] < 0 || obj.tex_indc[i][k] >= obj.num_tex))
        abort();
    }
  }
}

// The record is released however the reading ends.
struct HeldRecord {
  ObjData obj{};
  ~HeldRecord() { freeObjData(&obj); }
};

void parse() {
  HeldRecord held;
  obj_read_01("input.obj", &held.obj);
  checkDrawable(held.obj);
  obj_read_01("input.obj", &held.obj);  // a reload releases the first reading
  checkDrawable(held.obj);
}

// A stop leaves the load's joined copy behind, under a name of its own each time: removed
// here so that a long run does not fill its work folder, where the copies are made (not in
// the shared temporary folder, where another program's copy could be taken for one).
void removeJoinedCopies() {
  glob_t found;
  if (glob("temp_obj_file_name*", 0, nullptr, &found) == 0)
    for (size_t i = 0; i < found.gl_pathc; ++i) std::remove(found.gl_pathv[i]);
  globfree(&found);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("TMPDIR", ".", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  writeInput("input.obj", data, size);
  runToStop(parse);
  removeJoinedCopies();
  return 0;
}
