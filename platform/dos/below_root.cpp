/*
 * Resolves places below a drive's root through open folder descriptors instead of whole host
 * paths. openBelow reaches a folder in one kernel call where it can and otherwise by walkBelow,
 * part by part. reachOf classifies a folder entry: it resolves a link to its real path, compares
 * that with the root, and then examines the target again through openBelow. Failures come back as
 * -1, null or Reach::broken, and errno is kept across the clean-up closes so that callers can
 * still read the cause.
 */
#include "platform/dos/below_root.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/dos/dosfs.h"

#if defined(__linux__) && __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#endif

namespace {
void (*resolvedHook)() = nullptr;
bool stepByStep = false;  // never openat2: the tests run the walk too

// Where the host has O_PATH a folder on the way needs only search permission.
#ifdef __linux__
constexpr int pathOnly = O_PATH;
#else
constexpr int pathOnly = O_RDONLY;
#endif
// O_NOFOLLOW together with O_DIRECTORY makes the open fail when the last part is a link, which the
// walk relies on at each step.
constexpr int folderFlags = pathOnly | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The folder at a path below the root that holds no link, never following
// one: a folder swapped for a link on the way fails (ELOOP, ENOTDIR).
int walkBelow(int root, const std::string& relative) {
  // The walk starts on a descriptor of its own, so closing each one it leaves never closes the
  // caller's root. For "A/B" it opens "A" (cut 1), then "B" (cut 3), and ends with at = 4; for ""
  // it returns the root's second descriptor.
  int fd = sameFolder(root);
  for (size_t at = 0; fd >= 0 && at < relative.size();) {
    size_t cut = std::min(relative.find('/', at), relative.size());
    int next = openat(fd, relative.substr(at, cut - at).c_str(), folderFlags);
    // close may change errno, so the error of openat is put back for the caller.
    int error = errno;
    close(fd);
    errno = error;
    fd = next;
    at = cut + 1;
  }
  return fd;
}

// "A/B" is looked up as "B" in folder "A". Without a slash, cut + 1 wraps to 0 and the whole name
// is looked up in the root. An empty path is the root itself, which has no name to look up.
bool statBelow(const DriveRoot& root, const std::string& physical, struct stat& st) {
  size_t cut = physical.rfind('/');
  std::string parent = cut == std::string::npos ? "" : physical.substr(0, cut);
  HostFd fd(openBelow(root.fd.get(), parent));
  if (physical.empty()) return fd && fstat(fd.get(), &st) == 0;
  return fd && fstatat(fd.get(), physical.substr(cut + 1).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}
}  // namespace

// The same in one call where the kernel has openat2.
int openBelow(int root, const std::string& relative) {
#if defined(SYS_openat2) && defined(RESOLVE_BENEATH)
  if (!relative.empty() && !stepByStep) {
    open_how how{};
    how.flags = folderFlags;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    int fd = static_cast<int>(syscall(SYS_openat2, root, relative.c_str(), &how, sizeof how));
    // These errors can mean that the call is missing, blocked or unable to decide, so the walk
    // tries again. Others, such as ENOENT or ELOOP, are the answer and go back to the caller.
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM && errno != EINVAL && errno != E2BIG && errno != EAGAIN))
      return fd;
  }
#endif
  return walkBelow(root, relative);
}

int openRoot(const std::string& path) { return open(path.c_str(), pathOnly | O_DIRECTORY | O_CLOEXEC); }

int sameFolder(int folder) { return openat(folder, ".", folderFlags); }

// Opening "." again gives a separate read position, which dup would share, and a readable
// descriptor even when the given one is O_PATH.
int openReadable(int folder) { return openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

DIR* openEntries(int folder) {
  int fd = openReadable(folder);
  DIR* dir = fd < 0 ? nullptr : fdopendir(fd);
  // On success the DIR owns the descriptor and closedir closes it; only a failed fdopendir leaves
  // it to be closed here.
  if (!dir && fd >= 0) {
    int error = errno;
    close(fd);
    errno = error;
  }
  return dir;
}

std::string joinRelative(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

std::string hostPathOf(const DriveRoot& root, const std::string& physical) {
  if (physical.empty()) return root.path;
  return root.path + (root.path.back() == '/' ? "" : "/") + physical;
}

bool insideRoot(const std::string& root, const std::string& path) {
  if (root == "/") return true;
  // The character after the root must be a slash: with root "/home/c", "/home/c/A" is inside but
  // "/home/cd" is not.
  return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

// The target is looked at through the walk, never through the link.
Reach reachOf(const DriveRoot& root, int folder, const std::string& at, const std::string& host, unsigned char type,
              std::string& physical, EntryKind& kind) {
  struct stat st;
  physical = joinRelative(at, host);
  // readdir's type settles plain files and folders without a host call; links and unknown types go
  // on to fstatat.
  if (type == DT_DIR || type == DT_REG) {
    kind = type == DT_DIR ? EntryKind::directory : EntryKind::file;
    return Reach::inside;
  }
  if (fstatat(folder, host.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Reach::broken;
  if (S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    if (!realpath(hostPathOf(root, physical).c_str(), resolved)) return Reach::broken;
    if (!insideRoot(root.path, resolved)) return Reach::escapes;
    std::string real = resolved;
    // With root "/home/c", "/home/c/A/B" becomes "A/B", the slash being skipped too. Root "/"
    // already ends in its slash, so only one character is cut. A link to the root itself gives "".
    physical = real.size() > root.path.size() ? real.substr(root.path.size() + (root.path == "/" ? 0 : 1)) : "";
    if (!statBelow(root, physical, st)) return Reach::broken;
  }
  kind = S_ISDIR(st.st_mode) ? EntryKind::directory : S_ISREG(st.st_mode) ? EntryKind::file : EntryKind::other;
  return Reach::inside;
}

void dosResolveStepByStep(bool on) { stepByStep = on; }

void dosOnResolved(void (*hook)()) { resolvedHook = hook; }

void runResolvedHook() {
  if (auto hook = resolvedHook) {
    // Cleared before the call, so the hook runs once even if it leads back here, and it may set a
    // new one.
    resolvedHook = nullptr;
    hook();
  }
}
