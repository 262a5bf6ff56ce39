#include "platform/dos/private_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "platform/dos/below_root.h"
#include "platform/dos/no_replace.h"
#include "platform/environment.h"

namespace {
constexpr std::string_view folderPrefix = ".spritewerk-";
constexpr size_t folderLetters = 6;
constexpr const char* pidFile = "pid";
// A folder without a valid record this old is no longer being made.
constexpr time_t staleSeconds = 5 * 60;

// Nobody but us (and root) may rename or replace what is in it.
bool safeParent(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if (st.st_uid != geteuid() && st.st_uid != 0) return false;
  return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (st.st_mode & S_ISVTX) != 0;
}

bool isFolderName(std::string_view name) {
  if (name.size() != folderPrefix.size() + folderLetters || !name.starts_with(folderPrefix)) return false;
  return std::all_of(name.begin() + folderPrefix.size(), name.end(), [](char c) { return isalnum(static_cast<unsigned char>(c)); });
}

// "PID NAMESPACE\n": a process number means something only in its own
// process namespace (a container may share the temporary folder).
std::string processRecord() {
  char ns[64] = "";
  ssize_t n = readlink("/proc/self/ns/pid", ns, sizeof ns - 1);
  ns[n > 0 ? n : 0] = '\0';
  return std::to_string(getpid()) + " " + ns + "\n";
}

// While a folder is made or removed it has this name, which is its record
// ("PID-NAMESPACE"): an empty folder has no file to hold one.
std::string passingName() {
  std::string record = processRecord();
  record.pop_back();
  record[record.find(' ')] = '-';
  return std::string(folderPrefix) + record;
}

// The record a passing name holds; "" for any other name.
std::string recordInName(std::string_view name) {
  if (!name.starts_with(folderPrefix)) return "";
  std::string record(name.substr(folderPrefix.size()));
  size_t dash = record.find('-');
  if (dash == 0 || dash == std::string::npos || 
      !std::all_of(record.begin(), record.begin() + dash, [](char c) { return c >= '0' && c <= '9'; }))
    return "";
  record[dash] = ' ';
  return record + "\n";
}

// Made by us, mode 0700, nothing in it but regular files of the names we use.
bool looksOurs(int folder, std::span<const char* const> files) {
  struct stat st;
  if (fstat(folder, &st) != 0 || st.st_uid != geteuid() || (st.st_mode & 07777) != 0700) return false;
  DIR* dir = openEntries(folder);
  if (!dir) return false;
  bool ours = true;
  while (const dirent* e = readdir(dir)) {
    std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    bool known = name == pidFile || std::find(files.begin(), files.end(), name) != files.end();
    ours = ours && known && fstatat(folder, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
  }
  closedir(dir);
  return ours;
}

// Removes every file in a folder of ours, the record last, then the folder
// at its name in the parent when that is still the same folder. It goes
// under our passing name first, so that it is never without a record.
void removeFolder(int parent, const std::string& name, int folder) {
  struct stat held, named;
  if (fstat(folder, &held) != 0 || fstatat(parent, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
      held.st_dev != named.st_dev || held.st_ino != named.st_ino)
    return;
  std::string passing = passingName();
  if (name != passing && renameNoReplace(parent, name.c_str(), parent, passing.c_str()) != 0) return;
  if (DIR* dir = openEntries(folder)) {
    while (const dirent* e = readdir(dir))
      if (e->d_type != DT_DIR && std::string_view(e->d_name) != pidFile) unlinkat(folder, e->d_name, 0);
    closedir(dir);
  }
  unlinkat(folder, pidFile, 0);
  unlinkat(parent, passing.c_str(), AT_REMOVEDIR);
}

enum class Maker { running, gone, unknown };

// Whether the process a record names still runs; unknown for a record that
// is missing or cannot be read.
Maker makerOf(const std::string& record, const std::string& ours) {
  size_t blank = record.find(' ');
  char* end = nullptr;
  long pid = std::strtol(record.c_str(), &end, 10);
  if (blank == std::string::npos || pid <= 0 || end != record.c_str() + blank || record.back() != '\n')
    return Maker::unknown;
  // A number of another namespace cannot be asked about.
  if (record.substr(blank) != ours.substr(ours.find(' '))) return Maker::running;
  return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH ? Maker::gone : Maker::running;
}

bool settledLongAgo(int folder) {
  struct stat st;
  return fstat(folder, &st) == 0 && st.st_mtime < time(nullptr) - staleSeconds;
}

// Whether a folder of ours in the parent is left over: its maker is gone,
// or it has no record and has not changed for some minutes.
bool leftOver(int folder, const std::string& name, std::span<const char* const> files) {
  if (!looksOurs(folder, files)) return false;
  std::string record = recordInName(name);
  if (record.empty()) {
    HostFd fd(openat(folder, pidFile, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    record = readFileAt(fd.get(), 0, 100);
  }
  Maker maker = makerOf(record, processRecord());
  return maker == Maker::gone || (maker == Maker::unknown && settledLongAgo(folder));
}

// The folders that dialogs killed while open (or while making or removing
// them) left in the parent.
void removeLeftFolders(int parent, std::span<const char* const> files) {
  DIR* dir = openEntries(parent);
  if (!dir) return;
  std::vector<std::string> names;  // read first: removing renames them
  while (const dirent* e = readdir(dir))
    if (isFolderName(e->d_name) || !recordInName(e->d_name).empty()) names.emplace_back(e->d_name);
  closedir(dir);
  std::string ours = passingName();
  for (const std::string& name : names) {
    HostFd folder(openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    // Our own passing name is left from a step of ours that failed.
    if (folder && (name == ours ? looksOurs(folder.get(), files) : leftOver(folder.get(), name, files)))
      removeFolder(parent, name, folder.get());
  }
}

int writeNewFileAt(int folder, const char* name, std::string_view bytes) {
  int fd = openat(folder, name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0) writeAll(fd, bytes.data(), bytes.size());
  return fd;
}

// The folder under our passing name with our record in it, then under a
// new name of its own; "" when it cannot be made.
std::string makeRecordedFolder(int parent) {
  std::string passing = passingName(), name;
  if (mkdirat(parent, passing.c_str(), 0700) != 0) return "";
  HostFd folder(openat(parent, passing.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  // The mode exactly, whatever the umask, so that a left folder is known as ours.
  HostFd pid(folder && fchmod(folder.get(), 0700) == 0 ? writeNewFileAt(folder.get(), pidFile, processRecord()) : -1);
  for (int attempt = 0; pid && attempt < 100; ++attempt) {
    if (!randomName(std::string(folderPrefix), folderLetters, name)) break;
    if (renameNoReplace(parent, passing.c_str(), parent, name.c_str()) == 0) return name;
    if (errno != EEXIST) break;
  }
  if (folder) removeFolder(parent, passing, folder.get());
  return "";
}
}  // namespace

std::string hostTempFolder() {
  std::string folder = environmentValue("TMPDIR");
  return folder.empty() ? "/tmp" : folder;
}

bool randomName(const std::string& prefix, size_t n, std::string& name) {
  static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string bytes(n, '\0');
  // getentropy, not getrandom: the browser's C library has only the former.
  if (n > 256 || getentropy(bytes.data(), n) != 0) return false;
  name = prefix;
  for (char b : bytes) name += letters[static_cast<unsigned char>(b) % (sizeof letters - 1)];
  return true;
}

bool makePrivateFolder(const std::string& parent, std::span<const char* const> files, PrivateFolder& made) {
  made = PrivateFolder{};
  if (parent.empty()) return false;
  HostFd fd(open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd || !safeParent(fd.get())) return false;
  removeLeftFolders(fd.get(), files);
  std::string name = makeRecordedFolder(fd.get());
  HostFd folder(name.empty() ? -1 : openat(fd.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!folder) return false;
  made.parent = std::move(fd);
  made.folder = std::move(folder);
  made.name = name;
  return true;
}

void removePrivateFolder(PrivateFolder& folder) {
  if (folder) removeFolder(folder.parent.get(), folder.name, folder.folder.get());
  folder = PrivateFolder{};
}

int writeNewFile(const PrivateFolder& folder, const char* name, std::string_view bytes) {
  return writeNewFileAt(folder.folder.get(), name, bytes);
}

std::string readFileAt(int fd, int64_t position, size_t n) {
  if (fd < 0) return "";
  std::string bytes(n, '\0');
  ssize_t got = pread(fd, bytes.data(), n, position);
  bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return bytes;
}

int64_t privateFileSize(int fd) {
  struct stat st;
  return fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : 0;
}

void removePrivateFile(const PrivateFolder& folder, const char* name) {
  if (folder) unlinkat(folder.folder.get(), name, 0);
}
