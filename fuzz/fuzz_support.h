#pragma once
// What the fuzz targets share: drive C: on a private folder in a tmpfs,
// a strip of pictures to load into, and the checks that a reader kept to
// its slot. A broken invariant aborts, which libFuzzer reports as a crash.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dosfs.h"
#include "platform/ending.h"
#include "platform/graphics.h"
#include "store/error_trap.h"
#include "store/slots.h"
#include "store/state.h"

// Inputs a little longer than the longest file of the target's kind, so
// that the largest files and the refusal of longer ones are both reached.
constexpr size_t fuzzInputsBeyond(size_t longestFile) { return longestFile + 4096; }

// libFuzzer's -max_len, unless the command line gives one.
inline void fuzzMaxLen(int* argc, char*** argv, size_t most) {
  static std::vector<char*> args;
  static std::string flag;
  for (int i = 1; i < *argc; ++i)
    if (std::string_view((*argv)[i]).starts_with("-max_len=")) return;
  flag = "-max_len=" + std::to_string(most);
  args.assign(*argv, *argv + *argc);
  args.push_back(flag.data());
  args.push_back(nullptr);
  *argc += 1;
  *argv = args.data();
}

// A target's longest input, for its own check and for libFuzzer, which
// reads flags after this hook.
#define SW_FUZZ_INPUTS_UP_TO(most)                                      \
  constexpr size_t maxFuzzInput = (most);                               \
  extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {        \
    fuzzMaxLen(argc, argv, maxFuzzInput);                               \
    return 0;                                                           \
  }

[[noreturn]] inline void broken(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

// The input split at its line ends (always at least one line).
inline std::vector<std::string> linesOf(const uint8_t* data, size_t size) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n')
      lines.emplace_back();
    else
      lines.back() += static_cast<char>(data[i]);
  }
  return lines;
}

inline void require(bool holds, const char* what) {
  if (!holds) broken(what);
}

// A fresh folder that is drive C: for the whole run, in $TMPDIR (which
// run-fuzz makes on a tmpfs and removes: libFuzzer ends without atexit).
inline const std::filesystem::path& fuzzFolder() {
  static std::filesystem::path folder = [] {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/sw-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) broken("no temporary folder");
    unmapAllDrives();
    mapDrive('C', pattern);
    setErrorTrap(errorTrap);
    return std::filesystem::path(pattern);
  }();
  return folder;
}

inline void writeFuzzFile(const std::string& name, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen((fuzzFolder() / name).c_str(), "wb");
  if (!f) broken("cannot write the input file");
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

// FNV-1a: the input chooses the strip it is loaded into, deterministically.
inline uint64_t inputHash(const uint8_t* data, size_t size) {
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
  return h;
}

// --- the strip ---------------------------------------------------------------
struct Rect {
  int x1, y1, x2, y2;
};

// The cells of slots first..last: each picture, its outline and the column
// and row that clearSlotArea takes besides.
inline Rect cellsOf(int first, int last) { return {80 * first - 66, 9, 80 * last - 16, 59}; }
constexpr Rect previewSquare{96, 248, 145, 297};

struct Snapshot {
  std::vector<uint8_t> frame;
  SlotTable table;
  WorkState work;
};

// One buffer for the whole run: a fresh one per input costs more than the reads.
inline const Snapshot& takeSnapshot() {
  static Snapshot snapshot;
  const uint8_t* f = framebuffer();
  snapshot.frame.assign(f, f + screenWidth * screenHeight);
  snapshot.table = slotTable;
  snapshot.work = state;
  return snapshot;
}

// Every pixel outside the rectangle as it was.
inline bool unchangedOutside(const Snapshot& before, const Rect& r) {
  const uint8_t* now = framebuffer();
  for (int y = 0; y < screenHeight; ++y) {
    size_t row = static_cast<size_t>(y) * screenWidth;
    if (y < r.y1 || y > r.y2) {
      if (std::memcmp(now + row, before.frame.data() + row, screenWidth) != 0) return false;
      continue;
    }
    if (std::memcmp(now + row, before.frame.data() + row, r.x1) != 0) return false;
    size_t right = static_cast<size_t>(r.x2) + 1;
    if (std::memcmp(now + row + right, before.frame.data() + row + right, screenWidth - right) != 0) return false;
  }
  return true;
}

inline bool screenUnchanged(const Snapshot& before) {
  return std::memcmp(framebuffer(), before.frame.data(), before.frame.size()) == 0;
}

inline bool slotUnchanged(const Snapshot& before, int k) {
  return slotTable.width[k] == before.table.width[k] && slotTable.height[k] == before.table.height[k] &&
         slotTable.attribute[k] == before.table.attribute[k] && slotTable.changed[k] == before.table.changed[k];
}

// A strip of pictures of sizes and colours the hash chooses, each framed,
// edited or not; slot k's picture is colour 16 + k so a stray write shows.
inline void setUpStrip(uint64_t hash) {
  resetGraphics();
  resetState();
  for (int k = 1; k <= slotCount; ++k) {
    uint64_t bits = hash >> (k * 5) ^ hash >> (64 - k * 3);
    slotTable.width[k] = static_cast<int16_t>(1 + bits % 48);
    slotTable.height[k] = static_cast<int16_t>(1 + (bits >> 7) % 48);
    slotTable.attribute[k] = static_cast<int16_t>(bits >> 13 & 0xFF);
    slotTable.changed[k] = bits >> 21 & 1;
    int x0 = slotOriginX(k), y0 = slotOriginY(k);
    fillRect(modeReplace, 16 + k, x0, y0, x0 + slotTable.width[k] - 1, y0 + slotTable.height[k] - 1);
    drawSlotFrame(k);
  }
  // Something in the preview square and around it, which only a preview may touch.
  fillRect(modeReplace, 33, 90, 240, 150, 300);
  state.currentSlot = static_cast<int16_t>(1 + hash % slotCount);
  state.lastError = 0;
}

inline bool sizeValid(int k) {
  return slotTable.width[k] >= 1 && slotTable.width[k] <= 48 && slotTable.height[k] >= 1 && slotTable.height[k] <= 48;
}

// Slot k's picture sits in its outline of colour 8, and everything else in
// its cell is background.
inline bool outlineAround(int k) {
  int x0 = slotOriginX(k), y0 = slotOriginY(k), w = slotTable.width[k], h = slotTable.height[k];
  Rect cell = cellsOf(k, k);
  for (int y = cell.y1; y <= cell.y2; ++y)
    for (int x = cell.x1; x <= cell.x2; ++x) {
      bool inside = x >= x0 && x < x0 + w && y >= y0 && y < y0 + h;
      bool onOutline = !inside && x >= x0 - 1 && x <= x0 + w && y >= y0 - 1 && y <= y0 + h;
      int c = getPixel(x, y);
      if (onOutline && c != 8) return false;
      if (!inside && !onOutline && c != 0) return false;
    }
  return true;
}

// Runs one call that must never end the program.
template <typename Call>
bool survives(Call call) {
  try {
    bool result = call();
    require(state.lastError == 0, "reading a file on tmpfs reported an error");
    return result;
  } catch (const InternalError& e) {
    std::fprintf(stderr, "internal error %d\n", e.number);
    broken("a reader raised an internal error");
  }
}
