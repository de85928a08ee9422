// Writes a benchmark grid model: make_model FILE SIDE.
#include <cstdio>
#include <cstdlib>

#include "bench/obj_model.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FILE SIDE\n", argv[0]);
    return 2;
  }
  return writeGridModel(argv[1], std::atoi(argv[2])) > 0 ? 0 : 1;
}
