// The include graph of the source tree, read from the quoted includes of every .cpp and .h.
//
//   include_graph SOURCE_DIR directions   every include follows the allowed directions between
//                                         folders (below); fails on any other, naming it
//   include_graph SOURCE_DIR cycles FOLDER  lists FOLDER's modules (a .cpp and its .h are one
//                                         module) and what each includes of FOLDER; fails on
//                                         a cycle, naming each group of modules that include
//                                         each other and a smallest set of includes whose
//                                         removal leaves no cycle
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Which folders each folder may include, besides itself. Nothing includes app/.
struct Direction {
  const char* folder;
  std::vector<std::string> uses;
};
const Direction DIRECTIONS[] = {
    {"app",
     {"game", "render", "board", "models", "scores", "settings", "net", "input", "sound",
      "platform"}},
    {"render", {"models", "platform"}},
    {"game", {"board", "models", "platform"}},
    {"board", {"models", "platform"}},
    {"models", {"platform"}},
    {"scores", {"platform"}},
    {"settings", {"platform"}},
    {"net", {"game", "platform"}},
    {"input", {"game", "platform"}},
    {"sound", {"platform"}},
    {"platform", {}},
};

struct Include {
  std::string file;  // relative to the source folder, "app/shell.cpp"
  int line;
  std::string target;  // as written, "game/rules.h"
};

bool isSource(const fs::path& p) { return p.extension() == ".cpp" || p.extension() == ".h"; }

// The quoted includes of one file: `#include "x"` at the start of a line.
void readIncludes(const fs::path& root, const fs::path& file, std::vector<Include>& out) {
  std::ifstream in(file);
  std::string text;
  const std::string rel = fs::relative(file, root).generic_string();
  for (int line = 1; std::getline(in, text); ++line) {
    size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos || text.compare(at, 8, "#include") != 0) continue;
    size_t open = text.find('"', at);
    size_t close = open == std::string::npos ? open : text.find('"', open + 1);
    if (close == std::string::npos) continue;
    out.push_back({rel, line, text.substr(open + 1, close - open - 1)});
  }
}

std::vector<Include> includesUnder(const fs::path& root, const std::string& folder) {
  std::vector<Include> all;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root / folder))
    if (entry.is_regular_file() && isSource(entry.path())) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) readIncludes(root, f, all);
  return all;
}

std::string folderOf(const std::string& path) { return path.substr(0, path.find('/')); }

int checkDirections(const fs::path& root) {
  int faults = 0, checked = 0;
  for (const Direction& d : DIRECTIONS) {
    if (!fs::is_directory(root / d.folder)) continue;
    for (const Include& inc : includesUnder(root, d.folder)) {
      ++checked;
      std::string to = folderOf(inc.target);
      bool allowed = to == d.folder || inc.target.find('/') == std::string::npos ||
                     std::find(d.uses.begin(), d.uses.end(), to) != d.uses.end();
      if (allowed) continue;
      std::printf("FAIL: %s:%d includes \"%s\": %s/ may not include %s/\n", inc.file.c_str(),
                  inc.line, inc.target.c_str(), d.folder, to.c_str());
      ++faults;
    }
  }
  if (checked == 0) {
    std::printf("FAIL: no includes found under %s\n", root.c_str());
    return 1;
  }
  if (faults == 0) std::printf("%d includes, every one in an allowed direction\n", checked);
  return faults == 0 ? 0 : 1;
}

using Graph = std::map<std::string, std::set<std::string>>;
using Edge = std::pair<std::string, std::string>;

std::string moduleOf(const std::string& path) {
  fs::path p(path);
  return p.stem().string();
}

// The groups of two or more modules that reach each other (Tarjan's strongly connected
// components), each sorted, in the order of their first module.
std::vector<std::vector<std::string>> cycleGroups(const Graph& g) {
  std::map<std::string, int> index, low;
  std::set<std::string> onStack;
  std::vector<std::string> stack;
  std::vector<std::vector<std::string>> groups;
  int next = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& v) {
    index[v] = low[v] = next++;
    stack.push_back(v);
    onStack.insert(v);
    for (const std::string& w : g.at(v)) {
      if (!index.count(w)) {
        visit(w);
        low[v] = std::min(low[v], low[w]);
      } else if (onStack.count(w)) {
        low[v] = std::min(low[v], index[w]);
      }
    }
    if (low[v] != index[v]) return;
    std::vector<std::string> group;
    std::string w;
    do {
      w = stack.back();
      stack.pop_back();
      onStack.erase(w);
      group.push_back(w);
    } while (w != v);
    if (group.size() > 1) {
      std::sort(group.begin(), group.end());
      groups.push_back(group);
    }
  };
  for (const auto& [v, targets] : g)
    if (!index.count(v)) visit(v);
  std::sort(groups.begin(), groups.end());
  return groups;
}

bool acyclicWithout(const Graph& g, const std::set<Edge>& removed) {
  std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
  std::function<bool(const std::string&)> cyclic = [&](const std::string& v) {
    state[v] = 1;
    for (const std::string& w : g.at(v)) {
      if (removed.count({v, w})) continue;
      if (state[w] == 1 || (state[w] == 0 && cyclic(w))) return true;
    }
    state[v] = 2;
    return false;
  };
  for (const auto& [v, targets] : g)
    if (state[v] == 0 && cyclic(v)) return false;
  return true;
}

// A smallest set of edges (at most `limit`) whose removal leaves no cycle, tried among the
// edges inside the cycle groups, smaller sets first; empty when none that small exists.
std::vector<Edge> smallestCut(const Graph& g, const std::vector<std::vector<std::string>>& groups,
                              int limit) {
  std::vector<Edge> inside;
  for (const auto& group : groups)
    for (const std::string& v : group)
      for (const std::string& w : g.at(v))
        if (std::find(group.begin(), group.end(), w) != group.end()) inside.push_back({v, w});
  std::vector<Edge> chosen;
  std::set<Edge> removed;
  std::function<bool(size_t, int)> pick = [&](size_t from, int left) {
    if (left == 0) return acyclicWithout(g, removed);
    for (size_t i = from; i < inside.size(); ++i) {
      removed.insert(inside[i]);
      chosen.push_back(inside[i]);
      if (pick(i + 1, left - 1)) return true;
      removed.erase(inside[i]);
      chosen.pop_back();
    }
    return false;
  };
  for (int size = 1; size <= limit; ++size)
    if (pick(0, size)) return chosen;
  return {};
}

constexpr int CUT_LIMIT = 8;

int checkCycles(const fs::path& root, const std::string& folder) {
  Graph g;
  for (const auto& entry : fs::directory_iterator(root / folder))
    if (entry.is_regular_file() && isSource(entry.path())) g[entry.path().stem().string()];
  if (g.empty()) {
    std::printf("FAIL: no sources in %s/\n", folder.c_str());
    return 1;
  }
  for (const Include& inc : includesUnder(root, folder)) {
    if (folderOf(inc.target) != folder) continue;
    std::string from = moduleOf(inc.file), to = moduleOf(inc.target);
    if (from != to && g.count(to)) g[from].insert(to);
  }
  std::printf("%s/ includes, module by module:\n", folder.c_str());
  for (const auto& [v, targets] : g) {
    std::printf("  %s ->", v.c_str());
    for (const std::string& w : targets) std::printf(" %s", w.c_str());
    std::printf("\n");
  }
  auto groups = cycleGroups(g);
  if (groups.empty()) {
    std::printf("no include cycle among the %zu modules of %s/\n", g.size(), folder.c_str());
    return 0;
  }
  for (const auto& group : groups) {
    std::printf("FAIL: %zu modules include each other in a cycle:", group.size());
    for (const std::string& v : group) std::printf(" %s", v.c_str());
    std::printf("\n");
  }
  std::vector<Edge> cut = smallestCut(g, groups, CUT_LIMIT);
  if (cut.empty()) {
    std::printf("no set of %d or fewer includes removes every cycle\n", CUT_LIMIT);
  } else {
    std::printf("the fewest includes whose removal leaves no cycle (%zu):", cut.size());
    for (size_t i = 0; i < cut.size(); ++i)
      std::printf("%s %s -> %s", i ? "," : "", cut[i].first.c_str(), cut[i].second.c_str());
    std::printf("\n");
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 2 ? argv[2] : "";
  if (mode == "directions" && argc == 3) return checkDirections(argv[1]);
  if (mode == "cycles" && argc == 4) return checkCycles(argv[1], argv[3]);
  std::fprintf(stderr,
               "usage: include_graph SOURCE_DIR directions\n"
               "       include_graph SOURCE_DIR cycles FOLDER\n");
  return 2;
}
