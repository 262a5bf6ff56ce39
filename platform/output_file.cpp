#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "platform/text.h"

namespace {
// The target's temporary file, and what was done with it.
struct Pending {
  std::string target, temporary;
  enum { written, exchanged, created, replaced } step = written;
};

std::string failure(const std::string& path, const char* what) {
  return path + ": " + what + ": " + std::strerror(errno);
}

// An existing target keeps its permission bits, but not setuid or setgid:
// a replaced program must not become one that runs as its owner.
mode_t modeFor(const std::string& target) {
  struct stat old {};
  if (stat(target.c_str(), &old) == 0) return old.st_mode & 0777;
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// A file we may not write is not replaced, as the editor does not replace
// it; nor is anything but a regular file (or a name for none yet).
void checkReplaceable(const std::string& target) {
  // what() ends at a NUL, so the name goes into the message escaped.
  if (target.find('\0') != std::string::npos)
    throw OutputError(escapedControls(target) + ": a name with a NUL byte");
  struct stat old {};
  bool exists = stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) {
    errno = EISDIR;
    throw OutputError(failure(target, "cannot replace"));
  }
  if (exists && !S_ISREG(old.st_mode)) throw OutputError(target + ": not a regular file, not replaced");
  if (access(target.c_str(), W_OK) == 0 || errno == ENOENT) return;
  if (errno == EACCES || errno == EPERM || errno == EROFS) throw OutputError(target + ": read-only, not replaced");
  throw OutputError(failure(target, "cannot replace"));
}

bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// ".NAME.XXXXXX" beside the target, NAME cut so that the whole fits in
// NAME_MAX however long the target's name is.
std::string temporaryName(const std::string& path) {
  constexpr std::string_view random = ".XXXXXX";
  std::filesystem::path target(path);
  std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
  std::string file = target.filename().string();
  return (folder / joined({".", std::string_view(file).substr(0, NAME_MAX - 1 - random.size()), random})).string();
}

// The temporary file's name, or a OutputError naming the target.
std::string writeTemporary(const OutputFile& output) {
  std::string name = temporaryName(output.path);
  int fd = mkstemp(name.data());
  if (fd < 0) throw OutputError(failure(output.path, "cannot create"));
  bool written = writeAll(fd, output.bytes) && fchmod(fd, modeFor(output.path)) == 0 && fsync(fd) == 0;
  int savedErrno = errno;
  if (close(fd) != 0 && written) {
    written = false;
    savedErrno = errno;
  }
  if (!written) {
    unlink(name.c_str());
    errno = savedErrno;
    throw OutputError(failure(output.path, "cannot write"));
  }
  return name;
}

// An existing target is exchanged with its temporary file, which then
// holds the old file until every output is in place; where the file system
// cannot exchange, the old file is replaced at once. A folder is not
// replaced, as rename would not replace it.
void putInPlace(Pending& p) {
  const char* from = p.temporary.c_str();
  const char* to = p.target.c_str();
  struct stat old {};
  bool exists = lstat(to, &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) {
    errno = EISDIR;
    throw OutputError(failure(p.target, "cannot replace"));
  }
  if (exists && renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE) == 0) {
    p.step = Pending::exchanged;
    return;
  }
  if (rename(from, to) != 0) throw OutputError(failure(p.target, "cannot replace"));
  p.step = exists ? Pending::replaced : Pending::created;
}

// After a failure: every target as it was, except one whose old file could
// not be kept; no temporary file left.
void undo(const std::vector<Pending>& pending) {
  for (const Pending& p : pending) {
    if (p.step == Pending::exchanged)
      renameat2(AT_FDCWD, p.temporary.c_str(), AT_FDCWD, p.target.c_str(), RENAME_EXCHANGE);
    if (p.step == Pending::created) unlink(p.target.c_str());
    if (p.step == Pending::written || p.step == Pending::exchanged) unlink(p.temporary.c_str());
  }
}
}  // namespace

void writeOutputs(const std::vector<OutputFile>& outputs) {
  for (const OutputFile& output : outputs) checkReplaceable(output.path);
  std::vector<Pending> pending;
  try {
    for (const OutputFile& output : outputs) pending.push_back({output.path, writeTemporary(output)});
    for (Pending& p : pending) putInPlace(p);
  } catch (const OutputError&) {
    undo(pending);
    throw;
  }
  for (const Pending& p : pending)
    if (p.step == Pending::exchanged) unlink(p.temporary.c_str());  // the old file
}
