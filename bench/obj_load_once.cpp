// Loads one OBJ file once with one reader and prints how long the load took, in a process of
// its own: obj_load_once ours|tiny|plain FILE ("plain" only reads the file's bytes). Under
// callgrind only the load functions are meant to be collected (--toggle-collect=benchLoad*).
#include <tiny_obj_loader.h>

#include <chrono>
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

// The floor of any reader: the bytes of the file, read in large blocks.
__attribute__((noinline)) size_t benchLoadPlain(const char* path) {
  std::vector<char> buffer(1 << 20);
  FILE* in = std::fopen(path, "rb");
  if (!in) return 0;
  size_t total = 0, got;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) total += got;
  std::fclose(in);
  return total;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s ours|tiny|plain FILE\n", argv[0]);
    return 2;
  }
  size_t (*load)(const char*) = std::strcmp(argv[1], "ours") == 0   ? benchLoadOurs
                                : std::strcmp(argv[1], "tiny") == 0 ? benchLoadTiny
                                                                    : benchLoadPlain;
  auto start = std::chrono::steady_clock::now();
  size_t size = load(argv[2]);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s: %zu %s\nseconds %.6f\n", argv[1], size,
              load == benchLoadPlain ? "bytes" : "faces", seconds);
  return size > 0 ? 0 : 1;
}
