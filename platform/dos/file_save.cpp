// Saving files on the drives: a hidden temporary file beside the target,
// renamed over the target only when every byte is on the disk, so a failed
// save leaves the old file. All of it happens relative to the folder's
// descriptor.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos_errors.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/dos_lookup.h"
#include "platform/dos/dosfs.h"
#include "platform/dos/no_replace.h"
#include "platform/dos/private_files.h"
#include "platform/ending.h"
#include "platform/text.h"

namespace {
DosFault faultStep = DosFault::none;
int faultErrno = 0;

// A temporary file this old is left from a save that was killed.
constexpr time_t staleSeconds = 5 * 60;
constexpr size_t randomLetters = 6;

// A host call of this step fails (errno set) when a test armed it.
bool injected(DosFault step) {
  if (faultStep != step) return false;
  faultStep = DosFault::none;
  errno = faultErrno;
  return true;
}

// The new file's mode when nothing is replaced: 0666 less the umask.
mode_t newFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// ".NAME." of the target's temporary files; long host names are cut so that
// the hidden name stays within NAME_MAX.
std::string tempPrefix(const std::string& target) {
  return joined({".", std::string_view(target).substr(0, 200), "."});
}

bool isTempName(const std::string& name, const std::string& prefix) {
  if (name.size() != prefix.size() + randomLetters || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (size_t i = prefix.size(); i < name.size(); ++i)
    if (!isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

// The temporary files of this target that a killed save left: regular
// files of ours, old enough that no save still writes them.
void removeStaleTemporaries(int folder, const std::string& target) {
  DIR* dir = openEntries(folder);
  if (!dir) return;
  std::string prefix = tempPrefix(target);
  time_t before = time(nullptr) - staleSeconds;
  while (const dirent* e = readdir(dir)) {
    struct stat st;
    if (!isTempName(e->d_name, prefix) || fstatat(folder, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(st.st_mode) && st.st_uid == geteuid() && st.st_mtime < before) unlinkat(folder, e->d_name, 0);
  }
  closedir(dir);
}

// Creates "<prefix>XXXXXX" anew in the folder, as mkostemp would beside a path.
int createTemporary(int folder, const std::string& prefix, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (!randomName(prefix, randomLetters, name)) return -1;
    int fd = openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}


bool saveFailed(DosFile* file, int hostErrno) {
  abandonSave(file);
  reportError(dosErrorOf(hostErrno, 76));
  return false;
}

// Where a save of the target may go: the mode to give it and whether we may
// replace it (a read-only file is refused as DOS refused it).
int prepareSave(DosTarget& target, DosFile& file) {
  if (target.namesFolder || target.kind == EntryKind::directory) return errorPathAccess;
  file.target = target.realName;
  file.folder = std::move(target.realFolder);
  file.mode = newFileMode();
  if (!target.exists) return 0;
  if (!file.mayReplace) return errorFileExists;
  if (target.kind != EntryKind::file) return errorPathAccess;
  int folder = file.folder.get();
  struct stat st;
  if (fstatat(folder, file.target.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return dosErrorOf(errno, errorFileNotFound);
  if (!S_ISREG(st.st_mode)) return errorPathAccess;
  if (faccessat(folder, file.target.c_str(), W_OK, 0) != 0) return dosErrorOf(errno, errorFileNotFound);
  file.mode = st.st_mode & 0777;
  file.replaces = true;
  file.owner = st.st_uid;
  file.group = st.st_gid;
  return 0;
}

void syncFolder(int folder) {
  int fd = openReadable(folder);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}
}  // namespace

void abandonSave(DosFile* file) {
  if (file->fd >= 0) close(file->fd);
  file->fd = -1;
  if (!file->tempName.empty()) unlinkat(file->folder.get(), file->tempName.c_str(), 0);
  file->tempName.clear();
}

void dosInjectFault(DosFault step, int hostErrno) {
  faultStep = step;
  faultErrno = hostErrno;
}

namespace {
DosFile* createSave(std::string_view dosName, bool mayReplace) {
  DosTarget target;
  if (int e = locateName(dosName, target)) return refused(e);
  runResolvedHook();
  auto* file = new DosFile;
  file->saving = true;
  file->mayReplace = mayReplace;
  if (int e = prepareSave(target, *file)) {
    delete file;
    return refused(e);
  }
  removeStaleTemporaries(file->folder.get(), file->target);
  file->fd = createTemporary(file->folder.get(), tempPrefix(file->target), file->tempName);
  if (file->fd < 0) {
    int error = errno;
    file->tempName.clear();
    delete file;
    return refused(dosErrorOf(error, errorPathNotFound));
  }
  return file;
}
}  // namespace

DosFile* dosCreate(std::string_view dosName) { return createSave(dosName, true); }

DosFile* dosCreateNew(std::string_view dosName) { return createSave(dosName, false); }

bool dosWrite(DosFile* file, const uint8_t* bytes, size_t n) {
  if (!file || !file->saving || file->fd < 0) return false;
  while (n > 0) {
    ssize_t put = injected(DosFault::write) ? -1 : write(file->fd, bytes, n);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return saveFailed(file, errno);
    bytes += put;
    n -= static_cast<size_t>(put);
  }
  return true;
}

bool dosCommit(DosFile* file) {
  if (!file || !file->saving || file->fd < 0) return false;
  if (file->replaces && fchown(file->fd, file->owner, file->group) != 0) {
    // Only root may keep another user's ownership; the mode is kept all the same.
  }
  if (fchmod(file->fd, file->mode) != 0) return saveFailed(file, errno);
  if (injected(DosFault::sync) || fsync(file->fd) != 0) return saveFailed(file, errno);
  int fd = file->fd;
  file->fd = -1;
  if (close(fd) != 0) return saveFailed(file, errno);
  int folder = file->folder.get();
  const char *from = file->tempName.c_str(), *to = file->target.c_str();
  bool renamed = !injected(DosFault::rename) &&
                 (file->mayReplace ? renameat(folder, from, folder, to) : renameNoReplace(folder, from, folder, to)) == 0;
  if (!renamed) return saveFailed(file, errno);
  file->tempName.clear();
  syncFolder(folder);
  return true;
}

