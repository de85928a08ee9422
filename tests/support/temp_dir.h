// A fresh temporary folder made the working directory for one test, removed afterwards.
#pragma once

#include <string>

struct TempDir {
  std::string path;
  std::string previous;
  TempDir();
  ~TempDir();
  // Writes `text` to `name` inside the folder and returns the file's path.
  std::string write(const std::string& name, const std::string& text) const;
  std::string read(const std::string& name) const;
};
