// OBJ loading time: obj_read_01 against tinyobjloader on the same generated model in the same
// run, and against a plain read of the file's bytes. Prints the ratios after the runs.
#include <benchmark/benchmark.h>
#include <tiny_obj_loader.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/obj_model.h"
#include "models/obj_reader.h"

namespace {

std::string modelPath;

void plainRead(benchmark::State& state) {
  std::vector<char> buffer(1 << 20);
  for (auto _ : state) {
    FILE* in = std::fopen(modelPath.c_str(), "rb");
    size_t total = 0, got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) total += got;
    std::fclose(in);
    benchmark::DoNotOptimize(total);
  }
}

void objRead01(benchmark::State& state) {
  for (auto _ : state) {
    ObjData obj{};
    obj_read_01(modelPath.c_str(), &obj);
    benchmark::DoNotOptimize(obj.vert);
    freeObjData(&obj);
  }
}

void tinyObjLoader(benchmark::State& state) {
  for (auto _ : state) {
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warn, err;
    bool ok = tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, modelPath.c_str(),
                               nullptr, false);
    if (!ok) state.SkipWithError(err.c_str());
    benchmark::DoNotOptimize(attrib.vertices.data());
  }
}

BENCHMARK(plainRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(objRead01)->Unit(benchmark::kMillisecond)->MinTime(5.0);
BENCHMARK(tinyObjLoader)->Unit(benchmark::kMillisecond)->MinTime(5.0);

// Keeps the real time of each benchmark as it is reported.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
  std::map<std::string, double> seconds;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      seconds[r.run_name.function_name] = r.real_accumulated_time / r.iterations;
    ConsoleReporter::ReportRuns(runs);
  }
};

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

}  // namespace

int main(int argc, char** argv) {
  int side = 1000;
  char folder[] = "/tmp/stonerise-bench-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  std::filesystem::current_path(folder);  // obj_read_01 writes its joined copy here
  modelPath = std::string(folder) + "/grid.obj";
  std::string small = std::string(folder) + "/small.obj";
  writeGridModel(small, 50);
  std::printf("records of both readers on a 2,500-vertex model agree: %s\n",
              readersAgree(small) ? "yes" : "NO");
  int vertices = writeGridModel(modelPath, side);
  std::printf("model: %d vertices, %d faces, %.1f MB\n", vertices, 2 * (side - 1) * (side - 1),
              std::filesystem::file_size(modelPath) / 1e6);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double ours = reporter.seconds["objRead01"], tiny = reporter.seconds["tinyObjLoader"],
         plain = reporter.seconds["plainRead"];
  if (ours > 0 && tiny > 0)
    std::printf("obj_read_01 / tinyobjloader time: %.3f (goal 0.5 or less)\n", ours / tiny);
  if (ours > 0 && plain > 0) std::printf("obj_read_01 / plain read time:    %.2f\n", ours / plain);
  if (tiny > 0 && plain > 0) std::printf("tinyobjloader / plain read time:  %.2f\n", tiny / plain);
  std::filesystem::current_path("/");
  std::filesystem::remove_all(folder);
  return 0;
}
