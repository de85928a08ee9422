/*
 * Writes short material files and checks which fields of an ObjMatData mtl_read fills from them.
 * Emission and the map flag are set afresh by each reading, while colours and shininess change
 * only when their keyword appears, so the state a record had before matters. The fixture starts a
 * test with a zeroed record and reuses it for later readings in the same test. The death tests
 * expect a path that cannot be read as a file to end the process.
 */
#include "models/mtl_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/stop_line.h"
#include "tests/support/temp_dir.h"

namespace {

std::vector<float> rgba(const float* c) { return std::vector<float>(c, c + 4); }
using V = std::vector<float>;

class MtlReaderTest : public testing::Test {
 protected:
  TempDir dir;
  // Zeroed here because the reader leaves fields without a keyword line as they were; an
  // uninitialised record would keep garbage in them.
  ObjMatData mat{};
  void read(const std::string& text) {
    std::string path = dir.write("m.mtl", text);
    mtl_read(path.c_str(), &mat);
  }
};

TEST_F(MtlReaderTest, ALoneDiffuseLineLeavesTheRestOfAFreshRecordZero) {
  read("Kd 0.8 0.8 0.8\n");
  // The fourth component is not in the file: a colour line sets it to 1. The ambient and specular
  // colours have no line, so theirs stays 0.
  EXPECT_EQ(rgba(mat.diffuse), (V{0.8f, 0.8f, 0.8f, 1.0f}));
  EXPECT_EQ(rgba(mat.emission), (V{0, 0, 0, 1}));
  EXPECT_EQ(mat.has_map, -1);
  EXPECT_EQ(rgba(mat.ambient), (V{0, 0, 0, 0}));
  EXPECT_EQ(rgba(mat.specular), (V{0, 0, 0, 0}));
  EXPECT_EQ(mat.shininess, 0.0f);
}

TEST_F(MtlReaderTest, ReadsEveryKeywordAndIgnoresTheRest) {
  // A marker value: reading a map_Kd line raises the flag but must leave the texture id as it was.
  mat.tex_id = 77;
  read(
      "# material\nnewmtl stone\nKa 0.1 0.2 0.3\nKd 0.4 0.5 0.6\nKs 0.7 0.8 0.9\nNs 96.5\n"
      "Ke 1 1 1\nNi 1.5\nd 0.5\nTr 0.5\nillum 2\nmap_Kd data.dir\\stone.bmp\n");
  EXPECT_EQ(rgba(mat.ambient), (V{0.1f, 0.2f, 0.3f, 1.0f}));
  EXPECT_EQ(rgba(mat.diffuse), (V{0.4f, 0.5f, 0.6f, 1.0f}));
  EXPECT_EQ(rgba(mat.specular), (V{0.7f, 0.8f, 0.9f, 1.0f}));
  EXPECT_EQ(rgba(mat.emission), (V{0, 0, 0, 1}));
  EXPECT_EQ(mat.shininess, 96.5f);
  EXPECT_EQ(mat.has_map, 1);
  EXPECT_EQ(mat.tex_id, 77u);
}

TEST_F(MtlReaderTest, OnlyAMapKdLineSetsTheMapFlag) {
  // The keyword must be a whole word at the start of the line, but it needs no file name after it.
  // The record is shared by the cases, so the -1 results after the first two also show that an
  // earlier flag is cleared.
  const std::pair<const char*, int> cases[] = {
      {"map_Kd any.bmp\n", 1}, {"map_Kd\n", 1},         {"map_Ka a.bmp\nmap_Ks b.bmp\n", -1},
      {"map_Kdx a.bmp\n", -1}, {" map_Kd a.bmp\n", -1}, {"mtllib x\n", -1},
  };
  for (const auto& [text, hasMap] : cases) {
    read(text);
    EXPECT_EQ(mat.has_map, hasMap) << "file: " << text;
  }
}

TEST_F(MtlReaderTest, LastLineWinsIndentedLinesAreIgnoredShortLinesKeepComponents) {
  read("Kd 0.1 0.1 0.1\nKd 0.2 0.3 0.4\n  Kd 0.9 0.9 0.9\n\tKa 1 1 1\nKs 0.5\n");
  EXPECT_EQ(rgba(mat.diffuse), (V{0.2f, 0.3f, 0.4f, 1.0f}));
  EXPECT_EQ(rgba(mat.ambient), (V{0, 0, 0, 0}));
  // Only the number present is stored; the other two components keep their earlier 0, and the
  // fourth still becomes 1.
  EXPECT_EQ(rgba(mat.specular), (V{0.5f, 0, 0, 1.0f}));
}

TEST_F(MtlReaderTest, ASecondReadingKeepsWhatItsFileLacks) {
  read("Ka 0.1 0.2 0.3\nKd 0.4 0.5 0.6\nNs 10\nmap_Kd t.bmp\n");
  // Changed by hand to show that the second reading puts emission back to black.
  mat.emission[0] = 0.5f;
  read("Kd 1 1 1\n");
  EXPECT_EQ(rgba(mat.ambient), (V{0.1f, 0.2f, 0.3f, 1.0f}));
  EXPECT_EQ(rgba(mat.diffuse), (V{1, 1, 1, 1}));
  EXPECT_EQ(mat.shininess, 10.0f);
  EXPECT_EQ(mat.has_map, -1);
  EXPECT_EQ(rgba(mat.emission), (V{0, 0, 0, 1}));
}

// Lines longer than the 1023 characters of a line buffer are read whole: the tail of a long
// comment is no keyword line, and a long keyword line keeps all its numbers.
TEST_F(MtlReaderTest, LongPhysicalLinesAreReadWhole) {
  // The comments are 1023 and 2046 characters long, so reading in pieces of 1023 would start a new
  // piece exactly at "Kd" and at "map_Kd". In the Ks line the second number begins after 1106
  // characters, and the 7 of the Ns line follows 1033.
  read("#" + std::string(1022, 'x') + "Kd 0.9 0.9 0.9\n" +   //
       "#" + std::string(2045, 'y') + "map_Kd tail.bmp\n" +  //
       "Ks 0.1" + std::string(1100, ' ') + "0.2 0.3\n" +     //
       "Ns " + std::string(1030, '0') + "7\n");
  EXPECT_EQ(rgba(mat.diffuse), (V{0, 0, 0, 0}));
  EXPECT_EQ(mat.has_map, -1);
  EXPECT_EQ(rgba(mat.specular), (V{0.1f, 0.2f, 0.3f, 1.0f}));
  EXPECT_EQ(mat.shininess, 7.0f);
}

using MtlReaderDeathTest = MtlReaderTest;

TEST_F(MtlReaderDeathTest, AMissingFileStops) {
  EXPECT_EXIT(
      {
        dup2(2, 1);
        mtl_read("nowhere.mtl", &mat);
      },
      testing::ExitedWithCode(EXIT_FAILURE),
      stopOutput(
          "Error in void mtl_read(char*, ObjMatDataPt) \t\t\t\tCannot open file nowhere.mtl\n",
          "fp", "obj_filter"));
}

// A folder opens under stdio and reads as nothing: it must stop like a missing file, never
// load as an empty material.
TEST_F(MtlReaderDeathTest, AFolderStopsLikeAMissingFile) {
  // Writing a file below folder.mtl is what makes that name a folder.
  dir.write("folder.mtl/inside", "Kd 1 1 1\n");
  EXPECT_EXIT(
      {
        dup2(2, 1);
        mtl_read("folder.mtl", &mat);
      },
      testing::ExitedWithCode(EXIT_FAILURE),
      stopOutput(
          "Error in void mtl_read(char*, ObjMatDataPt) \t\t\t\tCannot open file folder.mtl\n", "fp",
          "obj_filter"));
}

}  // namespace
