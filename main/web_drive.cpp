// The page's remove buttons: a file of C:'s root is removed through the
// drive layer's lookup, as the editor finds its files, so a name the editor
// hides (a leading dot) or one that leads out of C:'s root is refused.
#include <emscripten.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/dos/dos_errors.h"
#include "platform/dos/dos_lookup.h"
#include "platform/dos/dosfs.h"
#include "platform/ending.h"

namespace {
int removeDosFile(const std::string& dosName) {
  DosTarget target;
  if (int error = locateName(dosName, target)) return error;
  if (!target.exists) return errorFileNotFound;
  if (target.namesFolder || target.kind != EntryKind::file) return errorPathAccess;
  if (unlinkat(target.folder.get(), target.name.c_str(), 0) != 0) return dosErrorOf(errno, errorFileNotFound);
  return 0;
}
}  // namespace

// 0 when the file is gone, else the DOS error number. Nothing is reported
// to the program, which may be waiting in the middle of its own work.
extern "C" EMSCRIPTEN_KEEPALIVE int spritewerkRemoveFile(const char* hostName) {
  const std::string name = hostName;
  if (name.empty() || name.starts_with('.') || name.find('/') != std::string::npos) return errorFileNotFound;
  std::string dosName;
  if (int error = dosNameOfHost("/C/" + name, dosName)) return error;
  return removeDosFile(dosName);
}
