#include "platform/dos/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/environment.h"

std::string hostTempFolder() {
  std::string folder = environmentValue("TMPDIR");
  return folder.empty() ? "/tmp" : folder;
}

std::string makePrivateFolder(const std::string& parent) {
  if (parent.empty()) return "";
  std::string path = parent + (parent.back() == '/' ? "" : "/") + ".spritewerk-XXXXXX";
  if (!mkdtemp(path.data())) return "";
  return path;
}

bool writeNewFile(const std::string& path, std::string_view bytes) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool written = true;
  for (size_t done = 0; written && done < bytes.size();) {
    ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    written = put > 0;
    if (written) done += static_cast<size_t>(put);
  }
  return close(fd) == 0 && written;
}

std::string readFileAt(const std::string& path, int64_t position, size_t n) {
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return "";
  std::string bytes(n, '\0');
  ssize_t got = pread(fd, bytes.data(), n, position);
  close(fd);
  bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return bytes;
}

int64_t privateFileSize(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : 0;
}

void removePrivateFile(const std::string& path) { unlink(path.c_str()); }

void removePrivateFolder(const std::string& path) { rmdir(path.c_str()); }
