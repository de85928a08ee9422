// Catalogue path mapping: "\" to "/", exact match first, then without regard to letter case.
#include "platform/paths.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <vector>

static bool exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// The entry of `dir` equal to `name` ignoring case, or "" when there is none. Entries are read
// in sorted order so that the choice between two case variants does not depend on the disk.
static std::string findIgnoringCase(const std::string& dir, const std::string& name) {
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return "";
  std::string best;
  while (struct dirent* e = readdir(d)) {
    if (strcasecmp(e->d_name, name.c_str()) == 0 && (best.empty() || best > e->d_name))
      best = e->d_name;
  }
  closedir(d);
  return best;
}

bool mapCatalogPath(const char* catalogPath, std::string& mapped) {
  std::vector<std::string> parts(1);
  for (const char* p = catalogPath; *p; ++p) {
    if (*p == '\\' || *p == '/')
      parts.emplace_back();
    else
      parts.back() += *p;
  }
  mapped.clear();
  bool found = true;
  for (const std::string& part : parts) {
    std::string next = mapped.empty() ? part : mapped + "/" + part;
    if (found && !part.empty() && !exists(next)) {
      std::string match = findIgnoringCase(mapped, part);
      if (match.empty())
        found = false;
      else
        next = mapped.empty() ? match : mapped + "/" + match;
    }
    mapped = next;
  }
  return found;
}
