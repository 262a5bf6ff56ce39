// The current directory's files or subdirectories, as the file dialog lists them.
#include <malloc.h>

#include <algorithm>
#include <vector>

#include "platform/dos/below_root.h"
#include "platform/dos/dosfs.h"
#include "platform/dos/dosname.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/folder_cache.h"
#include "platform/ending.h"

std::vector<DosEntry> dosListCurrentDir(std::string_view mask, bool directories) {
  std::vector<DosEntry> list;
  std::string fields;
  const Drive* drive = driveOf(dosCurrentDrive());
  int error = !maskFields(mask, fields) ? errorBadName : !drive ? errorDeviceUnavailable : 0;
  HostFd fd;
  if (!error) error = openFolder(*drive, drive->current, fd);
  runResolvedHook();
  const std::string& at = drive ? physicalOf(drive->current) : "";
  const std::vector<Entry>* entries = nullptr;
  if (!error) error = readFolder(fd.get(), at, entries);
  if (error) {
    reportError(error);
    return list;
  }
  EntryKind wanted = directories ? EntryKind::directory : EntryKind::file;
  for (const Entry& e : *entries) {
    std::string physical;
    EntryKind kind = EntryKind::other;
    if (reachOf(drive->root, fd.get(), at, e.host, e.type, physical, kind) == Reach::inside && kind == wanted &&
        fieldsMatch(fields, e.shortName))
      list.push_back({e.shortName, directories});
  }
  std::sort(list.begin(), list.end(), [](const DosEntry& a, const DosEntry& b) { return a.name < b.name; });
  if (directories && !drive->current.hostNames.empty()) list.insert(list.begin(), {"..", true});
  // Reading and listing thousands of names takes some MiB for a moment,
  // which the C library would otherwise keep.
  if (entries->size() > 1000) malloc_trim(0);
  return list;
}
