// The MTL reader (module "obj_filter"): colours, shininess and whether a diffuse map is named.
#include "models/mtl_reader.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "models/file_handle.h"
#include "platform/fatal.h"

namespace {
constexpr int LINE_BUFFER = 1024;
constexpr const char* MSG_MTL_OPEN =
    "Error in void mtl_read(char*, ObjMatDataPt) \t\t\t\tCannot open file %s\n";

// A colour line with fewer than three numbers keeps the missing components; alpha is 1.
void readColour(const char* line, const char* format, float* colour) {
  std::sscanf(line, format, &colour[0], &colour[1], &colour[2]);
  colour[3] = 1.0f;
}
}  // namespace

void mtl_read(const char* path, ObjMatDataPt mat) {
  // Only the emission and the map flag are reset; every other field keeps its value when its
  // keyword is missing (several materials in one file land in the one record).
  mat->emission[0] = mat->emission[1] = mat->emission[2] = 0.0f;
  mat->emission[3] = 1.0f;
  mat->has_map = -1;
  FileHandle fp = openModelFile(path, "r");
  if (!fp) std::printf(MSG_MTL_OPEN, path);
  STOP_UNLESS(fp, "obj_filter");
  // Physical lines are read whole, however long: a long comment must not have its tail
  // taken for a keyword line.
  char* line = nullptr;
  size_t capacity = 0;
  char word[LINE_BUFFER];
  while (getline(&line, &capacity, fp.get()) != -1) {
    if (line[0] == 'K') {
      if (line[1] == 'a')
        readColour(line, "Ka %f %f %f", mat->ambient);
      else if (line[1] == 'd')
        readColour(line, "Kd %f %f %f", mat->diffuse);
      else if (line[1] == 's')
        readColour(line, "Ks %f %f %f", mat->specular);
    } else if (line[0] == 'N' && line[1] == 's') {
      std::sscanf(line, "Ns %f", &mat->shininess);
    } else if (line[0] == 'm') {
      // A first word cut at the buffer's 1023 characters is longer than "map_Kd" and so
      // still differs from it.
      if (std::sscanf(line, "%1023s", word) == 1 && std::strcmp(word, "map_Kd") == 0)
        mat->has_map = 1;
    }
  }
  std::free(line);
}
