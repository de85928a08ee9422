/*
 * Runs mapCatalogPath on backslash-separated catalogue paths against small file trees made for
 * each test, comparing both the returned flag and the path it writes out.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

TEST(CatalogPathTest, MapsSeparatorsAndLetterCase) {
  TempDir dir;
  dir.write("data.dir/Ranger/Ranger4.bmp", "x");
  dir.write("data.dir/WhiteKnight/a.obj", "x");
  struct Case {
    const char* catalog;
    bool found;
    // Compared on failure too: data.dir\nofolder\Ranger4.bmp must return false yet still give
    // data.dir/nofolder/Ranger4.bmp.
    const char* mapped;
  } cases[] = {
      {"data.dir\\Ranger\\Ranger4.bmp", true, "data.dir/Ranger/Ranger4.bmp"},
      {"data.dir\\ranger\\Ranger4.bmp", true, "data.dir/Ranger/Ranger4.bmp"},
      {"DATA.DIR\\RANGER\\ranger4.BMP", true, "data.dir/Ranger/Ranger4.bmp"},
      {"data.dir\\whiteknight\\A.OBJ", true, "data.dir/WhiteKnight/a.obj"},
      {"data.dir\\Ranger\\missing.bmp", false, "data.dir/Ranger/missing.bmp"},
      {"data.dir\\nofolder\\Ranger4.bmp", false, "data.dir/nofolder/Ranger4.bmp"},
  };
  for (const Case& c : cases) {
    std::string mapped;
    EXPECT_EQ(mapCatalogPath(c.catalog, mapped), c.found) << c.catalog;
    EXPECT_EQ(mapped, c.mapped) << c.catalog;
  }
}

TEST(CatalogPathTest, ExactMatchWinsOverAnotherCase) {
  // The two folders differ only in letter case, so this needs a case-sensitive file system. Asking
  // for both spellings matters: a lookup that took the first case-insensitive match would return
  // the same folder twice and fail one of them.
  TempDir dir;
  dir.write("data.dir/king/a.mtl", "lower");
  dir.write("data.dir/King/a.mtl", "upper");
  std::string mapped;
  ASSERT_TRUE(mapCatalogPath("data.dir\\king\\a.mtl", mapped));
  EXPECT_EQ(mapped, "data.dir/king/a.mtl");
  ASSERT_TRUE(mapCatalogPath("data.dir\\King\\a.mtl", mapped));
  EXPECT_EQ(mapped, "data.dir/King/a.mtl");
}
