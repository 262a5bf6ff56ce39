// The other way round, for files named on the command line: a host file's
// DOS name through the drive that holds it.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/dos/below_root.h"
#include "platform/dos/dos_errors.h"
#include "platform/dos/dosfs.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/folder_cache.h"
#include "platform/ending.h"

namespace {
// The short name of the host name in a folder of the drive, open as fd at
// physical below its root; "" when it is not listed (hidden).
std::string shortNameIn(int folder, const std::string& physical, const std::string& host) {
  const std::vector<Entry>* entries;
  if (readFolder(folder, physical, entries)) return "";
  for (const Entry& e : *entries)
    if (e.host == host) return e.shortName;
  return "";
}

// The DOS name of host file `name` in the canonical `folder` through the
// drive; "" when the drive does not hold it.
std::string nameThrough(char letter, const Drive& drive, const std::string& folder, const std::string& name) {
  const std::string& root = drive.root.path;
  if (!insideRoot(root, folder)) return "";
  std::string physical, dos = std::string(1, letter) + ":";
  std::string below = folder.substr(root == "/" ? 0 : root.size());
  if (below == "/") below.clear();
  below += "/" + name;
  for (size_t at = 1; at <= below.size();) {
    size_t cut = std::min(below.find('/', at), below.size());
    std::string host = below.substr(at, cut - at);
    HostFd fd(openBelow(drive.root.fd.get(), physical));
    std::string shortName = fd ? shortNameIn(fd.get(), physical, host) : "";
    if (shortName.empty()) return "";
    dos += "\\" + shortName;
    physical = joinRelative(physical, host);
    at = cut + 1;
  }
  return dos;
}
}  // namespace

int dosNameOfHost(const std::string& hostPath, std::string& dosName) {
  size_t slash = hostPath.rfind('/');
  std::string name = slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
  std::string folder = canonicalFolder(slash == std::string::npos ? "." : slash == 0 ? "/" : hostPath.substr(0, slash));
  struct stat st;
  if (stat(hostPath.c_str(), &st) != 0) return dosErrorOf(errno, errorFileNotFound);
  if (!S_ISREG(st.st_mode)) return errorPathAccess;
  if (folder.empty() || name.empty() || name == "." || name == "..") return errorFileNotFound;
  std::string order = "CABDEFGHIJKLMNOPQRSTUVWXYZ";
  for (char letter : order) {
    const Drive* drive = driveOf(letter);
    if (!drive) continue;
    dosName = nameThrough(letter, *drive, folder, name);
    if (!dosName.empty()) return 0;
  }
  return errorDeviceUnavailable;
}
