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
#include <map>
#include <utility>

#include "platform/console.h"
#include "platform/dos/below_root.h"
#include "platform/dos/host_fd.h"
#include "platform/recovery_store.h"
#include "platform/text.h"

namespace {
constexpr std::string_view copyEnding = ".swrec", lockEnding = ".lock", tempEnding = ".tmp";

std::string folder;
// Opened by openFolder at first use and kept until releaseRecovery; the openat, renameat and
// unlinkat calls below depend on it.
HostFd folderFd;
std::string ownName;  // without ending; empty until the first write
HostFd ownLock;
// The key is the copy's whole path as pathOf builds it, the same string callers get in
// OrphanCopy::name. Erasing an entry closes the descriptor and so gives up the lock.
std::map<std::string, HostFd> claimed;  // stem -> its lock

void say(const std::string& path, const std::string& what) {
  consoleErrorLine("spritewerk: recovery copy " + cp437FromUtf8(escapedControls(path)) + ": " + what);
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
  if (folder.empty() || !makeFolders(folder)) return false;
  HostFd fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat st {};
  if (!fd || fstat(fd.get(), &st) != 0 || st.st_uid != geteuid()) {
    consoleErrorLine("spritewerk: recovery folder " + cp437FromUtf8(escapedControls(folder)) +
                     ": not a folder of this user, no recovery copies kept");
    // An empty folder makes recoveryKept false and later calls return early, so the message is not
    // repeated at each write.
    folder.clear();
    return false;
  }
  if ((st.st_mode & 077) != 0) fchmod(fd.get(), 0700);
  folderFd = std::move(fd);
  return true;
}

std::string pathOf(const std::string& entry) { return folder + "/" + entry; }

// An exclusive lock on the lock file, made when missing; none when another
// program holds it.
HostFd lockOf(const std::string& stem) {
  std::string name = stem + std::string(lockEnding);
  HostFd fd(openat(folderFd.get(), name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
  // The lock lasts as long as the returned descriptor stays open, so the caller has to keep the
  // HostFd. LOCK_NB makes a lock held elsewhere fail at once instead of waiting.
  if (!fd || flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return HostFd();
  return fd;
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

struct Candidate {
  std::string stem;
  struct timespec modified;
};

bool newerFirst(const Candidate& a, const Candidate& b) {
  if (a.modified.tv_sec != b.modified.tv_sec) return a.modified.tv_sec > b.modified.tv_sec;
  if (a.modified.tv_nsec != b.modified.tv_nsec) return a.modified.tv_nsec > b.modified.tv_nsec;
  return a.stem < b.stem;
}

// The copies of other programs that may be read, newest first.
std::vector<Candidate> listCopies(size_t most) {
  std::vector<Candidate> found;
  DIR* dir = openEntries(folderFd.get());
  if (!dir) return found;
  while (struct dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (!name.ends_with(copyEnding) || name.size() == copyEnding.size()) continue;
    std::string stem = name.substr(0, name.size() - copyEnding.size());
    struct stat st {};
    // Before the first write ownName is empty and matches no stem, because a bare ".swrec" was
    // skipped above. Copies already claimed here are left out, so a second call does not hand them
    // out twice.
    if (stem == ownName || claimed.contains(pathOf(name)) ||
        fstatat(folderFd.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
      continue;
    if (std::string why = refusal(st, most); !why.empty()) say(pathOf(name), why);
    else found.push_back({stem, st.st_mtim});
  }
  closedir(dir);
  std::sort(found.begin(), found.end(), newerFirst);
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

std::string newOwnName() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  long long nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
  return "session-" + std::to_string(getpid()) + "-" + std::to_string(nanos);
}

void unlinkEntry(const std::string& stem, std::string_view ending) {
  unlinkat(folderFd.get(), (stem + std::string(ending)).c_str(), 0);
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

// The lock is taken before the copy is read, so the program that wrote it is no longer holding it
// and no other can claim it meanwhile. A copy whose lock is held is passed over silently; one that
// cannot be read loses its lock at the end of its turn.
std::vector<OrphanCopy> claimOrphanCopies(size_t most) {
  std::vector<OrphanCopy> copies;
  if (!openFolder()) return copies;
  for (const Candidate& c : listCopies(most)) {
    HostFd lock = lockOf(c.stem);
    OrphanCopy copy;
    if (!lock || !readCopy(c.stem, most, copy)) continue;
    claimed.emplace(copy.name, std::move(lock));
    copies.push_back(std::move(copy));
  }
  return copies;
}

void removeOrphanCopy(const std::string& name) {
  auto it = claimed.find(name);
  if (it == claimed.end()) return;
  // Cuts the folder, the slash and the ending off again: "/r/a.swrec" with folder "/r" gives 1
  // character from position 3, "a".
  std::string stem = name.substr(folder.size() + 1, name.size() - folder.size() - 1 - copyEnding.size());
  unlinkEntry(stem, copyEnding);
  unlinkEntry(stem, lockEnding);
  fsync(folderFd.get());
  // Erased last, so the lock is held until both names are gone.
  claimed.erase(it);
}

void releaseOrphanCopy(const std::string& name) { claimed.erase(name); }

bool writeOwnCopy(std::span<const uint8_t> bytes) {
  if (!openFolder()) return false;
  // The lock comes before the first copy, so other programs that list the folder find the copy
  // already locked. Later writes keep the same name and replace the copy.
  if (!ownLock) {
    ownName = newOwnName();
    ownLock = lockOf(ownName);
    if (!ownLock) return false;
  }
  std::string temp = ownName + std::string(tempEnding), copy = ownName + std::string(copyEnding);
  HostFd fd(openat(folderFd.get(), temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
  // The bytes reach the disk under the temporary name before the rename, so a crash or a full disk
  // leaves the previous copy whole. listCopies passes over the .tmp ending, so a half-written file
  // is not offered as a copy.
  bool written = fd && writeAll(fd.get(), bytes.data(), bytes.size()) && fsync(fd.get()) == 0;
  if (!written || renameat(folderFd.get(), temp.c_str(), folderFd.get(), copy.c_str()) != 0) {
    unlinkat(folderFd.get(), temp.c_str(), 0);
    return false;
  }
  fsync(folderFd.get());
  return true;
}

// Keeps the lock and the name, so a later writeOwnCopy goes on under the same stem.
void removeOwnCopy() {
  if (!ownLock) return;
  unlinkEntry(ownName, copyEnding);
  fsync(folderFd.get());
}

// For an end that leaves nothing to recover: our copy and lock file go. releaseRecovery alone
// leaves both on disk, where a later claimOrphanCopies can find the copy.
void endRecovery() {
  if (ownLock) {
    removeOwnCopy();
    unlinkEntry(ownName, lockEnding);
  }
  releaseRecovery();
}

void releaseRecovery() {
  claimed.clear();
  // Move assignment swaps, so the temporary takes the old descriptor and closes it at the end of
  // the statement, which frees the lock. The folder's path stays, and the next openFolder can open
  // it again.
  ownLock = HostFd();
  ownName.clear();
  folderFd = HostFd();
}
