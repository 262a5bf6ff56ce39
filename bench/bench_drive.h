#pragma once
// A fresh folder of the host's temporary folder as drive C:, the only
// drive, for as long as the bench runs; `fill` sets up what the benches
// of one file need once the drive is there.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/dos/dosfs.h"

struct BenchDrive {
  BenchDrive(const std::string& name, void (*fill)(const std::string& path)) {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/" + name + "-XXXXXX";
    path = mkdtemp(pattern.data());
    unmapAllDrives();
    mapDrive('C', path);
    fill(path);
  }
  ~BenchDrive() { std::filesystem::remove_all(path); }
  BenchDrive(const BenchDrive&) = delete;
  BenchDrive& operator=(const BenchDrive&) = delete;
  std::string path;
};
