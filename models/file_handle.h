// An open stdio stream closed when its holder goes, so that no exit path of a reader leaves
// a file open.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
typedef std::unique_ptr<FILE, FileCloser> FileHandle;

// A heap block from malloc, released by free.
struct BlockFreer {
  void operator()(void* block) const { std::free(block); }
};
