#pragma once
// Inside the drive layer: how a DOS name becomes a host path. Shared by the
// directory side (dosfs.cpp) and the file side (dosfile.cpp).
#include <string>
#include <string_view>
#include <vector>

// The DOS error number of a host errno; `missing` is what ENOENT means here
// (53 for a file, 76 for a directory).
int dosErrorOf(int hostErrno, int missing);

enum class EntryKind { file, directory, other };

// A name resolved inside its drive.
struct DosTarget {
  std::string folder;      // host path of the folder that holds the name
  bool namesFolder = false;  // the name is that folder itself ("L:\", "SUB\", "..")
  bool exists = false;
  EntryKind kind = EntryKind::other;
  std::string entryPath;   // folder + "/" + the host name (a symlink stays a symlink)
  std::string hostPath;    // where it really is: a symlink resolved, inside the drive
};

// Resolves a file name ("L:\DIR\NAME.EXT", "NAME", "..\NAME"); 0 or the
// DOS error number. A name that matches nothing gets the case as typed.
int locateName(std::string_view dosName, DosTarget& target);
