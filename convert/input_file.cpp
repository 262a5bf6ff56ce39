/*
 * Reads files into memory with limits on their kind and length. readInputFile asks readRegularFile
 * for one byte beyond the read limit, then lets the content choose the format and its largest
 * length. Failures leave as ConvertError, and OpenFile closes the descriptor on every way out.
 */
#include "convert/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "convert/picture_set.h"
#include "formats/picture_format.h"

namespace {
// Reads errno, so it must run straight after the call that failed.
std::string reasonWith(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

std::string kindOf(mode_t mode, const std::string& wanted) {
  if (S_ISDIR(mode)) return "is a directory";
  if (S_ISFIFO(mode)) return "is a FIFO, not a " + wanted;
  if (S_ISSOCK(mode)) return "is a socket, not a " + wanted;
  return "is a device, not a " + wanted;
}

// Up to `most` bytes, fewer at the end of the file.
std::vector<uint8_t> readUpTo(int fd, size_t most) {
  std::vector<uint8_t> bytes(most);
  size_t done = 0;
  while (done < most) {
    ssize_t got = read(fd, bytes.data() + done, most - done);
    // A signal interrupted the read before it got data: try again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw ConvertError(reasonWith("cannot read"));
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  // Drops the unfilled tail; an empty file gives an empty vector.
  bytes.resize(done);
  return bytes;
}

struct OpenFile {
  int fd;
  ~OpenFile() { close(fd); }
};
}  // namespace

std::vector<uint8_t> readRegularFile(const std::string& path, size_t most, const std::string& wanted) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer.
  OpenFile file{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) throw ConvertError(reasonWith("cannot open"));
  struct stat st {};
  if (fstat(file.fd, &st) != 0) throw ConvertError(reasonWith("cannot read"));
  // Tested on the open descriptor, so the file checked is the one read, whatever becomes of the
  // path.
  if (!S_ISREG(st.st_mode)) throw ConvertError(kindOf(st.st_mode, wanted));
  return readUpTo(file.fd, most);
}

std::vector<uint8_t> readInputFile(const std::string& path) {
  // One byte more than any picture file tells a file that is too long.
  std::vector<uint8_t> bytes = readRegularFile(path, pictureFileReadLimit + 1, "picture file");
  const PictureFormat* format = formatOf(bytes);
  size_t largest = largestFileOf(bytes);
  // A file of exactly the largest length still passes.
  if (bytes.size() > largest)
    throw ConvertError("larger than any " + std::string(format ? format->kind : "picture file") + " (at most " +
                       std::to_string(largest) + " bytes)");
  return bytes;
}
