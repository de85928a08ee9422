// The OBJ reader (module "obj_filter"): the joined temporary copy of a model file, then a
// counting pass, the allocations the counts ask for, and one pass per kind of record.
// The joined text is read into memory once; every pass walks it from the start.
#include "models/obj_reader.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "models/obj_scan.h"
#include "platform/fatal.h"

namespace {

constexpr int LINE_BUFFER = 1024;
constexpr const char* TEMP_OBJ_FILE = "temp_obj_file_name.obj";

// The tab counts differ between the messages on purpose; they are the program's own texts.
constexpr const char* MSG_TEMP_OPEN = "Error in char *createTempFile(char *filename): \t\t\t\tCannot open file %s\n";
constexpr const char* MSG_EOF_AFTER = "Error in void catLines(FILE*, FILE*): \t\t\t\t\t\tEOF after \\ \n";
constexpr const char* MSG_LINE_BUFFER =
    "Error in void catLines(FILE*, FILE*): \t\t\t\t\t\tLine-buffer greater than %d\n";
constexpr const char* MSG_REOPEN = "Error in void obj_read_01(char*, ObjDataPt) :\t\t\t\tCannot open file %s\n";
constexpr const char* MSG_OOM_4 = "Error in void obj_read_01(char*, ObjDataPt) :\t\t\t\tOut of memory\n";
constexpr const char* MSG_OOM_5 = "Error in void obj_read_01(char*, ObjDataPt) :\t\t\t\t\tOut of memory\n";
constexpr const char* MSG_OOM_6 = "Error in void obj_read_01(char*, ObjDataPt) :\t\t\t\t\t\tOut of memory\n";
// "obj_read" without "_01" in the texture-coordinate messages is deliberate.
constexpr const char* MSG_TEX_OOM_5 = "Error in void obj_read(char*, ObjDataPt) :\t\t\t\t\tOut of memory\n";
constexpr const char* MSG_TEX_OOM_6 = "Error in void obj_read(char*, ObjDataPt) :\t\t\t\t\t\tOut of memory\n";

// One line of the joined text: [begin, end), the line end included when there is one.
struct TextLine {
  const char* begin;
  const char* end;
};

// Calls `visit` for every line of `text`, a last line without a line end included.
template <class Visit>
void forEachLine(const std::string& text, Visit visit) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    const char* lineEnd = nl ? nl + 1 : end;
    visit(TextLine{p, lineEnd});
    p = lineEnd;
  }
}

bool isVertexLine(const TextLine& l) { return l.end - l.begin >= 2 && l.begin[0] == 'v' && l.begin[1] == ' '; }
bool isNormalLine(const TextLine& l) { return l.end - l.begin >= 2 && l.begin[0] == 'v' && l.begin[1] == 'n'; }
bool isTexLine(const TextLine& l) { return l.end - l.begin >= 2 && l.begin[0] == 'v' && l.begin[1] == 't'; }
bool isFaceLine(const TextLine& l) { return l.begin[0] == 'f'; }

// A table of n entries; a table of no entries is a real (one-entry) block, not a failure.
template <class T>
T* allocTable(int n) {
  return static_cast<T*>(std::malloc(static_cast<size_t>(n > 0 ? n : 1) * sizeof(T)));
}

void printLine(const char* message) {
  std::fputs(message, stdout);
}

bool isRefSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isFieldSeparator(char c) { return c == '/' || isRefSeparator(c); }

// Fields after the keyword, split by blanks and tabs. The line end and a carriage return
// separate too, so a blank or CR before the line end adds no empty corner.
int countRefs(const char* p, const char* end) {
  int fields = 0;
  while (p < end) {
    while (p < end && isRefSeparator(*p)) ++p;
    if (p == end) break;
    ++fields;
    while (p < end && !isRefSeparator(*p)) ++p;
  }
  return fields > 0 ? fields - 1 : 0;
}

void countObjRecords(const std::string& text, ObjDataPt obj) {
  forEachLine(text, [&](const TextLine& l) {
    if (isFaceLine(l))
      ++obj->num_face;
    else if (isVertexLine(l))
      ++obj->num_vert;
    else if (isNormalLine(l))
      ++obj->num_normal;
    else if (isTexLine(l))
      ++obj->num_tex;
  });
}

void allocateTables(ObjDataPt obj) {
  obj->vert = allocTable<float*>(obj->num_vert);
  if (!obj->vert) printLine(MSG_OOM_4);
  STOP_UNLESS(obj->vert, "obj_filter");
  for (int i = 0; i < obj->num_vert; ++i) {
    obj->vert[i] = allocTable<float>(3);
    if (!obj->vert[i]) printLine(MSG_OOM_5);
    STOP_UNLESS(obj->vert[i], "obj_filter");
  }
  obj->vert_indc = allocTable<int*>(obj->num_face);
  if (!obj->vert_indc) printLine(MSG_OOM_4);
  STOP_UNLESS(obj->vert_indc, "obj_filter");
  if (obj->num_normal != 0) {
    obj->normal = allocTable<float*>(obj->num_normal);
    if (!obj->normal) printLine(MSG_OOM_5);
    STOP_UNLESS(obj->normal, "obj_filter");
    for (int i = 0; i < obj->num_normal; ++i) {
      obj->normal[i] = allocTable<float>(3);
      if (!obj->normal[i]) printLine(MSG_OOM_6);
      STOP_UNLESS(obj->normal[i], "obj_filter");
    }
    obj->normal_indc = allocTable<int*>(obj->num_face);
    if (!obj->normal_indc) printLine(MSG_OOM_5);
    STOP_UNLESS(obj->normal_indc, "obj_filter");
  }
  if (obj->num_tex != 0) {
    obj->tex = allocTable<float*>(obj->num_tex);
    if (!obj->tex) printLine(MSG_TEX_OOM_5);
    STOP_UNLESS(obj->tex, "obj_filter");
    for (int i = 0; i < obj->num_tex; ++i) {
      obj->tex[i] = allocTable<float>(2);
      if (!obj->tex[i]) printLine(MSG_TEX_OOM_6);
      STOP_UNLESS(obj->tex[i], "obj_filter");
    }
    obj->tex_indc = allocTable<int*>(obj->num_face);
    if (!obj->tex_indc) printLine(MSG_TEX_OOM_5);
    STOP_UNLESS(obj->tex_indc, "obj_filter");
  }
}

// Coordinates a short line lacks are 0.
void readElements(const std::string& text, bool (*isKind)(const TextLine&), int keywordLength,
                  float** blocks, int count, int width) {
  int next = 0;
  forEachLine(text, [&](const TextLine& l) {
    if (!isKind(l) || next >= count) return;
    float* block = blocks[next++];
    for (int k = 0; k < width; ++k) block[k] = 0.0f;
    scanFloats(l.begin + keywordLength, l.end, block, width);
  });
}

void readObjVertices(const std::string& text, ObjDataPt obj) {
  readElements(text, isVertexLine, 1, obj->vert, obj->num_vert, 3);
}
void readObjNormals(const std::string& text, ObjDataPt obj) {
  readElements(text, isNormalLine, 2, obj->normal, obj->num_normal, 3);
}
// A third texture coordinate is ignored.
void readObjTexCoords(const std::string& text, ObjDataPt obj) {
  readElements(text, isTexLine, 2, obj->tex, obj->num_tex, 2);
}

// The next field of a face line split by "/ \t" (and the line end): [*p, fieldEnd).
const char* nextField(const char*& p, const char* end) {
  while (p < end && isFieldSeparator(*p)) ++p;
  if (p == end) return nullptr;
  const char* start = p;
  while (p < end && !isFieldSeparator(*p)) ++p;
  return start;
}

// Reads one face's references into its blocks. Returns false when the face cannot be drawn:
// fewer than three corners, a reference missing, or an index outside its table.
bool readFaceRefs(const TextLine& l, ObjDataPt obj, int i, int n, bool withTex, bool withNormals) {
  const char* p = l.begin;
  const char* end = l.end;
  nextField(p, end);  // the keyword
  bool ok = n >= 3;
  auto take = [&](int limit, int* slot) {
    const char* field = nextField(p, end);
    if (!field) return false;
    long long index = scanIndex(field, p) - 1;
    if (index < 0 || index >= limit) return false;
    *slot = static_cast<int>(index);
    return true;
  };
  for (int c = 0; c < n && ok; ++c) {
    ok = take(obj->num_vert, &obj->vert_indc[i][c + 1]);
    if (ok && withTex) ok = take(obj->num_tex, &obj->tex_indc[i][c]);
    if (ok && withNormals) ok = take(obj->num_normal, &obj->normal_indc[i][c]);
  }
  return ok;
}

// One face pass. Each face gets its blocks, also a face the drawing must skip: that one is
// stored with corner count 0 and its blocks zeroed.
void readFaces(const std::string& text, ObjDataPt obj, bool withTex, bool withNormals) {
  int i = 0;
  forEachLine(text, [&](const TextLine& l) {
    if (!isFaceLine(l) || i >= obj->num_face) return;
    int n = countRefs(l.begin, l.end);
    size_t corners = static_cast<size_t>(n > 0 ? n : 1);
    if (withTex) {
      obj->tex_indc[i] = static_cast<int*>(std::malloc(corners * sizeof(int)));
      STOP_UNLESS(obj->tex_indc[i], "obj_filter");
    }
    if (withNormals) {
      obj->normal_indc[i] = static_cast<int*>(std::malloc(corners * sizeof(int)));
      STOP_UNLESS(obj->normal_indc[i], "obj_filter");
    }
    obj->vert_indc[i] = static_cast<int*>(std::malloc((static_cast<size_t>(n) + 1) * sizeof(int)));
    STOP_UNLESS(obj->vert_indc[i], "obj_filter");
    obj->vert_indc[i][0] = n;
    if (!readFaceRefs(l, obj, i, n, withTex, withNormals)) {
      std::memset(obj->vert_indc[i], 0, (static_cast<size_t>(n) + 1) * sizeof(int));
      if (withTex) std::memset(obj->tex_indc[i], 0, corners * sizeof(int));
      if (withNormals) std::memset(obj->normal_indc[i], 0, corners * sizeof(int));
    }
    ++i;
  });
}

void readObjFacesV(const std::string& text, ObjDataPt obj) { readFaces(text, obj, false, false); }
void readObjFacesVN(const std::string& text, ObjDataPt obj) { readFaces(text, obj, false, true); }
// Without normals the references are v/vt pairs and no normal blocks are stored, so the
// record draws on the plain path.
void readObjFacesVTN(const std::string& text, ObjDataPt obj) {
  readFaces(text, obj, true, obj->normal_indc != nullptr);
}

template <class T>
void releaseBlocks(T** table, int count) {
  if (!table) return;
  for (int i = 0; i < count; ++i) std::free(table[i]);
  std::free(table);
}

}  // namespace

int countFaceRefs(const char* line) { return countRefs(line, line + std::strlen(line)); }

void catLines(FILE* in, FILE* out) {
  std::string text = readWholeStream(in);
  const char* p = text.data();
  const char* end = p + text.size();
  const char* unchanged = p;  // start of the text not yet written
  while (p < end) {
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    const char* lineEnd = nl ? nl + 1 : end;
    size_t len = static_cast<size_t>(lineEnd - p);
    // The character just before the line's last one is a backslash: one continuation.
    if (len >= 2 && lineEnd[-2] == '\\') {
      if (lineEnd == end) printLine(MSG_EOF_AFTER);
      STOP_UNLESS(lineEnd != end, "obj_filter");
      const char* nextNl = static_cast<const char*>(std::memchr(lineEnd, '\n', static_cast<size_t>(end - lineEnd)));
      const char* nextEnd = nextNl ? nextNl + 1 : end;
      size_t joined = len + static_cast<size_t>(nextEnd - lineEnd);
      if (joined >= LINE_BUFFER) std::printf(MSG_LINE_BUFFER, LINE_BUFFER);
      STOP_UNLESS(joined < LINE_BUFFER, "obj_filter");
      std::fwrite(unchanged, 1, static_cast<size_t>(lineEnd - 2 - unchanged), out);
      std::fwrite(lineEnd, 1, static_cast<size_t>(nextEnd - lineEnd), out);
      unchanged = nextEnd;
      p = nextEnd;
    } else {
      p = lineEnd;
    }
  }
  std::fwrite(unchanged, 1, static_cast<size_t>(end - unchanged), out);
}

const char* createTempFile(const char* path) {
  FILE* in = std::fopen(path, "r");
  if (!in) std::printf(MSG_TEMP_OPEN, path);
  STOP_UNLESS(in, "obj_filter");
  FILE* out = std::fopen(TEMP_OBJ_FILE, "w");
  if (!out) std::printf(MSG_TEMP_OPEN, TEMP_OBJ_FILE);
  STOP_UNLESS(out, "obj_filter");
  catLines(in, out);
  std::fclose(in);
  std::fclose(out);
  return TEMP_OBJ_FILE;
}

void readObjStream(FILE* joined, ObjDataPt obj) {
  freeObjData(obj);
  std::memset(obj, 0, sizeof *obj);
  std::string text = readWholeStream(joined);
  countObjRecords(text, obj);
  allocateTables(obj);
  readObjVertices(text, obj);
  if (obj->num_normal != 0) readObjNormals(text, obj);
  if (obj->num_tex != 0) readObjTexCoords(text, obj);
  // The face pass follows the counts, not the syntax of the face lines.
  if (obj->num_normal == 0 && obj->num_tex == 0)
    readObjFacesV(text, obj);
  else if (obj->num_tex != 0)
    readObjFacesVTN(text, obj);
  else
    readObjFacesVN(text, obj);
}

void obj_read_01(const char* path, ObjDataPt obj) {
  const char* name = createTempFile(path);
  FILE* fp = std::fopen(name, "r");
  if (!fp) std::printf(MSG_REOPEN, name);
  STOP_UNLESS(fp, "obj_filter");
  readObjStream(fp, obj);
  std::fclose(fp);
  std::remove(name);
}

void freeObjData(ObjDataPt obj) {
  releaseBlocks(obj->vert, obj->num_vert);
  releaseBlocks(obj->vert_indc, obj->num_face);
  releaseBlocks(obj->normal, obj->num_normal);
  releaseBlocks(obj->normal_indc, obj->num_face);
  releaseBlocks(obj->tex, obj->num_tex);
  releaseBlocks(obj->tex_indc, obj->num_face);
  // Cleared so that a second release, or a reload into the record, finds nothing to free.
  std::memset(obj, 0, sizeof *obj);
}
