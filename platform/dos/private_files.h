#pragma once
// Files that only this process is meant to touch, in a folder of its own
// (the file dialog's list files), used through the folder's descriptor.
// Failures are not reported.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/dos/host_fd.h"

// The host's temporary folder: $TMPDIR as environmentValue() gives it, else /tmp.
std::string hostTempFolder();

// "<parent>/.spritewerk-XXXXXX", mode 0700, with our process number (and
// its namespace) in its file "pid" from the moment it has that name.
struct PrivateFolder {
  HostFd parent;
  HostFd folder;
  std::string name;  // in the parent
  explicit operator bool() const { return static_cast<bool>(folder); }
};
// Makes the folder after removing those of ours in the parent that are
// left over: their process no longer runs, or they have no record and have
// not changed for some minutes. Ours: our user's, mode 0700, nothing in
// them but regular files named `pid` or one of `files`. False when it
// cannot, or when others could replace what is in the parent (it is not
// ours or root's, or others may write into it and it has no sticky bit).
bool makePrivateFolder(const std::string& parent, std::span<const char* const> files, PrivateFolder& made);
// Removes what is in the folder, its record last, and the folder, if its
// name still means it.
void removePrivateFolder(PrivateFolder& folder);

// Creates the file anew (O_EXCL, never through a symlink) with these bytes;
// its descriptor, open for reading, or -1.
int writeNewFile(const PrivateFolder& folder, const char* name, std::string_view bytes);
// Up to n bytes from the position on; fewer at the end, none when it fails.
std::string readFileAt(int fd, int64_t position, size_t n);
// The file's length; 0 when it is not open.
int64_t privateFileSize(int fd);
// Removing what is not there is no error.
void removePrivateFile(const PrivateFolder& folder, const char* name);

// A new name: the prefix and n random letters and digits, as mkstemp makes.
bool randomName(const std::string& prefix, size_t n, std::string& name);
