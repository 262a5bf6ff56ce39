/*
 * Writes a group of files in two passes: first a complete temporary for every output, then the
 * renames in the same order. temporaries[k] belongs to outputs[k], which the second pass relies
 * on. A failure in either pass removes the temporaries still present and throws.
 */
#include "convert/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "convert/picture_set.h"

namespace {
std::string failure(const std::string& path, const char* what) {
  return path + ": " + what + ": " + std::strerror(errno);
}

// An existing target keeps its permissions; a new one gets 0666 less the umask.
mode_t modeFor(const std::string& target) {
  struct stat old {};
  if (stat(target.c_str(), &old) == 0) return old.st_mode & 07777;
  // The umask can be read only by setting it, so it is put back at once. A mask of 022 gives 0644.
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // write may take fewer bytes than asked; the next round goes on from there.
    done += static_cast<size_t>(n);
  }
  return true;
}

// The temporary file's name, or a ConvertError naming the target.
std::string writeTemporary(const OutputFile& output) {
  std::filesystem::path target(output.path);
  std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
  std::filesystem::path hidden = ".";
  hidden += target.filename();
  hidden += ".XXXXXX";
  std::string name = (folder / hidden).string();
  // mkstemp fills in the X's within name itself, so name is the real file from here on.
  int fd = mkstemp(name.data());
  if (fd < 0) throw ConvertError(failure(output.path, "cannot create"));
  // mkstemp creates the file with mode 0600, hence the fchmod. The chain stops at the first
  // failure, which leaves its errno.
  bool written = writeAll(fd, output.bytes) && fchmod(fd, modeFor(output.path)) == 0 && fsync(fd) == 0;
  // close and unlink may change errno, which the message still needs.
  int savedErrno = errno;
  if (close(fd) != 0 && written) {
    written = false;
    savedErrno = errno;
  }
  if (!written) {
    unlink(name.c_str());
    errno = savedErrno;
    throw ConvertError(failure(output.path, "cannot write"));
  }
  return name;
}

void removeAll(const std::vector<std::string>& names) {
  for (const std::string& name : names) unlink(name.c_str());
}
}  // namespace

void writeOutputs(const std::vector<OutputFile>& outputs) {
  std::vector<std::string> temporaries;
  try {
    for (const OutputFile& output : outputs) temporaries.push_back(writeTemporary(output));
  } catch (const ConvertError&) {
    // writeTemporary has already removed the file that failed; these are the earlier ones.
    removeAll(temporaries);
    throw;
  }
  for (size_t k = 0; k < outputs.size(); ++k) {
    if (rename(temporaries[k].c_str(), outputs[k].path.c_str()) != 0) {
      std::string message = failure(outputs[k].path, "cannot replace");
      // Names before k are already renamed, so only those from k on remain to be removed.
      removeAll({temporaries.begin() + static_cast<long>(k), temporaries.end()});
      throw ConvertError(message);
    }
  }
}
