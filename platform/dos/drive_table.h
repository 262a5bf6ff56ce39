#pragma once
// The drive table: each letter's root and current directory, and the
// current drive. A current directory is kept here as host and short
// names, never as the process's working directory, and every use walks
// down to it again from the root's descriptor.
#include <string>
#include <vector>

#include "platform/dos/below_root.h"
#include "platform/dos/host_fd.h"

// A place below a drive's root, as a walk reached it.
struct Folder {
  std::vector<std::string> hostNames;   // below the drive's root, a link by its own name
  std::vector<std::string> shortNames;  // the same, as the listing shows them
  std::vector<std::string> physical;    // each level's real place below the root, "A/B", links resolved
};

struct Drive {
  DriveRoot root;
  Folder current;
};

// The drive of letter A..Z; null when it is not mapped.
Drive* driveOf(char letter);

// The real place of a folder below its root, "" the root.
const std::string& physicalOf(const Folder& at);
// That folder, open; 0 or the DOS error number.
int openFolder(const Drive& drive, const Folder& at, HostFd& fd);

// The canonical host path of an existing folder; "" when it is none.
std::string canonicalFolder(const std::string& path);
