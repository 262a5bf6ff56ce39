// spritewerk-save-loop: for the test that kills a saving process.
//   spritewerk-save-loop refs DIR    writes the old and the new version as
//                                    DIR/old and DIR/new
//   spritewerk-save-loop loop DIR N  saves the new and the old version in
//                                    turn over DIR/HERO.KEL through the drive
//                                    layer (C: is DIR), N times, saying "saved
//                                    K" after each
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "files/file_access.h"
#include "platform/dos/dosfs.h"
#include "platform/ending.h"
#include "store/error_trap.h"

namespace {
using Bytes = std::vector<uint8_t>;

// A single 48 x 48 picture, and a sequence of ten, ten times the size.
Bytes version(int count, uint8_t colour) {
  Bytes b{'K', '&', 'E', 'L', 'v', '3', '.', '0', static_cast<uint8_t>(count)};
  for (int k = 0; k < (count ? count : 1); ++k) {
    b.insert(b.end(), {48, 48, 0});
    b.insert(b.end(), 48 * 48, static_cast<uint8_t>(colour + k));
  }
  return b;
}

const Bytes oldVersion = version(0, 1);
const Bytes newVersion = version(10, 100);

void write(const std::string& path, const Bytes& b) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}
}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc >= 3 ? argv[1] : "";
  if (mode == "refs" && argc == 3) {
    write(std::string(argv[2]) + "/old", oldVersion);
    write(std::string(argv[2]) + "/new", newVersion);
    return 0;
  }
  if (mode != "loop" || argc != 4) {
    std::cerr << "usage: spritewerk-save-loop refs DIR | loop DIR N\n";
    return 2;
  }
  setErrorTrap(errorTrap);
  unmapAllDrives();
  if (!mapDrive('C', argv[2])) return 2;
  long n = std::stol(argv[3]);
  for (long k = 1; k <= n; ++k) {
    if (!saveFile("C:\\HERO.KEL", k % 2 ? newVersion : oldVersion)) {
      std::cout << "save " << k << " failed" << std::endl;
      return 1;
    }
    std::cout << "saved " << k << std::endl;
  }
  return 0;
}
