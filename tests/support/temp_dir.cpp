/*
 * Creates a uniquely named folder and works inside it for the object's lifetime; the working
 * directory is process-wide, so nested objects must end in reverse order.
 */
#include "tests/support/temp_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

TempDir::TempDir() {
  char tmpl[] = "/tmp/stonerise-test-XXXXXX";
  path = mkdtemp(tmpl);
  previous = std::filesystem::current_path().string();
  std::filesystem::current_path(path);
}

TempDir::~TempDir() {
  // Leaves the folder before deleting it; a failed removal lands in ec instead of throwing.
  std::filesystem::current_path(previous);
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

std::string TempDir::write(const std::string& name, const std::string& text) const {
  std::filesystem::path p = std::filesystem::path(path) / name;
  // Lets name hold subfolders: "a/b.txt" first creates a.
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
  return p.string();
}

std::string TempDir::read(const std::string& name) const {
  std::ifstream in(std::filesystem::path(path) / name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
