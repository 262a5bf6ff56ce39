#include "platform/dos/folder_cache.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/dos/below_root.h"
#include "platform/dos/dos_errors.h"
#include "platform/dos/dosname.h"
#include "platform/ending.h"

namespace {
struct FolderCache {
  std::string path;  // "" when nothing is kept
  struct stat seen {};
  std::vector<Entry> entries;
};
FolderCache cache;

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool unchanged(const struct stat& now, const struct stat& then) {
  return now.st_dev == then.st_dev && now.st_ino == then.st_ino && sameTime(now.st_mtim, then.st_mtim) &&
         sameTime(now.st_ctim, then.st_ctim);
}

// A directory changed just now can change again without a new time stamp
// (its clock ticks coarsely, FAT's every 2 s), so only an older one is kept.
bool settled(const struct stat& st) {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return std::max(st.st_mtim.tv_sec, st.st_ctim.tv_sec) + 2 < now.tv_sec;
}

int readEntries(int folder, std::vector<Entry>& entries) {
  DIR* dir = openEntries(folder);
  if (!dir) return dosErrorOf(errno, errorPathNotFound);
  std::vector<std::string> names;
  std::vector<unsigned char> types;
  while (const dirent* e = readdir(dir)) {
    if (e->d_name[0] == '.') continue;  // hidden, and "." and ".."
    names.emplace_back(e->d_name);
    types.push_back(e->d_type);
  }
  closedir(dir);
  std::vector<std::string> shorts = shortNamesOf(names);
  std::vector<Entry> read;
  read.reserve(names.size());
  for (size_t i = 0; i < names.size(); ++i) read.push_back({std::move(names[i]), std::move(shorts[i]), types[i]});
  entries = std::move(read);  // a big folder's room goes with it
  return 0;
}
}  // namespace

int readFolder(int folder, const std::string& path, const std::vector<Entry>*& entries) {
  struct stat st;
  bool known = fstat(folder, &st) == 0;
  entries = &cache.entries;
  if (known && path == cache.path && unchanged(st, cache.seen)) return 0;
  cache.path.clear();
  if (int e = readEntries(folder, cache.entries)) return e;
  if (known && settled(st)) {
    cache.path = path;
    cache.seen = st;
  }
  return 0;
}
