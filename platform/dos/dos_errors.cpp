/*
 * Maps by a plain switch, so several host causes share one DOS number; an errno not listed, such
 * as ELOOP, ends as errorPathAccess.
 */
#include "platform/dos/dos_errors.h"

#include <cerrno>

#include "platform/ending.h"

int dosErrorOf(int hostErrno, int missing) {
  switch (hostErrno) {
    case ENOENT: return missing;
    case EEXIST: return errorFileExists;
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
