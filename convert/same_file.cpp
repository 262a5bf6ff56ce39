#include "convert/same_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <optional>

namespace {
struct Identity {
  dev_t device = 0;
  ino_t inode = 0;
  std::string path;  // of a name that leads to no file yet
  // A name whose path cannot be resolved (too long, a part too long) is
  // no file that could be the same as another; writing it fails as it will.
  bool unresolved = false;
  bool operator==(const Identity& other) const {
    return !unresolved && !other.unresolved && device == other.device && inode == other.inode && path == other.path;
  }
};

Identity identityOf(const std::string& name) {
  struct stat s {};
  if (stat(name.c_str(), &s) == 0) return {s.st_dev, s.st_ino, "", false};
  if (errno != ENOENT) return {0, 0, "", true};
  std::error_code failed;
  std::filesystem::path path = std::filesystem::absolute(name, failed);
  if (!failed) path = std::filesystem::weakly_canonical(path, failed);
  if (failed) return {0, 0, "", true};
  return {0, 0, path.lexically_normal().string(), false};
}

struct Named {
  std::string name;
  Identity identity;
};

std::optional<std::string> earlierOf(const std::vector<Named>& names, const Identity& identity) {
  for (const Named& n : names)
    if (n.identity == identity) return n.name;
  return std::nullopt;
}
}  // namespace

std::string sameFileClash(const std::vector<PlannedInput>& plans, const std::vector<std::string>& inputs) {
  std::vector<Named> ins, outs;
  for (const std::string& input : inputs) ins.push_back({input, identityOf(input)});
  for (const PlannedInput& plan : plans) {
    for (const OutputFile& output : plan.outputs) {
      Identity identity = identityOf(output.path);
      if (auto input = earlierOf(ins, identity)) return output.path + ": the input " + *input + ", not replaced";
      if (auto other = earlierOf(outs, identity))
        return output.path + ": the same file as the output " + *other + ", not written twice";
      // Added only after both checks, or the output would clash with itself.
      outs.push_back({output.path, identity});
    }
  }
  return "";
}
