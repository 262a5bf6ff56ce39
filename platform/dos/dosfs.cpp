// Drives, current directories, lookup and listing. A drive is a canonical
// host folder held open; its current directory is kept here as host and
// short names, never as the process's working directory, and every use
// walks down to it again from the root's descriptor.
#include "platform/dos/dosfs.h"

#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>

#include "platform/dos/dosname.h"
#include "platform/dos/dospath.h"
#include "platform/ending.h"
#include "platform/text.h"

#if defined(__linux__) && __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#endif

namespace {
struct Folder {
  std::vector<std::string> hostNames;   // below the drive's root, a link by its own name
  std::vector<std::string> shortNames;  // the same, as the listing shows them
  std::vector<std::string> physical;    // each level's real place below the root, "A/B", links resolved
};

struct Drive {
  std::string root;  // canonical host folder; empty: not mapped
  HostFd rootFd;
  Folder current;
};

struct DriveTable {
  std::array<Drive, 26> drives;
  char current = 'C';
  bool ready = false;
  bool defaults = true;              // C: and D: from the start and home folders
  std::map<char, std::string> mapped;  // --drive and the replay runner's mappings
};
DriveTable table;
void (*resolvedHook)() = nullptr;
bool stepByStep = false;  // never openat2: the tests run the walk too

DriveTable& drives() {
  if (!table.ready) resetDrives();
  return table;
}

Drive* driveOf(char letter) {
  if (letter < 'A' || letter > 'Z') return nullptr;
  Drive& d = drives().drives[letter - 'A'];
  return d.root.empty() ? nullptr : &d;
}

std::string canonicalFolder(const std::string& path) {
  char resolved[PATH_MAX];
  struct stat st;
  if (path.empty() || !realpath(path.c_str(), resolved) || stat(resolved, &st) != 0 || !S_ISDIR(st.st_mode))
    return "";
  return resolved;
}

// Where the host has O_PATH a folder on the way needs only search permission.
#ifdef __linux__
constexpr int pathOnly = O_PATH;
#else
constexpr int pathOnly = O_RDONLY;
#endif
constexpr int folderFlags = pathOnly | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

Drive driveOn(const std::string& root) {
  return Drive{root, HostFd(open(root.c_str(), pathOnly | O_DIRECTORY | O_CLOEXEC)), {}};
}

// A second descriptor of the same folder.
int sameFolder(int folder) { return openat(folder, ".", folderFlags); }

// The folder at a path below the root that holds no link, never following
// one: a folder swapped for a link on the way fails (ELOOP, ENOTDIR).
int walkBelow(int root, const std::string& relative) {
  int fd = sameFolder(root);
  for (size_t at = 0; fd >= 0 && at < relative.size();) {
    size_t cut = std::min(relative.find('/', at), relative.size());
    int next = openat(fd, relative.substr(at, cut - at).c_str(), folderFlags);
    int error = errno;
    close(fd);
    errno = error;
    fd = next;
    at = cut + 1;
  }
  return fd;
}

// The same in one call where the kernel has openat2; -1 (errno) on failure.
int openBelow(int root, const std::string& relative) {
#if defined(SYS_openat2) && defined(RESOLVE_BENEATH)
  if (!relative.empty() && !stepByStep) {
    open_how how{};
    how.flags = folderFlags;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    int fd = static_cast<int>(syscall(SYS_openat2, root, relative.c_str(), &how, sizeof how));
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM && errno != EINVAL && errno != E2BIG && errno != EAGAIN))
      return fd;
  }
#endif
  return walkBelow(root, relative);
}

std::string joinRelative(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

const std::string& physicalOf(const Folder& at) {
  static const std::string root;
  return at.physical.empty() ? root : at.physical.back();
}

std::string homeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  const passwd* pw = getpwuid(getuid());
  return pw && pw->pw_dir ? pw->pw_dir : "";
}

// The host path of a place below the drive's root.
std::string hostPathOf(const Drive& drive, const std::string& physical) {
  if (physical.empty()) return drive.root;
  return drive.root + (drive.root.back() == '/' ? "" : "/") + physical;
}

std::string joinShort(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : "\\") + n;
  return text;
}

bool insideRoot(const std::string& root, const std::string& path) {
  if (root == "/") return true;
  return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

// One folder's visible entries with their short names: read at most once
// per lookup or listing (and kept, below), never per name.
struct Entry {
  std::string host;
  std::string shortName;
  unsigned char type;  // d_type of the folder read
};

// The last folder read, kept while its directory stays as it was: the file
// dialog looks a name up among thousands at every highlight move.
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
  int fd = openReadable(folder);
  DIR* dir = fd < 0 ? nullptr : fdopendir(fd);
  if (!dir) {
    int error = errno;
    if (fd >= 0) close(fd);
    return dosErrorOf(error, errorPathNotFound);
  }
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

// The entries of the folder open as fd, found at path below its drive's
// root (kept by that and the folder's identity), valid until the next call.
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

// What an entry is; a symlink counts as its target when that lies inside
// the drive (physical then names the target below the root), else it is
// refused. The target is looked at through the walk, never through the link.
enum class Reach { inside, escapes, broken };

bool statBelow(const Drive& drive, const std::string& physical, struct stat& st) {
  size_t cut = physical.rfind('/');
  std::string parent = cut == std::string::npos ? "" : physical.substr(0, cut);
  HostFd fd(openBelow(drive.rootFd.get(), parent));
  if (physical.empty()) return fd && fstat(fd.get(), &st) == 0;
  return fd && fstatat(fd.get(), physical.substr(cut + 1).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

Reach reachOf(const Drive& drive, int folder, const std::string& at, const Entry& entry, std::string& physical,
              EntryKind& kind) {
  struct stat st;
  physical = joinRelative(at, entry.host);
  if (entry.type == DT_DIR || entry.type == DT_REG) {
    kind = entry.type == DT_DIR ? EntryKind::directory : EntryKind::file;
    return Reach::inside;
  }
  if (fstatat(folder, entry.host.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Reach::broken;
  if (S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    if (!realpath(hostPathOf(drive, physical).c_str(), resolved)) return Reach::broken;
    if (!insideRoot(drive.root, resolved)) return Reach::escapes;
    std::string real = resolved;
    physical = real.size() > drive.root.size() ? real.substr(drive.root.size() + (drive.root == "/" ? 0 : 1)) : "";
    if (!statBelow(drive, physical, st)) return Reach::broken;
  }
  kind = S_ISDIR(st.st_mode) ? EntryKind::directory : S_ISREG(st.st_mode) ? EntryKind::file : EntryKind::other;
  return Reach::inside;
}

// The entry a typed (parsed) name means: its short name, else its exact host name.
const Entry* findEntry(const std::vector<Entry>& entries, const std::string& parsed) {
  std::string upper = upperDosName(parsed);
  for (const Entry& e : entries)
    if (e.shortName == upper) return &e;
  std::string host = utf8FromCp437(parsed);
  for (const Entry& e : entries)
    if (e.host == host) return &e;
  return nullptr;
}

// A DOS path split into its drive and the names below the start folder.
struct SplitPath {
  char letter;
  bool absolute;
  std::vector<std::string_view> parts;  // the last may be "": the folder itself
};

int splitPath(std::string_view path, SplitPath& split) {
  split.letter = drives().current;
  if (path.size() >= 2 && path[1] == ':') {
    char c = path[0];
    split.letter = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    path.remove_prefix(2);
  }
  if (!driveOf(split.letter)) return errorDeviceUnavailable;
  split.absolute = !path.empty() && path[0] == '\\';
  if (split.absolute) path.remove_prefix(1);
  split.parts.clear();
  while (!path.empty()) {
    size_t cut = path.find('\\');
    split.parts.push_back(path.substr(0, cut));
    if (cut == std::string_view::npos) break;
    path.remove_prefix(cut + 1);
    if (path.empty()) split.parts.push_back("");
  }
  for (size_t i = 0; i + 1 < split.parts.size(); ++i)
    if (split.parts[i].empty()) return errorBadName;
  return 0;
}

// The folder a walk has reached, open.
int openFolder(const Drive& drive, const Folder& at, HostFd& fd) {
  fd = HostFd(openBelow(drive.rootFd.get(), physicalOf(at)));
  return fd ? 0 : dosErrorOf(errno, errorPathNotFound);
}

// One step down (or up, for "..") from a folder of the drive, open as fd.
int stepInto(const Drive& drive, Folder& at, HostFd& fd, std::string_view part) {
  if (part == "." || part.empty()) return 0;
  if (part == "..") {
    if (at.hostNames.empty()) return errorPathNotFound;  // a drive's root has no parent
    at.hostNames.pop_back();
    at.shortNames.pop_back();
    at.physical.pop_back();
    return openFolder(drive, at, fd);
  }
  std::string parsed;
  if (!parseDosName(part, parsed)) return errorBadName;
  const std::vector<Entry>* entries;
  if (int e = readFolder(fd.get(), physicalOf(at), entries)) return e;
  const Entry* entry = findEntry(*entries, parsed);
  if (!entry) return errorPathNotFound;
  std::string physical;
  EntryKind kind = EntryKind::other;
  Reach reach = reachOf(drive, fd.get(), physicalOf(at), *entry, physical, kind);
  if (reach == Reach::escapes) return errorPermission;
  if (reach == Reach::broken || kind != EntryKind::directory) return errorPathNotFound;
  at.hostNames.push_back(entry->host);
  at.shortNames.push_back(entry->shortName);
  at.physical.push_back(physical);
  return openFolder(drive, at, fd);
}

// From the drive's root (absolute) or its current directory down the parts.
int walk(const Drive& drive, bool absolute, const std::vector<std::string_view>& parts, Folder& at, HostFd& fd) {
  at = absolute ? Folder{} : drive.current;
  if (int e = openFolder(drive, at, fd)) return e;
  for (std::string_view part : parts)
    if (int e = stepInto(drive, at, fd, part)) return e;
  return 0;
}

// The short name of the host name in a folder of the drive, open as fd at
// physical below its root; "" when it is not listed (hidden).
std::string shortNameIn(int folder, const std::string& physical, const std::string& host) {
  const std::vector<Entry>* entries;
  if (readFolder(folder, physical, entries)) return "";
  for (const Entry& e : *entries)
    if (e.host == host) return e.shortName;
  return "";
}

// The DOS name of host file `name` in the canonical `folder` through the
// drive; "" when the drive does not hold it.
std::string nameThrough(char letter, const Drive& drive, const std::string& folder, const std::string& name) {
  if (!insideRoot(drive.root, folder)) return "";
  std::string physical, dos = std::string(1, letter) + ":";
  std::string below = folder.substr(drive.root == "/" ? 0 : drive.root.size());
  if (below == "/") below.clear();
  below += "/" + name;
  for (size_t at = 1; at <= below.size();) {
    size_t cut = std::min(below.find('/', at), below.size());
    std::string host = below.substr(at, cut - at);
    HostFd fd(openBelow(drive.rootFd.get(), physical));
    std::string shortName = fd ? shortNameIn(fd.get(), physical, host) : "";
    if (shortName.empty()) return "";
    dos += "\\" + shortName;
    physical = joinRelative(physical, host);
    at = cut + 1;
  }
  return dos;
}

bool failed(int number) {
  reportError(number);
  return false;
}

// The folder must be one that can be listed and entered.
int checkFolder(int folder) {
  HostFd readable(openReadable(folder));
  return readable ? 0 : dosErrorOf(errno, errorPathNotFound);
}
}  // namespace

int openReadable(int folder) { return openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

void dosResolveStepByStep(bool on) { stepByStep = on; }

void dosOnResolved(void (*hook)()) { resolvedHook = hook; }

void runResolvedHook() {
  if (auto hook = resolvedHook) {
    resolvedHook = nullptr;
    hook();
  }
}

int dosErrorOf(int hostErrno, int missing) {
  switch (hostErrno) {
    case ENOENT: return missing;
    case EEXIST: return errorFileExists;
    case ENOTDIR: return errorPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return errorPermission;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return errorDiskFull;
    case ENAMETOOLONG: return errorBadName;
    case EIO: return errorDeviceIO;
    default: return errorPathAccess;
  }
}

int locateName(std::string_view dosName, DosTarget& target) {
  SplitPath split;
  if (int e = splitPath(dosName, split)) return e;
  const Drive& drive = *driveOf(split.letter);
  std::string_view last = split.parts.empty() ? std::string_view() : split.parts.back();
  target = DosTarget{};
  target.namesFolder = last.empty() || last == "." || last == "..";
  if (!split.parts.empty() && !target.namesFolder) split.parts.pop_back();
  Folder at;
  if (int e = walk(drive, split.absolute, split.parts, at, target.folder)) return e;
  std::string folder = physicalOf(at);
  if (target.namesFolder) {
    target.exists = true;
    target.kind = EntryKind::directory;
    target.hostPath = hostPathOf(drive, folder);
    return 0;
  }
  std::string parsed;
  if (!parseDosName(last, parsed)) return errorBadName;
  const std::vector<Entry>* entries;
  if (int e = readFolder(target.folder.get(), folder, entries)) return e;
  const Entry* entry = findEntry(*entries, parsed);
  std::string physical = joinRelative(folder, entry ? entry->host : utf8FromCp437(parsed));
  target.name = entry ? entry->host : utf8FromCp437(parsed);
  if (entry) {
    target.exists = true;
    Reach reach = reachOf(drive, target.folder.get(), folder, *entry, physical, target.kind);
    if (reach == Reach::escapes || reach == Reach::broken) return errorPermission;
  }
  target.hostPath = hostPathOf(drive, physical);
  if (target.kind == EntryKind::directory) return 0;
  // A file (or a new name) is used where it really is: a link's target.
  size_t cut = physical.rfind('/');
  std::string realFolder = cut == std::string::npos ? "" : physical.substr(0, cut);
  target.realName = physical.substr(cut + 1);
  if (realFolder == folder && target.realName == target.name)
    target.realFolder = HostFd(sameFolder(target.folder.get()));
  else
    target.realFolder = HostFd(openBelow(drive.rootFd.get(), realFolder));
  return target.realFolder ? 0 : dosErrorOf(errno, errorPathNotFound);
}

int dosNameOfHost(const std::string& hostPath, std::string& dosName) {
  size_t slash = hostPath.rfind('/');
  std::string name = slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
  std::string folder = canonicalFolder(slash == std::string::npos ? "." : slash == 0 ? "/" : hostPath.substr(0, slash));
  struct stat st;
  if (stat(hostPath.c_str(), &st) != 0) return dosErrorOf(errno, errorFileNotFound);
  if (!S_ISREG(st.st_mode)) return errorPathAccess;
  if (folder.empty() || name.empty() || name == "." || name == "..") return errorFileNotFound;
  std::string order = "CABDEFGHIJKLMNOPQRSTUVWXYZ";
  for (char letter : order) {
    const Drive* drive = driveOf(letter);
    if (!drive) continue;
    dosName = nameThrough(letter, *drive, folder, name);
    if (!dosName.empty()) return 0;
  }
  return errorDeviceUnavailable;
}

void resetDrives() {
  table.drives = {};
  table.current = 'C';
  table.ready = true;
  Drive& c = table.drives['C' - 'A'];
  Drive& d = table.drives['D' - 'A'];
  if (table.defaults) c = driveOn(canonicalFolder("."));
  for (const auto& [letter, folder] : table.mapped) table.drives[letter - 'A'] = driveOn(folder);
  if (table.defaults && !table.mapped.count('D')) {
    std::string home = canonicalFolder(homeFolder());
    if (home != c.root) d = driveOn(home);
  }
}

bool mapDrive(char letter, const std::string& hostDir) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z' || letter == 'B') return false;
  std::string root = canonicalFolder(hostDir);
  if (root.empty()) return false;
  table.mapped[letter] = root;
  if (table.ready) table.drives[letter - 'A'] = driveOn(root);
  return true;
}

void unmapAllDrives() {
  table = DriveTable{};
  table.defaults = false;
  table.ready = true;
}

char dosCurrentDrive() { return drives().current; }

bool dosChangeDir(std::string_view dosPath) {
  SplitPath split;
  if (int e = splitPath(dosPath, split)) return failed(e);
  Drive& drive = *driveOf(split.letter);
  Folder at;
  HostFd fd;
  if (int e = walk(drive, split.absolute, split.parts, at, fd)) return failed(e);
  runResolvedHook();
  if (int e = checkFolder(fd.get())) return failed(e);
  drive.current = std::move(at);
  return true;
}

bool dosChangeDrive(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (!driveOf(letter)) return failed(errorDeviceUnavailable);
  drives().current = letter;
  return true;
}

std::string dosCurrentDir() {
  const Drive* drive = driveOf(drives().current);
  return drive ? joinShort(drive->current.shortNames) : "";
}

std::vector<DosEntry> dosListCurrentDir(std::string_view mask, bool directories) {
  std::vector<DosEntry> list;
  std::string fields;
  const Drive* drive = driveOf(drives().current);
  int error = !maskFields(mask, fields) ? errorBadName : !drive ? errorDeviceUnavailable : 0;
  HostFd fd;
  if (!error) error = openFolder(*drive, drive->current, fd);
  runResolvedHook();
  const std::string& at = drive ? physicalOf(drive->current) : "";
  const std::vector<Entry>* entries = nullptr;
  if (!error) error = readFolder(fd.get(), at, entries);
  if (error) {
    reportError(error);
    return list;
  }
  EntryKind wanted = directories ? EntryKind::directory : EntryKind::file;
  for (const Entry& e : *entries) {
    std::string physical;
    EntryKind kind = EntryKind::other;
    if (reachOf(*drive, fd.get(), at, e, physical, kind) == Reach::inside && kind == wanted &&
        fieldsMatch(fields, e.shortName))
      list.push_back({e.shortName, directories});
  }
  std::sort(list.begin(), list.end(), [](const DosEntry& a, const DosEntry& b) { return a.name < b.name; });
  if (directories && !drive->current.hostNames.empty()) list.insert(list.begin(), {"..", true});
  // Reading and listing thousands of names takes some MiB for a moment,
  // which the C library would otherwise keep.
  if (entries->size() > 1000) malloc_trim(0);
  return list;
}
