// The safe save of the game's small files (the high-score tables, the settings).
#include "platform/safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// A save writes the file's name with this added first and then renames it over the file, so
// that the file is always whole: the old one until the rename, the new one after.
const char* const NEW_SUFFIX = ".new";

// Makes the rename itself durable. The new file is already in place when this runs, so a
// folder that cannot be synced costs nothing but that.
void syncFolder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// The file a save replaces: the file itself, or the file a symbolic link of that name
// leads to, so that the link stays a link.
std::string targetFile(const std::string& name) {
  struct stat info;
  if (lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return name;
  char* target = realpath(name.c_str(), nullptr);
  if (!target) return name;
  std::string resolved = target;
  std::free(target);
  return resolved;
}

std::string folderOf(const std::string& file) {
  size_t slash = file.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : file.substr(0, slash);
}

// The new file takes the old one's owner and group where that is permitted (the group
// alone where the owner cannot be given), then its mode, exactly and whatever the umask.
// Only a regular file is changed: whatever else stands under the new file's name (a
// device a link leads to) keeps its owner and mode.
void takeOwnerAndMode(int fd, const struct stat& old) {
  struct stat made;
  if (fstat(fd, &made) != 0 || !S_ISREG(made.st_mode)) return;
  // Where neither is permitted the file keeps the saving player's owner and group.
  if (fchown(fd, old.st_uid, old.st_gid) != 0) {
    int groupOnly = fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    (void)groupOnly;
  }
  fchmod(fd, old.st_mode & 07777);
}

// Writes the text and puts every byte on the disk; false when any step fails.
bool writeAndSync(FILE* out, FileWriter write, const void* context) {
  write(out, context);
  return std::fflush(out) == 0 && !std::ferror(out) && fsync(fileno(out)) == 0;
}

// Where no new file can be made beside the file (a folder the player may not write in),
// the file is rewritten in place: written over, flushed, synced and cut to its new length.
// Not safe against a cut-short save, but it saves wherever the file itself is writable.
bool rewriteInPlace(const std::string& file, FileWriter write, const void* context) {
  int fd = open(file.c_str(), O_WRONLY | O_CREAT, 0666);
  if (fd < 0) return false;
  FILE* out = fdopen(fd, "w");
  if (!out) {
    close(fd);
    return false;
  }
  bool written = writeAndSync(out, write, context);
  long length = std::ftell(out);
  written = written && length >= 0 && ftruncate(fd, length) == 0;
  if (std::fclose(out) != 0) written = false;
  return written;
}

}  // namespace

bool saveFileSafely(const std::string& name, FileWriter write, const void* context) {
  const std::string file = targetFile(name);
  const std::string newFile = file + NEW_SUFFIX;
  struct stat old;
  bool hadFile = stat(file.c_str(), &old) == 0;
  int fd = open(newFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return rewriteInPlace(file, write, context);
  if (hadFile) takeOwnerAndMode(fd, old);
  FILE* out = fdopen(fd, "w");
  if (!out) {
    close(fd);
    std::remove(newFile.c_str());
    return false;
  }
  // Every byte on the disk before the rename, or the rename does not happen.
  bool written = writeAndSync(out, write, context);
  if (std::fclose(out) != 0) written = false;
  if (!written || std::rename(newFile.c_str(), file.c_str()) != 0) {
    std::remove(newFile.c_str());
    return false;
  }
  syncFolder(folderOf(file));
  return true;
}
