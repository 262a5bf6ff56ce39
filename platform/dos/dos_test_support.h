#pragma once
// Test help for the drive layer: fresh host folders mapped as drives, and
// the last error the layer reported.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dosfs.h"
#include "platform/ending.h"

inline int reportedError = 0;

// A folder under the host's temporary folder, removed with everything in it.
class HostFolder {
 public:
  HostFolder() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/drive-test-XXXXXX";
    path = mkdtemp(pattern.data());
  }
  ~HostFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path, ignored);
  }
  HostFolder(const HostFolder&) = delete;
  HostFolder& operator=(const HostFolder&) = delete;

  std::string operator/(const std::string& name) const { return path + "/" + name; }

  void writeFile(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(*this / name).parent_path());
    std::ofstream(*this / name, std::ios::binary) << bytes;
  }
  void mkdir(const std::string& name) const { std::filesystem::create_directories(*this / name); }
  std::string readFile(const std::string& name) const {
    std::ifstream in(*this / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(std::filesystem::symlink_status(*this / name)); }
  // Every name in the folder, hidden ones included.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(path)) found.push_back(e.path().filename().string());
    return found;
  }

  std::string path;
};

// C: (and more) on fresh folders, nothing else mapped; errors recorded.
// SW_DOS_STEP_BY_STEP set: the descriptor walk without openat2.
inline void useDrives(const HostFolder& c) {
  dosResolveStepByStep(std::getenv("SW_DOS_STEP_BY_STEP") != nullptr);
  unmapAllDrives();
  mapDrive('C', c.path);
  reportedError = 0;
  setErrorTrap([](int number) { reportedError = number; });
}

inline bool runningAsRoot() { return geteuid() == 0; }

// A whole file through the layer, read in pieces as the loads read;
// "<not opened>" when it cannot be.
inline std::string readAll(std::string_view dosName) {
  DosFile* file = dosOpenRead(dosName);
  if (!file) return "<not opened>";
  std::string bytes;
  char piece[4096];
  while (size_t got = dosRead(file, reinterpret_cast<uint8_t*>(piece), sizeof piece)) bytes.append(piece, got);
  dosClose(file);
  return bytes;
}

// A save through the layer, committed.
inline bool save(std::string_view dosName, const std::string& bytes) {
  DosFile* file = dosCreate(dosName);
  if (!file) return false;
  bool saved = dosWrite(file, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) && dosCommit(file);
  dosClose(file);
  return saved;
}

// The listing's names.
inline std::vector<std::string> listed(std::string_view mask, bool directories) {
  std::vector<std::string> names;
  for (const DosEntry& e : dosListCurrentDir(mask, directories)) names.push_back(e.name);
  return names;
}

// C: on a fresh folder for each test.
class DosFs : public ::testing::Test {
 protected:
  void SetUp() override { useDrives(c); }
  void TearDown() override {
    dosInjectFault(DosFault::none, 0);
    unmapAllDrives();
  }
  HostFolder c;
};
