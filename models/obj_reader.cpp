// The OBJ reader (module "obj_filter"): the joined temporary copy of a model file, then a
// counting pass, the allocations the counts ask for, and the reading of every record.
// The joined text is taken into memory once (mapped when it is a file; a model with nothing to
// join is its own copy, and its text is read once for both); the counting pass walks it, then
// one walk hands each record line to the reader of its kind.
#include "models/obj_reader.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "models/file_handle.h"
#include "models/obj_arrays.h"
#include "models/obj_scan.h"
#include "platform/fatal.h"

namespace {

constexpr int LINE_BUFFER = 1024;
// Each load writes its joined copy to a file of its own in the system's temporary folder, so
// that two loads (two games started from the same folder) never write or map each other's
// copy, and a game runs in a folder its player may not write (a shared table in a system
// folder).
constexpr const char* TEMP_OBJ_TEMPLATE = "temp_obj_file_name_XXXXXX.obj";
constexpr const char* TEMP_FOLDER_DEFAULT = "/tmp";
constexpr int TEMP_OBJ_SUFFIX = 4;  // ".obj" after the unique part
constexpr int TEMP_OBJ_UNIQUE = 6;  // the X's of the template
constexpr int LINK_ATTEMPTS = 100;  // fresh names tried before a copy is written instead

// The tab counts differ between the messages on purpose; they are the program's own texts.
constexpr const char* MSG_TEMP_OPEN =
    "Error in char *createTempFile(char *filename): \t\t\t\tCannot open file %s\n";
constexpr const char* MSG_EOF_AFTER =
    "Error in void catLines(FILE*, FILE*): \t\t\t\t\t\tEOF after \\ \n";
constexpr const char* MSG_LINE_BUFFER =
    "Error in void catLines(FILE*, FILE*): \t\t\t\t\t\tLine-buffer greater than %d\n";
constexpr const char* MSG_REOPEN =
    "Error in void obj_read_01(char*, ObjDataPt) :\t\t\t\tCannot open file %s\n";
constexpr const char* MSG_OOM_4 =
    "Error in void obj_read_01(char*, ObjDataPt) :\t\t\t\tOut of memory\n";
constexpr const char* MSG_OOM_5 =
    "Error in void obj_read_01(char*, ObjDataPt) :\t\t\t\t\tOut of memory\n";
constexpr const char* MSG_OOM_6 =
    "Error in void obj_read_01(char*, ObjDataPt) :\t\t\t\t\t\tOut of memory\n";
// "obj_read" without "_01" in the texture-coordinate messages is deliberate.
constexpr const char* MSG_TEX_OOM_5 =
    "Error in void obj_read(char*, ObjDataPt) :\t\t\t\t\tOut of memory\n";
constexpr const char* MSG_TEX_OOM_6 =
    "Error in void obj_read(char*, ObjDataPt) :\t\t\t\t\t\tOut of memory\n";

// One line of the joined text: [begin, end), the line end included when there is one.
struct TextLine {
  const char* begin;
  const char* end;
};

// Calls `visit` for every line of the text, a last line without a line end included.
template <class Visit>
void forEachLine(const char* p, const char* end, Visit visit) {
  while (p < end) {
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    const char* lineEnd = nl ? nl + 1 : end;
    visit(TextLine{p, lineEnd});
    p = lineEnd;
  }
}

// The kind of a line by its first two characters. A "v" followed by a tab is no vertex.
enum LineKind { LINE_OTHER, LINE_VERTEX, LINE_NORMAL, LINE_TEX, LINE_FACE };

LineKind lineKind(const TextLine& l) {
  if (l.begin[0] == 'f') return LINE_FACE;
  if (l.begin[0] != 'v' || l.end - l.begin < 2) return LINE_OTHER;
  switch (l.begin[1]) {
    case ' ':
      return LINE_VERTEX;
    case 'n':
      return LINE_NORMAL;
    case 't':
      return LINE_TEX;
    default:
      return LINE_OTHER;
  }
}

// A table of n entries; a table of no entries is a real (one-entry) block, not a failure.
template <class T>
T* allocTable(int n) {
  return static_cast<T*>(std::malloc(static_cast<size_t>(n > 0 ? n : 1) * sizeof(T)));
}

void printLine(const char* message) { std::fputs(message, stdout); }

// The element blocks of one table live side by side in pools: heap blocks of many element
// blocks each, the first of which starts at the table's entry 0. Loading a large model then
// costs a handful of allocations instead of millions. The pools in use are listed by that
// first block, so that freeObjData also releases a record whose blocks were allocated one
// by one.
std::vector<std::vector<void*>> livePools;

// A new list of pools holding one pool of `count` elements; null when out of memory.
template <class T>
T* allocPool(size_t count) {
  void* pool = std::malloc((count > 0 ? count : 1) * sizeof(T));
  if (pool) livePools.push_back({pool});
  return static_cast<T*>(pool);
}

bool releasePool(void* first) {
  for (size_t i = 0; i < livePools.size(); ++i) {
    if (livePools[i].front() != first) continue;
    for (void* pool : livePools[i]) std::free(pool);
    livePools[i] = std::move(livePools.back());
    livePools.pop_back();
    return true;
  }
  return false;
}

// Hands out the per-face blocks of one table from a growing list of pools.
struct FacePool {
  size_t list = 0;  // index in livePools
  int* next = nullptr;
  size_t left = 0;
  size_t size = 0;
};

constexpr size_t FACE_POOL_FIRST = size_t{1} << 16;  // integers
constexpr size_t FACE_POOL_LARGEST = size_t{1} << 24;

// A block of `count` integers (at least one, so that a block is never null); null when out
// of memory.
int* takeFaceBlock(FacePool& pool, size_t count) {
  if (count == 0) count = 1;
  if (count > pool.left) {
    size_t size = pool.size == 0 ? FACE_POOL_FIRST : std::min(pool.size * 2, FACE_POOL_LARGEST);
    if (size < count) size = count;
    int* fresh = static_cast<int*>(std::malloc(size * sizeof(int)));
    if (!fresh) return nullptr;
    if (pool.size == 0) {
      pool.list = livePools.size();
      livePools.push_back({fresh});
    } else {
      livePools[pool.list].push_back(fresh);
    }
    pool.next = fresh;
    pool.left = pool.size = size;
  }
  int* block = pool.next;
  pool.next += count;
  pool.left -= count;
  return block;
}

// Points the entries of `table` at consecutive blocks of `width` floats of a new pool.
bool fillFromPool(float** table, int count, int width) {
  if (count == 0) return true;
  float* pool = allocPool<float>(static_cast<size_t>(count) * static_cast<size_t>(width));
  if (!pool) return false;
  for (int i = 0; i < count; ++i)
    table[i] = pool + static_cast<size_t>(i) * static_cast<size_t>(width);
  return true;
}

void countObjRecords(const TextLine& text, ObjDataPt obj) {
  forEachLine(text.begin, text.end, [&](const TextLine& l) {
    switch (lineKind(l)) {
      case LINE_FACE:
        ++obj->num_face;
        break;
      case LINE_VERTEX:
        ++obj->num_vert;
        break;
      case LINE_NORMAL:
        ++obj->num_normal;
        break;
      case LINE_TEX:
        ++obj->num_tex;
        break;
      default:
        break;
    }
  });
}

void allocateTables(ObjDataPt obj) {
  obj->vert = allocTable<float*>(obj->num_vert);
  if (!obj->vert) printLine(MSG_OOM_4);
  STOP_UNLESS(obj->vert, "obj_filter");
  bool vertexBlocks = fillFromPool(obj->vert, obj->num_vert, 3);
  if (!vertexBlocks) printLine(MSG_OOM_5);
  STOP_UNLESS(vertexBlocks, "obj_filter");
  obj->vert_indc = allocTable<int*>(obj->num_face);
  if (!obj->vert_indc) printLine(MSG_OOM_4);
  STOP_UNLESS(obj->vert_indc, "obj_filter");
  if (obj->num_normal != 0) {
    obj->normal = allocTable<float*>(obj->num_normal);
    if (!obj->normal) printLine(MSG_OOM_5);
    STOP_UNLESS(obj->normal, "obj_filter");
    bool normalBlocks = fillFromPool(obj->normal, obj->num_normal, 3);
    if (!normalBlocks) printLine(MSG_OOM_6);
    STOP_UNLESS(normalBlocks, "obj_filter");
    obj->normal_indc = allocTable<int*>(obj->num_face);
    if (!obj->normal_indc) printLine(MSG_OOM_5);
    STOP_UNLESS(obj->normal_indc, "obj_filter");
  }
  if (obj->num_tex != 0) {
    obj->tex = allocTable<float*>(obj->num_tex);
    if (!obj->tex) printLine(MSG_TEX_OOM_5);
    STOP_UNLESS(obj->tex, "obj_filter");
    bool texBlocks = fillFromPool(obj->tex, obj->num_tex, 2);
    if (!texBlocks) printLine(MSG_TEX_OOM_6);
    STOP_UNLESS(texBlocks, "obj_filter");
    obj->tex_indc = allocTable<int*>(obj->num_face);
    if (!obj->tex_indc) printLine(MSG_TEX_OOM_5);
    STOP_UNLESS(obj->tex_indc, "obj_filter");
  }
}

// The state of the reading walk: the next element of each kind, in file order.
struct ReadCursor {
  int vert = 0, normal = 0, tex = 0, face = 0;
  std::vector<long long> numbers;  // scratch for the references of one face line
  FacePool vertIndc, normalIndc, texIndc;
};

// Coordinates a short line lacks are 0.
void readCoords(const TextLine& l, int keywordLength, float* block, int width) {
  for (int k = 0; k < width; ++k) block[k] = 0.0f;
  scanFloats(l.begin + keywordLength, l.end, block, width);
}

void readObjVertex(const TextLine& l, ObjDataPt obj, ReadCursor& at) {
  readCoords(l, 1, obj->vert[at.vert++], 3);
}
void readObjNormal(const TextLine& l, ObjDataPt obj, ReadCursor& at) {
  readCoords(l, 2, obj->normal[at.normal++], 3);
}
// A third texture coordinate is ignored.
void readObjTexCoord(const TextLine& l, ObjDataPt obj, ReadCursor& at) {
  readCoords(l, 2, obj->tex[at.tex++], 2);
}

// Puts the references of face i into its blocks. False when the face cannot be drawn: fewer
// than three corners, a reference missing, or an index outside its table.
bool takeFaceRefs(ObjDataPt obj, int i, int n, const long long* numbers, size_t taken, bool withTex,
                  bool withNormals) {
  if (n < 3) return false;
  size_t perCorner = 1 + (withTex ? 1 : 0) + (withNormals ? 1 : 0);
  if (taken < perCorner * static_cast<size_t>(n)) return false;
  const long long* next = numbers;
  auto take = [&](int limit, int* slot) {
    long long index = *next++ - 1;  // stored 0-based
    if (index < 0 || index >= limit) return false;
    *slot = static_cast<int>(index);
    return true;
  };
  for (int c = 0; c < n; ++c) {
    if (!take(obj->num_vert, &obj->vert_indc[i][c + 1])) return false;
    if (withTex && !take(obj->num_tex, &obj->tex_indc[i][c])) return false;
    if (withNormals && !take(obj->num_normal, &obj->normal_indc[i][c])) return false;
  }
  return true;
}

// One face line. Every face gets its blocks, also one the drawing must skip: that one is
// stored with corner count 0 and its blocks zeroed.
void readFace(const TextLine& l, ObjDataPt obj, ReadCursor& at, bool withTex, bool withNormals) {
  int i = at.face++;
  size_t taken = 0;
  int n = scanFaceLine(l.begin, l.end, at.numbers, taken);
  size_t corners = static_cast<size_t>(n);
  if (withTex) {
    obj->tex_indc[i] = takeFaceBlock(at.texIndc, corners);
    STOP_UNLESS(obj->tex_indc[i], "obj_filter");
  }
  if (withNormals) {
    obj->normal_indc[i] = takeFaceBlock(at.normalIndc, corners);
    STOP_UNLESS(obj->normal_indc[i], "obj_filter");
  }
  obj->vert_indc[i] = takeFaceBlock(at.vertIndc, corners + 1);
  STOP_UNLESS(obj->vert_indc[i], "obj_filter");
  obj->vert_indc[i][0] = n;
  if (!takeFaceRefs(obj, i, n, at.numbers.data(), taken, withTex, withNormals)) {
    std::memset(obj->vert_indc[i], 0, (corners + 1) * sizeof(int));
    if (withTex) std::memset(obj->tex_indc[i], 0, corners * sizeof(int));
    if (withNormals) std::memset(obj->normal_indc[i], 0, corners * sizeof(int));
  }
}

// The three face passes: bare vertex indices, v//vn, and v/vt/vn.
void readObjFacesV(const TextLine& l, ObjDataPt obj, ReadCursor& at) {
  readFace(l, obj, at, false, false);
}
void readObjFacesVN(const TextLine& l, ObjDataPt obj, ReadCursor& at) {
  readFace(l, obj, at, false, true);
}
// Without normals the references are v/vt pairs and no normal blocks are stored, so the
// record draws on the plain path.
void readObjFacesVTN(const TextLine& l, ObjDataPt obj, ReadCursor& at) {
  readFace(l, obj, at, true, obj->normal_indc != nullptr);
}

typedef void (*LineReader)(const TextLine&, ObjDataPt, ReadCursor&);

// The face pass follows the counts, not the syntax of the face lines.
LineReader chooseFacePass(const ObjData& obj) {
  if (obj.num_normal == 0 && obj.num_tex == 0) return readObjFacesV;
  if (obj.num_tex != 0) return readObjFacesVTN;
  return readObjFacesVN;
}

// The element and face passes in one walk: each line goes to the reader of its kind, so
// every table fills in file order exactly as separate passes would fill it.
void readObjRecords(const TextLine& text, ObjDataPt obj) {
  LineReader readFacePass = chooseFacePass(*obj);
  ReadCursor at;
  forEachLine(text.begin, text.end, [&](const TextLine& l) {
    switch (lineKind(l)) {
      case LINE_VERTEX:
        readObjVertex(l, obj, at);
        break;
      case LINE_NORMAL:
        readObjNormal(l, obj, at);
        break;
      case LINE_TEX:
        readObjTexCoord(l, obj, at);
        break;
      case LINE_FACE:
        readFacePass(l, obj, at);
        break;
      default:
        break;
    }
  });
}

template <class T>
void releaseBlocks(T** table, int count) {
  if (!table) return;
  if (count == 0 || !releasePool(table[0]))
    for (int i = 0; i < count; ++i) std::free(table[i]);
  std::free(table);
}

// Writes the joined copy of `text` to `out`.
void catText(const StreamText& text, FILE* out) {
  const char* p = text.data;
  const char* end = p + text.size;
  const char* unchanged = p;  // start of the text not yet written
  while (p < end) {
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    const char* lineEnd = nl ? nl + 1 : end;
    size_t len = static_cast<size_t>(lineEnd - p);
    // The character just before the line's last one is a backslash: one continuation.
    if (len >= 2 && lineEnd[-2] == '\\') {
      if (lineEnd == end) printLine(MSG_EOF_AFTER);
      STOP_UNLESS(lineEnd != end, "obj_filter");
      const char* nextNl =
          static_cast<const char*>(std::memchr(lineEnd, '\n', static_cast<size_t>(end - lineEnd)));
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

// Gives the open file `in` one more name, `name` with its X's replaced by a part no file in
// the folder has; the data is not copied. False, with `name` untouched, when the folder or
// the file system refuses the link (then a copy is written instead).
bool linkUnderFreshName(FILE* in, std::string& name) {
  static const char LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  const size_t uniqueEnd = name.size() - TEMP_OBJ_SUFFIX;
  const size_t uniqueStart = uniqueEnd - TEMP_OBJ_UNIQUE;
  const std::string opened = "/proc/self/fd/" + std::to_string(fileno(in));
  for (int attempt = 0; attempt < LINK_ATTEMPTS; ++attempt) {
    unsigned char bits[TEMP_OBJ_UNIQUE];
    if (getrandom(bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits)) return false;
    std::string candidate = name;
    for (size_t i = uniqueStart; i < uniqueEnd; ++i)
      candidate[i] = LETTERS[bits[i - uniqueStart] % (sizeof LETTERS - 1)];
    if (linkat(AT_FDCWD, opened.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      name = candidate;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// The passes over the joined text: releases what `obj` holds, counts, allocates and reads.
void readObjText(const StreamText& joined, ObjDataPt obj) {
  freeObjData(obj);
  std::memset(obj, 0, sizeof *obj);
  TextLine text{joined.data, joined.data + joined.size};
  countObjRecords(text, obj);
  allocateTables(obj);
  readObjRecords(text, obj);
}

// The template of a joined copy's path: $TMPDIR when it is set and not empty, else /tmp.
std::string tempTemplate() {
  const char* folder = std::getenv("TMPDIR");
  if (!folder || !*folder) folder = TEMP_FOLDER_DEFAULT;
  return std::string(folder) + "/" + TEMP_OBJ_TEMPLATE;
}

// createTempFile, which leaves the model's text in `text`; `linked` tells whether the new name
// is a link to the model, so that the text is also the copy's, byte for byte.
std::string makeTempCopy(const char* path, StreamText& text, bool& linked) {
  FileHandle in = openModelFile(path, "r");
  if (!in) std::printf(MSG_TEMP_OPEN, path);
  STOP_UNLESS(in, "obj_filter");
  takeStreamText(in.get(), text);
  const std::string pattern = tempTemplate();
  std::string name = pattern;
  // Text without a backslash joins nothing: its copy is the file itself, given the new name.
  if ((text.size == 0 || !std::memchr(text.data, '\\', text.size)) &&
      linkUnderFreshName(in.get(), name)) {
    linked = true;
    return name;
  }
  int fd = mkstemps(&name[0], TEMP_OBJ_SUFFIX);  // created exclusively, under a fresh name
  FileHandle out(fd >= 0 ? fdopen(fd, "w") : nullptr);
  if (fd >= 0 && !out) {
    close(fd);
    std::remove(name.c_str());
  }
  if (!out) std::printf(MSG_TEMP_OPEN, pattern.c_str());
  STOP_UNLESS(out, "obj_filter");
  catText(text, out.get());
  return name;
}

}  // namespace

int countFaceRefs(const char* line) {
  std::vector<long long> numbers;
  size_t taken = 0;
  return scanFaceLine(line, line + std::strlen(line), numbers, taken);
}

void catLines(FILE* in, FILE* out) {
  StreamText text;
  takeStreamText(in, text);
  catText(text, out);
}

std::string createTempFile(const char* path) {
  StreamText source;
  bool linked = false;
  return makeTempCopy(path, source, linked);
}

void readObjStream(FILE* joined, ObjDataPt obj) {
  StreamText joinedText;
  takeStreamText(joined, joinedText);
  readObjText(joinedText, obj);
}

void obj_read_01(const char* path, ObjDataPt obj) {
  StreamText source;
  bool linked = false;
  std::string name = makeTempCopy(path, source, linked);
  FileHandle fp(std::fopen(name.c_str(), "r"));
  if (!fp) std::printf(MSG_REOPEN, name.c_str());
  STOP_UNLESS(fp, "obj_filter");
  // A linked copy is the text already in memory; a written one is read back.
  if (linked)
    readObjText(source, obj);
  else
    readObjStream(fp.get(), obj);
  fp.reset();
  std::remove(name.c_str());
}

void freeObjData(ObjDataPt obj) {
  releaseBlocks(obj->vert, obj->num_vert);
  releaseBlocks(obj->vert_indc, obj->num_face);
  releaseBlocks(obj->normal, obj->num_normal);
  releaseBlocks(obj->normal_indc, obj->num_face);
  releaseBlocks(obj->tex, obj->num_tex);
  releaseBlocks(obj->tex_indc, obj->num_face);
  freeObjArrays(*obj);
  // Cleared so that a second release, or a reload into the record, finds nothing to free.
  std::memset(obj, 0, sizeof *obj);
}
