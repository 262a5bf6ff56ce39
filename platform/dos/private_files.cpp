#include "platform/dos/private_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/environment.h"

namespace {
constexpr std::string_view folderPrefix = ".spritewerk-";
constexpr size_t folderLetters = 6;
constexpr const char* pidFile = "pid";

// Nobody but us (and root) may rename or replace what is in it.
bool safeParent(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if (st.st_uid != geteuid() && st.st_uid != 0) return false;
  return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (st.st_mode & S_ISVTX) != 0;
}

bool isPrivateName(std::string_view name) {
  return name.size() == folderPrefix.size() + folderLetters && name.starts_with(folderPrefix);
}

// Removes every file in a folder of ours, then the folder at its name in
// the parent when that is still the same folder.
void removeFolder(int parent, const std::string& name, int folder) {
  struct stat held, named;
  int fd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (DIR* dir = fd < 0 ? nullptr : fdopendir(fd)) {
    while (const dirent* e = readdir(dir))
      if (e->d_type != DT_DIR) unlinkat(folder, e->d_name, 0);
    closedir(dir);
  } else if (fd >= 0) {
    close(fd);
  }
  if (fstat(folder, &held) == 0 && fstatat(parent, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      held.st_dev == named.st_dev && held.st_ino == named.st_ino)
    unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

// "PID NAMESPACE\n": a process number means something only in its own
// process namespace (a container may share the temporary folder).
std::string processRecord() {
  char ns[64] = "";
  ssize_t n = readlink("/proc/self/ns/pid", ns, sizeof ns - 1);
  ns[n > 0 ? n : 0] = '\0';
  return std::to_string(getpid()) + " " + ns + "\n";
}

// A folder of ours whose recorded process no longer runs.
bool abandoned(int folder, const std::string& ours) {
  struct stat st;
  if (fstat(folder, &st) != 0 || st.st_uid != geteuid()) return false;
  HostFd fd(openat(folder, pidFile, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  std::string text = readFileAt(fd.get(), 0, 100);
  size_t blank = text.find(' ');
  if (blank == std::string::npos || text.substr(blank) != ours.substr(ours.find(' '))) return false;
  char* end = nullptr;
  long pid = std::strtol(text.c_str(), &end, 10);
  if (pid <= 0 || end != text.c_str() + blank) return false;
  return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// The list folders that dialogs killed while open left in the parent.
void removeAbandonedFolders(int parent) {
  int fd = openat(parent, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* dir = fd < 0 ? nullptr : fdopendir(fd);
  if (!dir) {
    if (fd >= 0) close(fd);
    return;
  }
  std::string ours = processRecord();
  while (const dirent* e = readdir(dir)) {
    if (!isPrivateName(e->d_name)) continue;
    HostFd folder(openat(parent, e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder && abandoned(folder.get(), ours)) removeFolder(parent, e->d_name, folder.get());
  }
  closedir(dir);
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

bool makePrivateFolder(const std::string& parent, PrivateFolder& made) {
  made = PrivateFolder{};
  if (parent.empty()) return false;
  HostFd fd(open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd || !safeParent(fd.get())) return false;
  removeAbandonedFolders(fd.get());
  std::string name;
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (!randomName(std::string(folderPrefix), folderLetters, name)) return false;
    if (mkdirat(fd.get(), name.c_str(), 0700) == 0) break;
    if (errno != EEXIST) return false;
    name.clear();
  }
  HostFd folder(name.empty() ? -1 : openat(fd.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!folder) return false;
  made.parent = std::move(fd);
  made.folder = std::move(folder);
  made.name = name;
  HostFd pid(writeNewFile(made, pidFile, processRecord()));
  return true;
}

void removePrivateFolder(PrivateFolder& folder) {
  if (folder) removeFolder(folder.parent.get(), folder.name, folder.folder.get());
  folder = PrivateFolder{};
}

int writeNewFile(const PrivateFolder& folder, const char* name, std::string_view bytes) {
  int fd = openat(folder.folder.get(), name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  for (size_t done = 0; done < bytes.size();) {
    ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) break;
    done += static_cast<size_t>(put);
  }
  return fd;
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
