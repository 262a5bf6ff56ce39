#pragma once
// For the tests of the picture files: a fresh temporary folder that is
// drive C: and the working folder, a black screen, the start state and
// the error trap.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "formats/picture_bytes_test_support.h"
#include "platform/dos/dosfs.h"
#include "platform/ending.h"
#include "platform/graphics.h"
#include "store/error_trap.h"
#include "store/slots.h"
#include "store/state.h"

class FileTest : public ::testing::Test {
 protected:
  std::filesystem::path folder;
  std::filesystem::path startFolder = std::filesystem::current_path();

  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "sw-files-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    std::filesystem::current_path(folder);
    unmapAllDrives();
    mapDrive('C', folder.string());
    resetGraphics();
    resetState();
    setErrorTrap(errorTrap);
  }

  void TearDown() override {
    std::filesystem::current_path(startFolder);
    std::filesystem::remove_all(folder);
    resetDrives();
  }

  void writeHostFile(const std::string& name, const Bytes& bytes) {
    std::ofstream out(folder / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  Bytes readHostFile(const std::string& name) {
    std::ifstream in(folder / name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }

  // Gives slot k the size and paints every pixel with colour(x, y).
  static void paintSlot(int k, int w, int h, const std::function<int(int, int)>& colour) {
    slotTable.width[k] = static_cast<int16_t>(w);
    slotTable.height[k] = static_cast<int16_t>(h);
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) setPixel(modeReplace, colour(x, y), slotOriginX(k) + x, slotOriginY(k) + y);
  }

  // Pixel (x, y) of slot k's picture as the strip (or slot 11) shows it.
  static int slotPixel(int k, int x, int y) {
    return getPixel(slotOriginX(k) + x, slotOriginY(k) + y);
  }

  // Every pixel of the screen rectangle, for "nothing changed" checks.
  static Bytes screenArea(int x1, int y1, int x2, int y2) {
    Bytes area;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) area.push_back(static_cast<uint8_t>(getPixel(x, y)));
    return area;
  }

  // The cell of slot k in the strip, its outline included.
  static Bytes slotCell(int k) { return screenArea(80 * k - 66, 9, 80 * k - 16, 59); }
};
