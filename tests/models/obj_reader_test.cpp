#include "models/obj_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "models/obj_scan.h"
#include "tests/support/stop_line.h"
#include "tests/support/temp_dir.h"

namespace {

const char* const TEMP_PREFIX = "temp_obj_file_name";

std::vector<int> block(const int* b, int n) {
  return b ? std::vector<int>(b, b + n) : std::vector<int>{};
}
std::vector<float> coords(const float* b, int n) { return std::vector<float>(b, b + n); }

// The system's temporary folder of a test: a folder of its own, named by TMPDIR while the test
// runs, so that the copies seen there are this test's.
struct TempFolderEnv {
  std::string folder;
  std::string saved;
  bool hadSaved;
  explicit TempFolderEnv(const std::string& path) : folder(path) {
    const char* old = std::getenv("TMPDIR");
    hadSaved = old != nullptr;
    if (old) saved = old;
    std::filesystem::create_directories(folder);
    setenv("TMPDIR", folder.c_str(), 1);
  }
  ~TempFolderEnv() {
    if (hadSaved)
      setenv("TMPDIR", saved.c_str(), 1);
    else
      unsetenv("TMPDIR");
  }
};

class ObjReaderTest : public testing::Test {
 protected:
  TempDir dir;
  TempFolderEnv tmp{dir.path + "/system-tmp"};
  ObjData obj{};
  void TearDown() override { freeObjData(&obj); }
  void load(const std::string& text) {
    std::string path = dir.write("model.obj", text);
    obj_read_01(path.c_str(), &obj);
  }
  std::vector<int> verts(int face) {
    return block(obj.vert_indc[face], obj.vert_indc[face][0] + 1);
  }
};

// Three vertices, nine texture coordinates and six normals: the indices of the face lines
// below all lie inside these tables.
std::string tables(bool normals, bool texCoords) {
  std::string t = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
  if (texCoords)
    for (int i = 0; i < 9; ++i) t += "vt 0.5 0.5\n";
  if (normals)
    for (int i = 0; i < 6; ++i) t += "vn 0 0 1\n";
  return t;
}

struct FacePassCase {
  const char* label;
  bool normals, texCoords;
  const char* face;
  std::vector<int> vert, normal, tex;  // normal / tex empty: the table is absent
};

TEST_F(ObjReaderTest, EachFacePassStoresItsBlocks) {
  const FacePassCase cases[] = {
      {"bare", false, false, "f 1 2 3\n", {3, 0, 1, 2}, {}, {}},
      {"v//vn", true, false, "f 1//4 2//5 3//6\n", {3, 0, 1, 2}, {3, 4, 5}, {}},
      {"v/vt/vn", true, true, "f 1/7/4 2/8/5 3/9/6\n", {3, 0, 1, 2}, {3, 4, 5}, {6, 7, 8}},
      {"quad", false, false, "f 1 2 3 1\n", {4, 0, 1, 2, 0}, {}, {}},
      {"hexagon",
       true,
       false,
       "f 1/1 2/2 3/3 1/4 2/5 3/6\n",
       {6, 0, 1, 2, 0, 1, 2},
       {0, 1, 2, 3, 4, 5},
       {}},
      // Texture coordinates without normals: v/vt pairs, no normal tables at all.
      {"v/vt", false, true, "f 1/7 2/8 3/9\n", {3, 0, 1, 2}, {}, {6, 7, 8}},
  };
  for (const FacePassCase& c : cases) {
    SCOPED_TRACE(c.label);
    load(tables(c.normals, c.texCoords) + c.face);
    ASSERT_EQ(obj.num_face, 1);
    EXPECT_EQ(verts(0), c.vert);
    int n = static_cast<int>(c.vert.size()) - 1;
    if (c.normal.empty()) {
      EXPECT_EQ(obj.normal, nullptr);
      EXPECT_EQ(obj.normal_indc, nullptr);
    } else {
      EXPECT_EQ(block(obj.normal_indc[0], n), c.normal);
    }
    if (c.tex.empty()) {
      EXPECT_EQ(obj.tex, nullptr);
      EXPECT_EQ(obj.tex_indc, nullptr);
    } else {
      EXPECT_EQ(block(obj.tex_indc[0], n), c.tex);
    }
    freeObjData(&obj);
  }
}

TEST_F(ObjReaderTest, ReadsElementsInFileOrderWithMissingCoordinatesZero) {
  load(
      "# a comment\ng group\no object\ns 1\nusemtl stone\nmtllib m.mtl\nvp 1 2 3\n"
      "v  -1.5e2 +2 .5\n"
      "v 7\n"       // short: y and z are 0
      "v\t9 9 9\n"  // a tab after the keyword is not a vertex line
      "vn 0 0 1\nvn 1\n"
      "vt 0.25 0.75 0.9\nvt 0.5\n");
  ASSERT_EQ(obj.num_vert, 2);
  ASSERT_EQ(obj.num_normal, 2);
  ASSERT_EQ(obj.num_tex, 2);
  EXPECT_EQ(obj.num_face, 0);
  EXPECT_EQ(coords(obj.vert[0], 3), (std::vector<float>{-150.0f, 2.0f, 0.5f}));
  EXPECT_EQ(coords(obj.vert[1], 3), (std::vector<float>{7.0f, 0.0f, 0.0f}));
  EXPECT_EQ(coords(obj.normal[0], 3), (std::vector<float>{0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(coords(obj.normal[1], 3), (std::vector<float>{1.0f, 0.0f, 0.0f}));
  EXPECT_EQ(coords(obj.tex[0], 2), (std::vector<float>{0.25f, 0.75f}));
  EXPECT_EQ(coords(obj.tex[1], 2), (std::vector<float>{0.5f, 0.0f}));
}

TEST_F(ObjReaderTest, AFileOfIgnoredLinesGivesEmptyTables) {
  load("# nothing\ng all\nusemtl x\n\n");
  EXPECT_EQ(obj.num_vert + obj.num_normal + obj.num_tex + obj.num_face, 0);
  EXPECT_NE(obj.vert, nullptr);
  EXPECT_NE(obj.vert_indc, nullptr);
  EXPECT_EQ(obj.normal, nullptr);
  EXPECT_EQ(obj.normal_indc, nullptr);
  EXPECT_EQ(obj.tex, nullptr);
  EXPECT_EQ(obj.tex_indc, nullptr);
}

// The names in a folder (the test's temporary folder unless told) that begin with the
// temporary file's prefix.
std::set<std::string> temporaryFiles(const char* folder = std::getenv("TMPDIR")) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().rfind(TEMP_PREFIX, 0) == 0)
      names.insert(entry.path().filename().string());
  return names;
}

// Each load writes a copy of its own in the temporary folder and removes it; files already
// there are neither read, overwritten nor removed, and the working directory is not written.
TEST_F(ObjReaderTest, EachLoadUsesATemporaryFileOfItsOwnAndRemovesIt) {
  const std::string stale = "v 5 5 5\nv 5 5 5\nv 5 5 5\nv 5 5 5\nf 1 2 3 4\n";
  dir.write("system-tmp/temp_obj_file_name.obj", stale);
  dir.write("system-tmp/temp_obj_file_name_AAAAAA.obj", stale);
  const std::set<std::string> before = temporaryFiles();
  load(tables(false, false) + "f 3 2 1\n");
  EXPECT_EQ(temporaryFiles(), before);
  EXPECT_EQ(dir.read("system-tmp/temp_obj_file_name.obj"), stale);
  EXPECT_EQ(dir.read("system-tmp/temp_obj_file_name_AAAAAA.obj"), stale);
  ASSERT_EQ(obj.num_vert, 3);
  EXPECT_EQ(verts(0), (std::vector<int>{3, 2, 1, 0}));

  // Two copies made one after the other, both still there: two names in the temporary
  // folder, each holding its copy, and none in the working directory.
  std::string a = createTempFile(dir.write("a.obj", "v 1 \\\n2 3\n").c_str());
  std::string b = createTempFile(dir.write("b.obj", "v 4 5 6\n").c_str());
  EXPECT_NE(a, b);
  for (const std::string& name : {a, b}) {
    std::filesystem::path p(name);
    EXPECT_EQ(p.parent_path().string(), tmp.folder) << name;
    EXPECT_EQ(p.filename().string().rfind(TEMP_PREFIX, 0), 0u) << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".obj") << name;
    EXPECT_EQ(before.count(p.filename().string()), 0u) << name;
  }
  EXPECT_EQ(dir.read(a), "v 1 2 3\n");
  EXPECT_EQ(dir.read(b), "v 4 5 6\n");
  EXPECT_TRUE(temporaryFiles(".").empty());
}

// Where the copies go: $TMPDIR when it names a folder, /tmp when it is unset or empty.
TEST_F(ObjReaderTest, TheTemporaryFolderIsTmpdirElseTmp) {
  const std::string model = dir.write("m.obj", "v 1 \\\n2 3\n");
  struct FolderCase {
    const char* tmpdir;  // null: unset
    std::string folder;
  };
  const FolderCase cases[] = {{nullptr, "/tmp"}, {"", "/tmp"}, {tmp.folder.c_str(), tmp.folder}};
  for (const FolderCase& c : cases) {
    SCOPED_TRACE(c.tmpdir ? c.tmpdir : "(unset)");
    if (c.tmpdir)
      setenv("TMPDIR", std::string(c.tmpdir).c_str(), 1);
    else
      unsetenv("TMPDIR");
    std::string name = createTempFile(model.c_str());
    EXPECT_EQ(std::filesystem::path(name).parent_path().string(), c.folder);
    EXPECT_EQ(dir.read(name), "v 1 2 3\n");
    EXPECT_EQ(std::remove(name.c_str()), 0);
  }
}

// A model with nothing to join is not written out again: its temporary name is one more link
// to the model itself, and removing that name leaves the model as it was. The model is reached
// through a symbolic link whose relative target names a different file from the working
// directory: the temporary name must stand for the model, not for the symbolic link.
TEST_F(ObjReaderTest, AModelWithNothingToJoinIsLinkedNotCopied) {
  const std::string model = tables(false, false) + "f 1 2 3\n";
  dir.write("models/real.obj", model);
  dir.write("real.obj", "v 9 9 9\nv 9 9 9\nv 9 9 9\nv 9 9 9\nf 4 3 2 1\n");  // the decoy
  std::filesystem::create_symlink("real.obj", "models/shown.obj");
  struct stat original;
  ASSERT_EQ(stat("models/real.obj", &original), 0);

  std::string name = createTempFile("models/shown.obj");
  struct stat copy;
  ASSERT_EQ(lstat(name.c_str(), &copy), 0);
  EXPECT_TRUE(S_ISREG(copy.st_mode));
  EXPECT_EQ(copy.st_ino, original.st_ino);
  EXPECT_EQ(dir.read(name), model);
  ASSERT_EQ(std::remove(name.c_str()), 0);

  // A whole load through the link, and one with a continuation, which gets a copy of its own.
  obj_read_01("models/shown.obj", &obj);
  ASSERT_EQ(obj.num_face, 1);
  EXPECT_EQ(verts(0), (std::vector<int>{3, 0, 1, 2}));
  EXPECT_EQ(dir.read("models/real.obj"), model);
  ASSERT_EQ(stat("models/real.obj", &original), 0);
  EXPECT_EQ(original.st_nlink, 1u);
  EXPECT_TRUE(temporaryFiles().empty());

  std::string joinedName = createTempFile(dir.write("joined.obj", "v 1 \\\n2 3\n").c_str());
  ASSERT_EQ(stat(joinedName.c_str(), &copy), 0);
  EXPECT_EQ(copy.st_nlink, 1u);
  EXPECT_EQ(dir.read(joinedName), "v 1 2 3\n");
}

// Two processes loading at once in one folder, each its own model many times over: every
// load must read its own text (with one shared copy a load reads the other's text, or dies
// when the copy it maps is cut short under it).
TEST_F(ObjReaderTest, TwoLoadsAtOnceInOneFolderEachReadTheirOwnModel) {
  constexpr int LOADS = 60;
  const int vertices[2] = {20000, 30011};
  std::string paths[2];
  for (int k = 0; k < 2; ++k) {
    std::string text;
    for (int i = 0; i < vertices[k]; ++i) text += "v " + std::to_string(k + 1) + " 2 3\n";
    for (int i = 0; i + 3 <= vertices[k]; i += 3)
      text += "f " + std::to_string(i + 1) + " " + std::to_string(i + 2) + " " +
              std::to_string(i + 3) + "\n";
    paths[k] = dir.write("model" + std::to_string(k) + ".obj", text);
  }
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  pid_t children[2];
  for (int k = 0; k < 2; ++k) {
    children[k] = fork();
    ASSERT_GE(children[k], 0);
    if (children[k] == 0) {
      close(start[1]);
      char go;
      if (read(start[0], &go, 1) != 0) _exit(2);  // both start when the pipe closes
      ObjData mine{};
      for (int n = 0; n < LOADS; ++n) {
        obj_read_01(paths[k].c_str(), &mine);
        if (mine.num_vert != vertices[k] || mine.num_face != vertices[k] / 3 ||
            mine.vert[mine.num_vert - 1][0] != static_cast<float>(k + 1))
          _exit(3);
      }
      freeObjData(&mine);
      _exit(0);
    }
  }
  close(start[0]);
  close(start[1]);
  for (int k = 0; k < 2; ++k) {
    int status = 0;
    ASSERT_EQ(waitpid(children[k], &status, 0), children[k]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "loader " << k << ": "
        << (WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                : "exit status " + std::to_string(WEXITSTATUS(status)));
  }
  EXPECT_TRUE(temporaryFiles().empty());
}

TEST_F(ObjReaderTest, ContinuedFaceLinesAreJoined) {
  load(tables(false, false) + "f 1 2 \\\n3\n");
  ASSERT_EQ(obj.num_face, 1);
  EXPECT_EQ(verts(0), (std::vector<int>{3, 0, 1, 2}));
}

// Faces the drawing must skip are stored with corner count 0; the faces around them stay.
TEST_F(ObjReaderTest, UndrawableFacesAreStoredWithNoCorners) {
  struct Case {
    const char* label;
    bool normals, texCoords;
    const char* face;
  };
  const Case cases[] = {
      {"vertex index 0", false, false, "f 0 1 2\n"},
      {"negative vertex index", false, false, "f -1 1 2\n"},
      {"vertex beyond the table", false, false, "f 1 2 4\n"},
      {"huge vertex index", false, false, "f 1 2 99999999999999999999\n"},
      {"not a number", false, false, "f 1 2 x\n"},
      {"normal beyond the table", true, false, "f 1//1 2//2 3//7\n"},
      {"normal index 0", true, false, "f 1//0 2//2 3//3\n"},
      {"texture coordinate beyond the table", true, true, "f 1/10/1 2/2/2 3/3/3\n"},
      {"normal of v/vt/vn beyond the table", true, true, "f 1/1/1 2/2/2 3/3/7\n"},
      {"references missing", true, false, "f 1//1 2//2 3\n"},
      {"two references", false, false, "f 1 2\n"},
      {"one reference", true, true, "f 1/1/1\n"},
      {"no references", false, false, "f\n"},
      {"no references, with normals and texture coordinates", true, true, "f \r\n"},
      {"texture coordinate beyond the table without normals", false, true, "f 1/1 2/2 3/10\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const char* good = c.normals && c.texCoords ? "f 1/1/1 2/2/2 3/3/3\n"
                       : c.normals              ? "f 1//1 2//2 3//3\n"
                       : c.texCoords            ? "f 1/1 2/2 3/3\n"
                                                : "f 1 2 3\n";
    load(tables(c.normals, c.texCoords) + good + c.face + good);
    ASSERT_EQ(obj.num_face, 3);
    EXPECT_EQ(verts(0), (std::vector<int>{3, 0, 1, 2}));
    EXPECT_EQ(obj.vert_indc[1][0], 0);
    EXPECT_EQ(verts(2), (std::vector<int>{3, 0, 1, 2}));
    if (c.normals) {
      EXPECT_NE(obj.normal_indc[1], nullptr);
    }
    if (c.texCoords) {
      EXPECT_NE(obj.tex_indc[1], nullptr);
    }
    // The same face first in its file.
    load(tables(c.normals, c.texCoords) + c.face + good);
    ASSERT_EQ(obj.num_face, 2);
    EXPECT_EQ(obj.vert_indc[0][0], 0);
    EXPECT_EQ(verts(1), (std::vector<int>{3, 0, 1, 2}));
    freeObjData(&obj);
  }
}

TEST_F(ObjReaderTest, TrailingBlanksAndCarriageReturnsAddNoCorner) {
  load(tables(true, true) +
       "f 1/1/1 2/2/2 3/3/3 \nf 1/1/1 2/2/2 3/3/3\r\nf 1/1/1 2/2/2 3/3/3\t \r\n");
  ASSERT_EQ(obj.num_face, 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(verts(i), (std::vector<int>{3, 0, 1, 2}));
    EXPECT_EQ(block(obj.normal_indc[i], 3), (std::vector<int>{0, 1, 2}));
  }
}

TEST(CountFaceRefsTest, CountsOnlyFieldsHoldingAReference) {
  const std::pair<const char*, int> cases[] = {
      {"f 1 2 3\n", 3},
      {"f 1 2 3", 3},
      {"f 1 2 3 \n", 3},
      {"f 1 2 3\r\n", 3},
      {"f 1 2 3 \r\n", 3},
      {"f\t1/2/3\t4/5/6  7/8/9\n", 3},
      {"f 1 2 3 4 5 6\n", 6},
      {"", 0},
      {"f\n", 0},
      {"f 1\n", 1},
  };
  for (const auto& [line, refs] : cases) EXPECT_EQ(countFaceRefs(line), refs) << "line: " << line;
}

// Lines longer than the 1023 characters of a line buffer are read whole, never split into
// records of their own.
TEST_F(ObjReaderTest, LongPhysicalLinesAreReadWhole) {
  std::string longFace = "f";
  for (int i = 0; i < 400; ++i) longFace += " " + std::to_string(i % 3 + 1);
  std::string padded = "v 1 2" + std::string(1100, ' ') + "3\n";
  std::string comment = "#" + std::string(1022, 'x') + "f 1 2 3\n";
  load(tables(false, false) + padded + comment + longFace + "\n");
  ASSERT_EQ(obj.num_vert, 4);
  EXPECT_EQ(coords(obj.vert[3], 3), (std::vector<float>{1.0f, 2.0f, 3.0f}));
  ASSERT_EQ(obj.num_face, 1);
  ASSERT_EQ(obj.vert_indc[0][0], 400);
  EXPECT_EQ(obj.vert_indc[0][400], 0);  // the 400th reference is "1"
}

TEST_F(ObjReaderTest, ReloadingReleasesThePreviousTables) {
  std::string text = tables(true, true);
  for (int i = 0; i < 200; ++i) text += "f 1/1/1 2/2/2 3/3/3\n";
  size_t before = heapInUse();
  load(text);
  size_t afterFirst = heapInUse();
  size_t footprint = afterFirst - before;
  ASSERT_GT(footprint, 200u * 3 * 16);  // at least the face blocks
  load(text);
  load(text);
  // Unreleased tables would add a whole footprint per load; allow the heap's own slack.
  EXPECT_LT(heapInUse(), afterFirst + footprint / 4);
  EXPECT_EQ(obj.num_face, 200);
  freeObjData(&obj);
  EXPECT_EQ(obj.vert, nullptr);
  freeObjData(&obj);  // a second release finds nothing
}

// The blocks are larger than they need be: the C library keeps small freed blocks in a cache
// that its count still shows as in use.
TEST(FreeObjDataTest, ReleasesARecordBuiltOneBlockAtATime) {
  const size_t large = 4096;
  size_t before = heapInUse();
  ObjData obj{};
  obj.num_vert = 3;
  obj.num_face = 2;
  obj.vert = static_cast<float**>(std::malloc(large));
  for (int i = 0; i < 3; ++i) obj.vert[i] = static_cast<float*>(std::calloc(large, 1));
  obj.vert_indc = static_cast<int**>(std::malloc(large));
  for (int i = 0; i < 2; ++i) obj.vert_indc[i] = static_cast<int*>(std::calloc(large, 1));
  ASSERT_GT(heapInUse(), before);
  freeObjData(&obj);
  EXPECT_EQ(heapInUse(), before);
  EXPECT_EQ(obj.vert, nullptr);
  EXPECT_EQ(obj.num_vert, 0);
}

// The joined copy, fed through memory streams.
std::string joined(const std::string& input) {
  FILE* in = fmemopen(const_cast<char*>(input.data()), input.size(), "r");
  char* out = nullptr;
  size_t outSize = 0;
  FILE* os = open_memstream(&out, &outSize);
  catLines(in, os);
  std::fclose(in);
  std::fclose(os);
  std::string text(out, outSize);
  std::free(out);
  return text;
}

TEST(CatLinesTest, JoinsOneContinuationPerLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"f 1 2 \\\n3\n", "f 1 2 3\n"},
      {"f 1 2\\\n3\n", "f 1 23\n"},  // no blank before the backslash: the numbers run together
      {"a \\\nb \\\nc\n", "a b \\\nc\n"},
      {"\\\nx\n", "x\n"},
      {"v 1\nv 2", "v 1\nv 2"},
      {"a \\\r\nb\n", "a \\\r\nb\n"},  // a carriage return before the line end ends the line
      {"\\", "\\"},                    // one character is never a continuation
      {"", ""},
  };
  for (const auto& [input, output] : cases) EXPECT_EQ(joined(input), output) << "input: " << input;
}

TEST(CatLinesTest, AJoinJustUnderTheLineBufferIsKept) {
  std::string first = std::string(600, 'a') + "\\\n";
  std::string second = std::string(1023 - first.size() - 1, 'b') + "\n";
  EXPECT_EQ(joined(first + second), std::string(600, 'a') + second);
}

TEST(ScanFloatsTest, ConvertsAsTheScanFormatDoes) {
  const char* cases[] = {"1",     "-2.5", "+3",    "  .5",         "1.",        "6.02e23",
                         "-1E-3", "1e40", "0x1p3", "inf",          "-Infinity", "\t\n 7",
                         "1e",    "+-1",  "--1",   "abc",          "",          "-",
                         "1.5.5", "1e+",  "00012", "3.4028235e38", "1e-50"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    float expected = -99.0f, got = -99.0f;
    int expectedCount = std::sscanf(text, "%f", &expected);
    if (expectedCount < 0) expectedCount = 0;
    int count = scanFloats(text, text + std::strlen(text), &got, 1);
    EXPECT_EQ(count, expectedCount);
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << got << " vs " << expected;
  }
  const char* three = " -1 2e1 +0.5 9";
  float out[3] = {0, 0, 0};
  EXPECT_EQ(scanFloats(three, three + std::strlen(three), out, 3), 3);
  EXPECT_EQ(std::vector<float>(out, out + 3), (std::vector<float>{-1.0f, 20.0f, 0.5f}));
}

// Fatal stops: the console line, then the stop line, and a failure status.
class ObjReaderDeathTest : public ObjReaderTest {};

TEST_F(ObjReaderDeathTest, StopsWithTheLineOfTheFailingStep) {
  struct Case {
    const char* label;
    std::string text;
    std::string console, check;
  };
  const Case cases[] = {
      {"continuation at the end of the file", "v 1 2 3\nf 1 2 \\\n",
       "Error in void catLines(FILE*, FILE*): \t\t\t\t\t\tEOF after \\ \n", "lineEnd != end"},
      {"joined line too long", std::string(600, 'a') + "\\\n" + std::string(423, 'b') + "\n",
       "Error in void catLines(FILE*, FILE*): \t\t\t\t\t\tLine-buffer greater than 1024\n",
       "joined < LINE_BUFFER"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string path = dir.write("bad.obj", c.text);
    EXPECT_EXIT(
        {
          dup2(2, 1);
          obj_read_01(path.c_str(), &obj);
        },
        testing::ExitedWithCode(EXIT_FAILURE), stopOutput(c.console, c.check, "obj_filter"));
  }
}

TEST_F(ObjReaderDeathTest, StopsWhenAFileCannotBeOpened) {
  // A missing file, and a folder: a folder opens under stdio and reads as nothing, so it
  // would otherwise load as an empty model.
  dir.write("folder.obj/inside.obj", tables(false, false) + "f 1 2 3\n");
  for (const char* source : {"missing.obj", "folder.obj"}) {
    SCOPED_TRACE(source);
    EXPECT_EXIT(
        {
          dup2(2, 1);
          obj_read_01(source, &obj);
        },
        testing::ExitedWithCode(EXIT_FAILURE),
        stopOutput(std::string("Error in char *createTempFile(char *filename): \t\t\t\tCannot "
                               "open file ") +
                       source + "\n",
                   "in", "obj_filter"));
  }
  // A temporary folder that is missing: no copy can be created in it.
  std::string path = dir.write("ok.obj", "v 1 \\\n2 3\n");
  const std::string missing = dir.path + "/missing";
  EXPECT_EXIT(
      {
        dup2(2, 1);
        setenv("TMPDIR", missing.c_str(), 1);
        obj_read_01(path.c_str(), &obj);
      },
      testing::ExitedWithCode(EXIT_FAILURE),
      stopOutput("Error in char *createTempFile(char *filename): \t\t\t\tCannot open file " +
                     missing + "/temp_obj_file_name_XXXXXX.obj\n",
                 "out", "obj_filter"));
  // A working directory that is gone, where no file could be created, does not matter.
  std::filesystem::create_directory("gone");
  EXPECT_EXIT(
      {
        if (chdir("gone") != 0 || rmdir("../gone") != 0) _exit(2);
        obj_read_01(path.c_str(), &obj);
        _exit(obj.num_vert == 1 && obj.vert[0][2] == 3.0f ? 0 : 3);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
