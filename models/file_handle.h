// An open stdio stream closed when its holder goes, so that no exit path of a reader leaves
// a file open.
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
typedef std::unique_ptr<FILE, FileCloser> FileHandle;

// Opens a model file for reading. A folder opens under stdio but reads as an empty file, so
// it is refused like a missing file: a reader must never take it for an empty model.
inline FileHandle openModelFile(const char* path, const char* mode) {
  FileHandle f(std::fopen(path, mode));
  struct stat info;
  if (f && fstat(fileno(f.get()), &info) == 0 && S_ISDIR(info.st_mode)) f.reset();
  return f;
}

// A heap block from malloc, released by free.
struct BlockFreer {
  void operator()(void* block) const { std::free(block); }
};
