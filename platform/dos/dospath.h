#pragma once
// Inside the drive layer: how a DOS name becomes a host folder and name.
// Shared by the directory side (dosfs.cpp) and the file side (dosfile.cpp).
// Everything is reached through descriptors walked down from the drive's
// root, so a folder swapped for a link on the way cannot lead outside.
#include <string>
#include <string_view>

#include "platform/dos/host_fd.h"

// The DOS error number of a host errno; `missing` is what ENOENT means here
// (53 for a file, 76 for a directory).
int dosErrorOf(int hostErrno, int missing);

enum class EntryKind { file, directory, other };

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

// Resolves a file name ("L:\DIR\NAME.EXT", "NAME", "..\NAME"); 0 or the
// DOS error number. A name that matches nothing gets the case as typed.
int locateName(std::string_view dosName, DosTarget& target);

// A folder's descriptor that can be read (for readdir and fsync); -1 on failure.
int openReadable(int folder);

// Runs the hook a test set with dosOnResolved(), once.
void runResolvedHook();
