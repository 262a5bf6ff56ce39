// The recovery copies as files: NAME.swrec with NAME.lock beside it, in a
// folder of mode 0700. Everything goes through a descriptor of the folder
// and never follows a symbolic link.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <set>
#include <utility>

#include "platform/console.h"
#include "platform/dos/below_root.h"
#include "platform/dos/host_fd.h"
#include "platform/recovery_store.h"
#include "platform/text.h"

namespace {
constexpr std::string_view copyEnding = ".swrec", lockEnding = ".lock", tempEnding = ".tmp";

// A lock on a copy of another program, and whether this program made its lock file.
struct Claim {
  HostFd lock;
  bool madeLock = false;
};

struct Candidate {
  std::string stem;
  struct timespec modified;
};

std::string folder;
HostFd folderFd;
std::string ownName;  // without ending; empty until the first write
HostFd ownLock;
bool listed = false;                 // the orphans of this start are known
std::vector<Candidate> waiting;      // orphans not claimed yet, the newest last
std::map<std::string, Claim> claimed;  // path -> its lock
std::string replaced;  // the claimed copy that the own copy takes the place of
bool failureSaid = false;  // since the last write that succeeded

void say(const std::string& path, const std::string& what) {
  consoleErrorLine("spritewerk: recovery copy " + cp437FromUtf8(escapedControls(path)) + ": " + what);
}

std::string reason(int error) { return std::string(" (") + strerror(error) + ")"; }

// One line for a folder that cannot be made or written, until a write succeeds.
void sayFailure(const std::string& what) {
  if (failureSaid) return;
  failureSaid = true;
  consoleErrorLine("spritewerk: recovery folder " + cp437FromUtf8(escapedControls(folder)) + ": " + what +
                   ", tried again later");
}

// Each missing folder of the path is made with mode 0700.
bool makeFolders(const std::string& path) {
  // For "/a/b" this makes "/a" at 2 and "/a/b" at 4. Starting at 1 keeps the leading slash from
  // giving an empty path.
  for (size_t at = 1; at <= path.size(); ++at) {
    if (at < path.size() && path[at] != '/') continue;
    if (mkdir(path.substr(0, at).c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// The folder, ours and private; without it no copy is kept.
bool openFolder() {
  if (folderFd) return true;
  if (folder.empty()) return false;
  if (!makeFolders(folder)) return sayFailure("cannot be made" + reason(errno)), false;
  HostFd fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat st {};
  if (!fd || fstat(fd.get(), &st) != 0 || st.st_uid != geteuid()) {
    consoleErrorLine("spritewerk: recovery folder " + cp437FromUtf8(escapedControls(folder)) +
                     ": not a folder of this user, no recovery copies kept");
    folder.clear();
    return false;
  }
  if ((st.st_mode & 077) != 0) fchmod(fd.get(), 0700);
  folderFd = std::move(fd);
  return true;
}

std::string pathOf(const std::string& entry) { return folder + "/" + entry; }

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the entry is still the file the descriptor holds.
bool stillNamed(int fd, const std::string& entry) {
  struct stat held {}, named {};
  return fstat(fd, &held) == 0 && fstatat(folderFd.get(), entry.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         sameFile(held, named);
}

// A lock file is removed only while held and only if its name still means
// it: whoever opened it before waits in vain and finds the copy gone, whoever
// opens the name after makes a new one.
void removeLock(const std::string& stem, const HostFd& lock) {
  std::string name = stem + std::string(lockEnding);
  if (stillNamed(lock.get(), name)) unlinkat(folderFd.get(), name.c_str(), 0);
}

// Why a lock file cannot be used; empty for one that another program holds.
std::string lockRefusal(int error) {
  if (error == EWOULDBLOCK) return {};
  if (error == ELOOP) return "its lock file is a symbolic link, left alone";
  if (error == EISDIR) return "its lock file is a folder, left alone";
  if (error == ENODEV || error == ENXIO) return "its lock file is not a regular file, left alone";
  return "its lock file cannot be made" + reason(error) + ", left alone";
}

int openLockFile(const std::string& name, bool& made) {
  constexpr int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;  // flock needs no more
  for (int attempt = 0; attempt < 2; ++attempt) {
    int fd = openat(folderFd.get(), name.c_str(), flags);
    if (fd >= 0 || errno != ENOENT) return fd;
    fd = openat(folderFd.get(), name.c_str(), flags | O_CREAT | O_EXCL, 0600);
    if (fd >= 0 || errno != EEXIST) return made = fd >= 0, fd;
  }
  return -1;
}

// An exclusive lock on a copy's lock file, made when missing; none when
// another program holds it, with `why` saying so when the file is wrong.
Claim lockOf(const std::string& stem, std::string& why) {
  std::string name = stem + std::string(lockEnding);
  Claim claim;
  claim.lock = HostFd(openLockFile(name, claim.madeLock));
  struct stat st {};
  int error = !claim.lock ? errno : fstat(claim.lock.get(), &st) != 0 ? errno : 0;
  if (!error && !S_ISREG(st.st_mode)) error = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
  if (!error && flock(claim.lock.get(), LOCK_EX | LOCK_NB) != 0) error = errno;
  // Removed by another program meanwhile: that one has dealt with the copy.
  if (!error && !stillNamed(claim.lock.get(), name)) error = EWOULDBLOCK;
  if (!error) return claim;
  why = lockRefusal(error);
  return Claim{};
}

// The own lock, locked before any copy has its name; made anew if another
// program took the name away between its making and its locking.
bool makeOwnLock() {
  for (int attempt = 0; attempt < 3 && !ownLock; ++attempt) {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    long long nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    ownName = "session-" + std::to_string(getpid()) + "-" + std::to_string(nanos);
    std::string name = ownName + std::string(lockEnding);
    HostFd fd(openat(folderFd.get(), name.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd) return false;
    if (flock(fd.get(), LOCK_EX | LOCK_NB) == 0 && stillNamed(fd.get(), name)) ownLock = std::move(fd);
  }
  return static_cast<bool>(ownLock);
}

// Why a copy is left alone; empty when it may be read.
std::string refusal(const struct stat& st, size_t most) {
  if (S_ISLNK(st.st_mode)) return "a symbolic link, left alone";
  if (!S_ISREG(st.st_mode)) return "not a regular file, left alone";
  if (st.st_uid != geteuid()) return "owned by another user, left alone";
  if ((st.st_mode & 022) != 0) return "writable by others, left alone";
  if (static_cast<size_t>(st.st_size) > most) return "too long to be a copy, left alone";
  return {};
}

bool readAll(int fd, size_t most, std::vector<uint8_t>& bytes) {
  // The extra byte shows a file that grew after its size was checked: with most 10, an 11-byte
  // file fills all 11 and the last test fails.
  bytes.resize(most + 1);
  size_t got = 0;
  for (ssize_t n; got < bytes.size(); got += static_cast<size_t>(n))
    if ((n = read(fd, bytes.data() + got, bytes.size() - got)) <= 0) {
      if (n == 0) break;
      if (errno != EINTR) return false;
      // The loop's step still adds n, so an interrupted read has to count as 0 rather than -1.
      n = 0;
    }
  bytes.resize(got);
  return got <= most;
}

bool olderFirst(const Candidate& a, const Candidate& b) {
  if (a.modified.tv_sec != b.modified.tv_sec) return a.modified.tv_sec < b.modified.tv_sec;
  if (a.modified.tv_nsec != b.modified.tv_nsec) return a.modified.tv_nsec < b.modified.tv_nsec;
  return a.stem > b.stem;
}

bool exists(const std::string& entry) {
  struct stat st {};
  return fstatat(folderFd.get(), entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool unlinkEntry(const std::string& stem, std::string_view ending) {
  return unlinkat(folderFd.get(), (stem + std::string(ending)).c_str(), 0) == 0;
}

// A held lock file that this program made, or whose copy is gone, goes again.
void removeStrayLock(const std::string& stem, const Claim& claim) {
  if (claim.madeLock || !exists(stem + std::string(copyEnding))) removeLock(stem, claim.lock);
}

// The temporary of a copy that a kill interrupted, and a lock file whose
// copy is gone, once no program holds the lock; a lock file made for this
// goes again.
void cleanLeftovers(const std::string& stem) {
  std::string ignored;
  Claim claim = lockOf(stem, ignored);
  if (!claim.lock) return;
  unlinkEntry(stem, tempEnding);
  removeStrayLock(stem, claim);
}

std::string stemOf(const std::string& name, std::string_view ending) {
  if (!name.ends_with(ending) || name.size() == ending.size()) return {};
  return name.substr(0, name.size() - ending.size());
}

// Every copy of another program that may be read, the newest last; what
// killed programs left (a temporary, a lock without its copy) is cleaned
// on the way.
std::vector<Candidate> listOrphans(size_t most) {
  std::vector<Candidate> found;
  std::set<std::string> copies, temps, locks;  // the stems of each kind of entry
  DIR* dir = openEntries(folderFd.get());
  if (!dir) return found;
  while (struct dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    for (auto [ending, stems] : {std::pair{copyEnding, &copies}, {tempEnding, &temps}, {lockEnding, &locks}})
      if (std::string stem = stemOf(name, ending); !stem.empty()) stems->insert(stem);
  }
  closedir(dir);
  std::set<std::string> leftOver = temps;
  for (const std::string& stem : locks)
    if (!copies.contains(stem)) leftOver.insert(stem);
  for (const std::string& stem : leftOver)
    if (stem != ownName) cleanLeftovers(stem);
  for (const std::string& stem : copies) {
    std::string name = stem + std::string(copyEnding);
    struct stat st {};
    if (stem == ownName || claimed.contains(pathOf(name)) ||
        fstatat(folderFd.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
      continue;
    if (std::string why = refusal(st, most); !why.empty()) say(pathOf(name), why);
    else found.push_back({stem, st.st_mtim});
  }
  std::sort(found.begin(), found.end(), olderFirst);
  return found;
}

// Read again through the descriptor, since the file may have changed since
// it was listed; false (said when it matters) when it cannot be used.
bool readCopy(const std::string& stem, size_t most, OrphanCopy& copy) {
  std::string name = stem + std::string(copyEnding);
  copy.name = pathOf(name);
  // O_NONBLOCK keeps the open from hanging if a FIFO has taken the name since the listing; refusal
  // then turns it away as not a regular file.
  HostFd fd(openat(folderFd.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd && errno == ENOENT) return false;  // taken by another program meanwhile
  if (!fd && errno == ELOOP) return say(copy.name, "a symbolic link, left alone"), false;
  struct stat st {};
  if (!fd || fstat(fd.get(), &st) != 0) return say(copy.name, "cannot be read, left alone"), false;
  if (std::string why = refusal(st, most); !why.empty()) return say(copy.name, why), false;
  if (!readAll(fd.get(), most, copy.bytes)) return say(copy.name, "cannot be read, left alone"), false;
  return true;
}

std::string stemOfPath(const std::string& path) { return stemOf(path.substr(folder.size() + 1), copyEnding); }

// The folder and what this program holds in it are given up, as when the
// folder was removed while the program ran.
void forgetFolder() {
  claimed.clear();
  replaced.clear();
  ownLock = HostFd();
  ownName.clear();
  folderFd = HostFd();
}

// Someone may remove the folder, or the own lock, while the program runs
// (rm -rf of the state folder): it starts afresh with the same checks.
void checkStillThere() {
  struct stat held {}, named {};
  if (!folderFd) return;
  if (fstat(folderFd.get(), &held) != 0 || stat(folder.c_str(), &named) != 0 || !sameFile(held, named))
    return forgetFolder();
  if (ownLock && !stillNamed(ownLock.get(), ownName + std::string(lockEnding))) {
    unlinkEntry(ownName, copyEnding);  // no program would hold it any more
    ownLock = HostFd();
    ownName.clear();
  }
}

// False with errno set when the copy is not complete on disk under its name.
bool writeCopy(std::span<const uint8_t> bytes) {
  if (!ownLock && !makeOwnLock()) return false;
  std::string temp = ownName + std::string(tempEnding), copy = ownName + std::string(copyEnding);
  HostFd fd(openat(folderFd.get(), temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
  bool written = fd && writeAll(fd.get(), bytes.data(), bytes.size()) && fsync(fd.get()) == 0 &&
                 renameat(folderFd.get(), temp.c_str(), folderFd.get(), copy.c_str()) == 0;
  if (!written) {
    int error = errno;
    unlinkat(folderFd.get(), temp.c_str(), 0);
    errno = error;
    return false;
  }
  return fsync(folderFd.get()) == 0;
}
}  // namespace

void setRecoveryFolder(std::string hostFolder) {
  releaseRecovery();
  folder = std::move(hostFolder);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
}

std::string defaultRecoveryFolder(const std::string& stateHome, const std::string& home) {
  // A relative XDG_STATE_HOME is to be ignored, as the desktop conventions say.
  if (stateHome.starts_with("/")) return stateHome + "/spritewerk/recovery";
  if (home.starts_with("/")) return home + "/.local/state/spritewerk/recovery";
  return {};
}

bool recoveryKept() { return !folder.empty(); }

bool claimNextOrphan(size_t most, OrphanCopy& copy) {
  if (!openFolder()) return false;
  if (!listed) waiting = listOrphans(most);
  listed = true;
  while (!waiting.empty()) {
    std::string stem = waiting.back().stem, why;
    waiting.pop_back();
    Claim claim = lockOf(stem, why);
    copy = OrphanCopy{};
    if (!claim.lock) {
      if (!why.empty()) say(pathOf(stem + std::string(copyEnding)), why);
    } else if (readCopy(stem, most, copy)) {
      claimed.emplace(copy.name, std::move(claim));
      return true;
    } else {
      removeStrayLock(stem, claim);
    }
  }
  return false;
}

void removeOrphanCopy(const std::string& name) {
  auto it = claimed.find(name);
  if (it == claimed.end()) return;
  std::string stem = stemOfPath(name);
  if (unlinkEntry(stem, copyEnding) || errno == ENOENT) {
    removeLock(stem, it->second.lock);
    fsync(folderFd.get());
  } else {
    say(name, "cannot be removed" + reason(errno) + ", asked about again at the next start");
  }
  claimed.erase(it);
}

void releaseOrphanCopy(const std::string& name) {
  auto it = claimed.find(name);
  if (it == claimed.end()) return;
  if (it->second.madeLock) removeLock(stemOfPath(name), it->second.lock);
  claimed.erase(it);
}

void replaceOrphanCopy(const std::string& name) {
  if (claimed.contains(name)) replaced = name;
}

bool writeOwnCopy(std::span<const uint8_t> bytes) {
  checkStillThere();
  if (!openFolder()) return false;
  if (!writeCopy(bytes)) return sayFailure("cannot be written" + reason(errno)), false;
  failureSaid = false;
  if (!replaced.empty()) removeOrphanCopy(std::exchange(replaced, ""));
  return true;
}

void removeOwnCopy() {
  if (!replaced.empty()) removeOrphanCopy(std::exchange(replaced, ""));
  if (!ownLock) return;
  unlinkEntry(ownName, copyEnding);
  fsync(folderFd.get());
}

void endRecovery() {
  removeOwnCopy();
  if (ownLock) unlinkEntry(ownName, lockEnding);
  releaseRecovery();
}

void releaseRecovery() {
  forgetFolder();
  listed = false;
  waiting.clear();
  failureSaid = false;
}
