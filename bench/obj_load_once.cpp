// Loads one OBJ file once with one reader, for instruction counts under callgrind:
// obj_load_once ours|tiny FILE. Only the load functions are meant to be collected
// (callgrind --toggle-collect=benchLoad*).
#include <tiny_obj_loader.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "models/obj_reader.h"

__attribute__((noinline)) size_t benchLoadOurs(const char* path) {
  ObjData obj{};
  obj_read_01(path, &obj);
  size_t faces = static_cast<size_t>(obj.num_face);
  freeObjData(&obj);
  return faces;
}

__attribute__((noinline)) size_t benchLoadTiny(const char* path) {
  tinyobj::attrib_t attrib;
  std::vector<tinyobj::shape_t> shapes;
  std::vector<tinyobj::material_t> materials;
  std::string warn, err;
  tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, path, nullptr, false);
  return shapes.empty() ? 0 : shapes[0].mesh.num_face_vertices.size();
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s ours|tiny FILE\n", argv[0]);
    return 2;
  }
  size_t faces =
      std::strcmp(argv[1], "ours") == 0 ? benchLoadOurs(argv[2]) : benchLoadTiny(argv[2]);
  std::printf("%s: %zu faces\n", argv[1], faces);
  return 0;
}
