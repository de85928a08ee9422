// OBJ loading time: obj_read_01 against tinyobjloader on the same generated model, and against
// a plain read of the file's bytes. Each load runs in a fresh process (obj_load_once), so no
// reader finds the heap or the caches the other one warmed; the file itself is in the page
// cache for every side alike (written just before, and read once unmeasured). The sides take
// turns in paired rounds, the order turned about every round; the figures are the medians and
// spreads of the per-round ratios. Two models: numbers of six decimals, and long numbers.
// Usage: obj_read_bench OBJ_LOAD_ONCE [rounds]
#include <sys/wait.h>
#include <tiny_obj_loader.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/obj_model.h"
#include "models/obj_reader.h"

namespace {

constexpr int SIDE = 1000;  // a million vertices
constexpr double GOAL = 0.5;

// Both readers on one small model: the same coordinates and the same 0-based indices.
bool readersAgree(const std::string& path) {
  ObjData obj{};
  obj_read_01(path.c_str(), &obj);
  tinyobj::attrib_t attrib;
  std::vector<tinyobj::shape_t> shapes;
  std::vector<tinyobj::material_t> materials;
  std::string warn, err;
  bool same =
      tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, path.c_str(), nullptr, false) &&
      shapes.size() == 1 && attrib.vertices.size() == 3u * obj.num_vert &&
      attrib.texcoords.size() == 2u * obj.num_tex && attrib.normals.size() == 3u * obj.num_normal &&
      shapes[0].mesh.num_face_vertices.size() == static_cast<size_t>(obj.num_face);
  for (int i = 0; same && i < obj.num_vert; ++i)
    for (int k = 0; k < 3; ++k) same = same && obj.vert[i][k] == attrib.vertices[3 * i + k];
  for (int i = 0; same && i < obj.num_tex; ++i)
    for (int k = 0; k < 2; ++k) same = same && obj.tex[i][k] == attrib.texcoords[2 * i + k];
  for (int i = 0; same && i < obj.num_normal; ++i)
    for (int k = 0; k < 3; ++k) same = same && obj.normal[i][k] == attrib.normals[3 * i + k];
  size_t corner = 0;
  for (int f = 0; same && f < obj.num_face; ++f) {
    int n = obj.vert_indc[f][0];
    same = n == shapes[0].mesh.num_face_vertices[f];
    for (int k = 0; same && k < n; ++k, ++corner) {
      const tinyobj::index_t& ix = shapes[0].mesh.indices[corner];
      same = obj.vert_indc[f][k + 1] == ix.vertex_index &&
             obj.tex_indc[f][k] == ix.texcoord_index && obj.normal_indc[f][k] == ix.normal_index;
    }
  }
  freeObjData(&obj);
  return same;
}

// The load time one fresh process reports, in seconds; negative when it failed.
double loadOnce(const char* loader, const char* reader, const std::string& path) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[0]);
    execl(loader, loader, reader, path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);
  std::string out;
  char chunk[256];
  ssize_t got;
  while ((got = read(pipeEnds[0], chunk, sizeof chunk)) > 0) out.append(chunk, got);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  size_t at = out.find("seconds ");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) return -1;
  return std::atof(out.c_str() + at + 8);
}

double quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  double at = q * (v.size() - 1);
  size_t i = static_cast<size_t>(at);
  return i + 1 < v.size() ? v[i] + (at - i) * (v[i + 1] - v[i]) : v[i];
}

struct Ratios {
  std::vector<double> tiny, plain;
};

void printRatio(const char* ours, const char* theirs, const char* what,
                const std::vector<double>& r, double goal) {
  std::printf("%s / %s %s: %.3f (spread %.3f to %.3f, quartiles of %zu rounds", ours, theirs, what,
              quantile(r, 0.5), quantile(r, 0.25), quantile(r, 0.75), r.size());
  if (goal > 0) std::printf("; goal %.1f or less", goal);
  std::printf(")\n");
}

// The rounds on one model: ours, tinyobjloader and the plain read, in turn.
bool timeModel(const char* loader, const std::string& path, const char* label, int rounds) {
  const char* readers[3] = {"ours", "tiny", "plain"};
  for (const char* r : readers)
    if (loadOnce(loader, r, path) < 0) return false;  // unmeasured: the file into the cache
  std::vector<double> seconds[3];
  Ratios ratios;
  for (int round = 0; round < rounds; ++round) {
    double t[3];
    for (int k = 0; k < 3; ++k) {
      int which = round % 2 == 0 ? k : 2 - k;
      t[which] = loadOnce(loader, readers[which], path);
      if (t[which] < 0) return false;
      seconds[which].push_back(t[which]);
    }
    ratios.tiny.push_back(t[0] / t[1]);
    ratios.plain.push_back(t[0] / t[2]);
  }
  std::printf("%s: obj_read_01 %.3f s, tinyobjloader %.3f s, plain read %.3f s (medians)\n", label,
              quantile(seconds[0], 0.5), quantile(seconds[1], 0.5), quantile(seconds[2], 0.5));
  std::string what = std::string("time, ") + label;
  printRatio("obj_read_01", "tinyobjloader", what.c_str(), ratios.tiny, GOAL);
  printRatio("obj_read_01", "plain read", what.c_str(), ratios.plain, 0);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OBJ_LOAD_ONCE [rounds]\n", argv[0]);
    return 2;
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const char* loader = argv[1];
  int rounds = argc > 2 ? std::atoi(argv[2]) : 9;
  char folder[] = "/tmp/stonerise-bench-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  // The models are written here, on the file system of the temporary folder where
  // obj_read_01 makes its joined copies.
  std::filesystem::current_path(folder);
  bool ok = true;
  const struct {
    ModelNumbers numbers;
    const char* label;
  } models[] = {{NUMBERS_SHORT, "short numbers"}, {NUMBERS_LONG, "long numbers"}};
  for (const auto& m : models) {
    std::string small = std::string(folder) + "/small.obj";
    writeGridModel(small, 50, m.numbers);
    std::printf("records of both readers on a 2,500-vertex model with %s agree: %s\n", m.label,
                readersAgree(small) ? "yes" : "NO");
    std::string path = std::string(folder) + "/grid.obj";
    int vertices = writeGridModel(path, SIDE, m.numbers);
    std::printf("model with %s: %d vertices, %d faces, %.1f MB\n", m.label, vertices,
                2 * (SIDE - 1) * (SIDE - 1), std::filesystem::file_size(path) / 1e6);
    ok = timeModel(loader, path, m.label, rounds) && ok;
  }
  std::filesystem::current_path("/");
  std::filesystem::remove_all(folder);
  if (!ok) std::fprintf(stderr, "a load failed\n");
  return ok ? 0 : 1;
}
