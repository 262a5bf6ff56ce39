#pragma once
// Inside the drive layer: how a DOS name ("L:\DIR\NAME.EXT", "NAME",
// "..\NAME") becomes a host folder and name. A name is looked up
// upper-cased among its folder's short names (aliases included), then as
// the exact host name; one that matches nothing keeps the case as typed.
#include <string>
#include <string_view>

#include "platform/dos/below_root.h"
#include "platform/dos/host_fd.h"

// A name resolved inside its drive.
struct DosTarget {
  bool namesFolder = false;  // the name is the folder itself ("L:\", "SUB\", "..")
  bool exists = false;
  EntryKind kind = EntryKind::other;
  HostFd folder;          // the folder that holds the name (a link stays a link)
  std::string name;       // the host name in it, as typed when nothing matched
  HostFd realFolder;      // where a file really is: a link's target folder, else the same
  std::string realName;
  std::string hostPath;   // the real host path, for the host's own tools
};

// Resolves a file name; 0 or the DOS error number.
int locateName(std::string_view dosName, DosTarget& target);
