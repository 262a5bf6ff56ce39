#include "platform/dos/no_replace.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

int renameNoReplace(int fromFolder, const char* from, int toFolder, const char* to) {
#ifdef RENAME_NOREPLACE
  if (renameat2(fromFolder, from, toFolder, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
  // A file system without it: a second hard link never replaces either.
  if (linkat(fromFolder, from, toFolder, to, 0) == 0) return unlinkat(fromFolder, from, 0);
  if (errno != EPERM && errno != EMLINK && errno != ENOSYS && errno != EOPNOTSUPP) return -1;
  // Neither (a folder, or the browser's file system, which no one else
  // writes): look, then rename.
  struct stat st;
  if (fstatat(toFolder, to, &st, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return -1;
  }
  return renameat(fromFolder, from, toFolder, to);
}
