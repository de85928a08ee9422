// The high-score table as the text its file would hold.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "scores/hiscore.h"

inline std::string hiScoreTableText() {
  char* buffer = nullptr;
  size_t size = 0;
  FILE* out = open_memstream(&buffer, &size);
  writeHiScoreLines(out);
  std::fclose(out);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}
