// A file is found for removal as the editor finds its files, so a name the
// listing hides or one that leads out of its drive is never removed.
#include <unistd.h>

#include <cerrno>

#include "platform/dos/dos_errors.h"
#include "platform/dos/dos_lookup.h"
#include "platform/dos/dosfs.h"
#include "platform/ending.h"

int dosRemoveFile(std::string_view dosName) {
  DosTarget target;
  if (int error = locateName(dosName, target)) return error;
  if (!target.exists) return errorFileNotFound;
  if (target.namesFolder || target.kind != EntryKind::file) return errorPathAccess;
  if (unlinkat(target.folder.get(), target.name.c_str(), 0) != 0) return dosErrorOf(errno, errorFileNotFound);
  return 0;
}
