#pragma once
// A host descriptor that closes itself.
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <utility>

class HostFd {
 public:
  HostFd() = default;
  explicit HostFd(int fd) : fd_(fd) {}
  HostFd(HostFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  HostFd& operator=(HostFd&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  HostFd(const HostFd&) = delete;
  HostFd& operator=(const HostFd&) = delete;
  ~HostFd() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Every byte, written again after a signal; false when the file takes no more.
inline bool writeAll(int fd, const void* bytes, size_t n) {
  for (size_t done = 0; done < n;) {
    ssize_t put = write(fd, static_cast<const char*>(bytes) + done, n - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}
