#pragma once
// The drive layer's safety guarantee: every folder is reached through
// descriptors from the drive's root down, never following a link on the
// way, so a folder swapped for a link between a lookup and its use cannot
// lead outside; a link that is listed or used is followed only to where it
// really leads, and only when that lies inside the drive.
#include <dirent.h>

#include <string>

#include "platform/dos/host_fd.h"

// A drive's root: its canonical host folder, held open.
struct DriveRoot {
  std::string path;  // empty: not mapped
  HostFd fd;
};

// A drive's root folder, open for the walks below it; -1 on failure.
int openRoot(const std::string& path);
// The folder at a path below the root ("A/B", "" the root itself) that
// holds no link; -1 (errno) on failure.
int openBelow(int root, const std::string& relative);
// A second descriptor of the same folder.
int sameFolder(int folder);
// A folder's descriptor that can be read (for readdir and fsync); -1 on failure.
int openReadable(int folder);
// A folder's entries for readdir; null (errno) when it cannot be read.
DIR* openEntries(int folder);

std::string joinRelative(const std::string& folder, const std::string& name);
// The host path of a place below the root.
std::string hostPathOf(const DriveRoot& root, const std::string& physical);

enum class EntryKind { file, directory, other };
enum class Reach { inside, escapes, broken };
// What entry `host` (of readdir type `type`) of the folder open as fd at
// `at` below the root is. A link counts as its target when that lies inside
// the drive, and physical then names the target below the root.
Reach reachOf(const DriveRoot& root, int folder, const std::string& at, const std::string& host, unsigned char type,
              std::string& physical, EntryKind& kind);
bool insideRoot(const std::string& root, const std::string& path);

// Runs the hook a test set with dosOnResolved(), once.
void runResolvedHook();
