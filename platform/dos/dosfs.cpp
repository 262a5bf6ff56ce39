// Drives, current directories, lookup and listing. A drive is a canonical
// host folder; its current directory is kept here as host and short names,
// never as the process's working directory.
#include "platform/dos/dosfs.h"

#include <dirent.h>
#include <malloc.h>
#include <pwd.h>
#include <sys/stat.h>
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

namespace {
struct Folder {
  std::vector<std::string> hostNames;   // below the drive's root
  std::vector<std::string> shortNames;  // the same, as the listing shows them
};

struct Drive {
  std::string root;  // canonical host folder; empty: not mapped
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

std::string homeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  const passwd* pw = getpwuid(getuid());
  return pw && pw->pw_dir ? pw->pw_dir : "";
}

std::string joinHost(const std::string& root, const std::vector<std::string>& names) {
  std::string path = root;
  for (const std::string& n : names) path += (path.back() == '/' ? "" : "/") + n;
  return path;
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

int readEntries(const std::string& path, std::vector<Entry>& entries) {
  DIR* dir = opendir(path.c_str());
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

// The folder's entries, valid until the next call.
int readFolder(const std::string& path, const std::vector<Entry>*& entries) {
  struct stat st;
  bool known = stat(path.c_str(), &st) == 0;
  entries = &cache.entries;
  if (known && path == cache.path && unchanged(st, cache.seen)) return 0;
  cache.path.clear();
  if (int e = readEntries(path, cache.entries)) return e;
  if (known && settled(st)) {
    cache.path = path;
    cache.seen = st;
  }
  return 0;
}

// What an entry is; a symlink counts as its target when that lies inside
// the drive (realPath then names the target), else it is refused.
enum class Reach { inside, escapes, broken };

Reach reachOf(const std::string& root, const std::string& path, unsigned char type, std::string& realPath, EntryKind& kind) {
  struct stat st;
  realPath = path;
  if (type == DT_DIR || type == DT_REG) {
    kind = type == DT_DIR ? EntryKind::directory : EntryKind::file;
    return Reach::inside;
  }
  if (lstat(path.c_str(), &st) != 0) return Reach::broken;
  if (S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved) || stat(resolved, &st) != 0) return Reach::broken;
    if (!insideRoot(root, resolved)) return Reach::escapes;
    realPath = resolved;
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

// One step down (or up, for "..") from a folder of the drive.
int stepInto(const Drive& drive, Folder& at, std::string_view part) {
  if (part == "." || part.empty()) return 0;
  if (part == "..") {
    if (at.hostNames.empty()) return errorPathNotFound;  // a drive's root has no parent
    at.hostNames.pop_back();
    at.shortNames.pop_back();
    return 0;
  }
  std::string parsed;
  if (!parseDosName(part, parsed)) return errorBadName;
  std::string path = joinHost(drive.root, at.hostNames);
  const std::vector<Entry>* entries;
  if (int e = readFolder(path, entries)) return e;
  const Entry* entry = findEntry(*entries, parsed);
  if (!entry) return errorPathNotFound;
  std::string real;
  EntryKind kind = EntryKind::other;
  Reach reach = reachOf(drive.root, path + "/" + entry->host, entry->type, real, kind);
  if (reach == Reach::escapes) return errorPermission;
  if (reach == Reach::broken || kind != EntryKind::directory) return errorPathNotFound;
  at.hostNames.push_back(entry->host);
  at.shortNames.push_back(entry->shortName);
  return 0;
}

int walk(const Drive& drive, Folder& at, const std::vector<std::string_view>& parts) {
  for (std::string_view part : parts)
    if (int e = stepInto(drive, at, part)) return e;
  return 0;
}

// The short name of the host name in a folder of the drive; "" when it is
// not listed (hidden).
std::string shortNameIn(const std::string& folder, const std::string& host) {
  const std::vector<Entry>* entries;
  if (readFolder(folder, entries)) return "";
  for (const Entry& e : *entries)
    if (e.host == host) return e.shortName;
  return "";
}

// The DOS name of host file `name` in the canonical `folder` through the
// drive; "" when the drive does not hold it.
std::string nameThrough(char letter, const Drive& drive, const std::string& folder, const std::string& name) {
  if (!insideRoot(drive.root, folder)) return "";
  std::string path = drive.root, dos = std::string(1, letter) + ":";
  std::string below = folder.substr(drive.root == "/" ? 0 : drive.root.size());
  if (below == "/") below.clear();
  below += "/" + name;
  for (size_t at = 1; at <= below.size();) {
    size_t cut = std::min(below.find('/', at), below.size());
    std::string host = below.substr(at, cut - at);
    std::string shortName = shortNameIn(path, host);
    if (shortName.empty()) return "";
    dos += "\\" + shortName;
    path += (path.back() == '/' ? "" : "/") + host;
    at = cut + 1;
  }
  return dos;
}

bool failed(int number) {
  reportError(number);
  return false;
}

// The folder must be one that can be listed and entered.
int checkFolder(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return dosErrorOf(errno, errorPathNotFound);
  if (!S_ISDIR(st.st_mode)) return errorPathNotFound;
  if (access(path.c_str(), R_OK | X_OK) != 0) return dosErrorOf(errno, errorPathNotFound);
  return 0;
}
}  // namespace

int dosErrorOf(int hostErrno, int missing) {
  switch (hostErrno) {
    case ENOENT: return missing;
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
  Folder at = split.absolute ? Folder{} : drive.current;
  std::string_view last = split.parts.empty() ? std::string_view() : split.parts.back();
  target = DosTarget{};
  target.namesFolder = last.empty() || last == "." || last == "..";
  if (!split.parts.empty() && !target.namesFolder) split.parts.pop_back();
  if (int e = walk(drive, at, split.parts)) return e;
  target.folder = joinHost(drive.root, at.hostNames);
  if (target.namesFolder) {
    target.exists = true;
    target.kind = EntryKind::directory;
    target.entryPath = target.hostPath = target.folder;
    return 0;
  }
  std::string parsed;
  if (!parseDosName(last, parsed)) return errorBadName;
  const std::vector<Entry>* entries;
  if (int e = readFolder(target.folder, entries)) return e;
  const Entry* entry = findEntry(*entries, parsed);
  if (!entry) {
    target.entryPath = target.hostPath = target.folder + "/" + utf8FromCp437(parsed);
    return 0;
  }
  target.entryPath = target.folder + "/" + entry->host;
  target.exists = true;
  Reach reach = reachOf(drive.root, target.entryPath, entry->type, target.hostPath, target.kind);
  if (reach == Reach::escapes || reach == Reach::broken) return errorPermission;
  return 0;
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
  if (table.defaults) c.root = canonicalFolder(".");
  for (const auto& [letter, folder] : table.mapped) table.drives[letter - 'A'].root = folder;
  if (table.defaults && !table.mapped.count('D')) {
    std::string home = canonicalFolder(homeFolder());
    if (home != c.root) d.root = home;
  }
}

bool mapDrive(char letter, const std::string& hostDir) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z' || letter == 'B') return false;
  std::string root = canonicalFolder(hostDir);
  if (root.empty()) return false;
  table.mapped[letter] = root;
  if (table.ready) table.drives[letter - 'A'] = Drive{root, {}};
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
  Folder at = split.absolute ? Folder{} : drive.current;
  if (int e = walk(drive, at, split.parts)) return failed(e);
  if (int e = checkFolder(joinHost(drive.root, at.hostNames))) return failed(e);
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
  std::string path = drive ? joinHost(drive->root, drive->current.hostNames) : "";
  const std::vector<Entry>* entries = nullptr;
  if (!error) error = readFolder(path, entries);
  if (error) {
    reportError(error);
    return list;
  }
  EntryKind wanted = directories ? EntryKind::directory : EntryKind::file;
  for (const Entry& e : *entries) {
    std::string real;
    EntryKind kind = EntryKind::other;
    if (reachOf(drive->root, path + "/" + e.host, e.type, real, kind) == Reach::inside && kind == wanted &&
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
