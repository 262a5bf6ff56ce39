#pragma once
// Inside the drive layer: a file open for reading, or a save in progress.
#include <sys/types.h>

#include <cstddef>
#include <string>

#include "platform/dos/host_fd.h"

struct DosFile {
  int fd = -1;
  bool saving = false;
  HostFd folder;         // saving: the target's folder
  std::string tempName;  // saving: the hidden file in it
  std::string target;
  mode_t mode = 0;
  bool mayReplace = true;
  bool replaces = false;  // saving over an existing file, whose owner is kept if we may
  uid_t owner = 0;
  gid_t group = 0;
};

// Reports the DOS error number; no file.
std::nullptr_t refused(int number);
// A failed or uncommitted save: the temporary file goes, the target stays as it was.
void abandonSave(DosFile* file);
