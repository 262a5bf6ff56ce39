// Reading files on the drives: the host file where the name really leads,
// opened only when it is a regular file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos_errors.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/dos_lookup.h"
#include "platform/dos/dosfs.h"
#include "platform/ending.h"

// Turns a DOS name into an open DosFile, reads it in sequence and releases it. A refused open is
// reported and gives null, which the other functions accept. A file being saved yields no bytes or
// size here, but dosClose ends both kinds.
std::nullptr_t refused(int number) {
  reportError(number);
  return nullptr;
}

DosFile* dosOpenRead(std::string_view dosName) {
  DosTarget target;
  if (int e = locateName(dosName, target)) return refused(e);
  runResolvedHook();
  if (!target.exists) return refused(errorFileNotFound);
  if (target.namesFolder || target.kind != EntryKind::file) return refused(errorPathAccess);
  // O_NONBLOCK keeps a FIFO from stalling the open; O_NOFOLLOW fails if the name became a symlink
  // after the lookup.
  int fd = openat(target.realFolder.get(), target.realName.c_str(),
                  O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return refused(dosErrorOf(errno, errorFileNotFound));
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return refused(errorPathAccess);
  }
  auto* file = new DosFile;
  file->fd = fd;
  return file;
}

// With 60 bytes left and n = 100, reads of 60 and then 0 return 60; an error also returns the
// bytes so far.
size_t dosRead(DosFile* file, uint8_t* buffer, size_t n) {
  if (!file || file->saving || file->fd < 0) return 0;
  size_t done = 0;
  while (done < n) {
    ssize_t got = read(file->fd, buffer + done, n - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) reportError(dosErrorOf(errno, errorFileNotFound));
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

long long dosFileSize(DosFile* file) {
  struct stat st;
  if (!file || file->saving || file->fd < 0 || fstat(file->fd, &st) != 0) return -1;
  return st.st_size;
}

void dosClose(DosFile* file) {
  if (!file) return;
  // After a successful dosCommit, fd is -1 and tempName empty, so abandonSave removes nothing.
  if (file->saving)
    abandonSave(file);  // nothing left behind when the save was not committed
  else if (file->fd >= 0)
    close(file->fd);
  delete file;
}
