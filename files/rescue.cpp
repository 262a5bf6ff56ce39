#include "files/rescue.h"

#include "files/file_access.h"
#include "files/slot_files.h"
#include "platform/ending.h"
#include "store/state.h"

namespace {
constexpr int lastRescueNumber = 99;  // RESCUE99.KEL still fits 8.3

std::string rescueName(int n, std::string_view extension) {
  return "C:\\RESCUE" + (n == 0 ? std::string() : std::to_string(n)) + "." + std::string(extension);
}

// Only a name that is free (53) is written; a name taken by a file or a
// directory is passed over, also one taken while the file is written (58).
// Any other failed write ends the attempt: the next name would fail alike.
std::string writeRescue(std::string_view extension, const std::vector<uint8_t>& bytes) {
  for (int n = 0; n <= lastRescueNumber; ++n) {
    std::string name = rescueName(n, extension);
    if (fileExists(name) || state.lastError != errorFileNotFound) continue;
    if (saveNewFile(name, bytes)) return name;
    if (state.lastError != errorFileExists) return {};
  }
  return {};
}
}  // namespace

std::string writeRescueFile() { return writeRescue("KEL", pictureFileBytes(slotCount, 1, slotCount)); }

std::string writeRescueScript(std::string_view script) { return writeRescue("SWR", {script.begin(), script.end()}); }
