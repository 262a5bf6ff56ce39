/*
 * Fills the free slots from host files in one pass: each path becomes a DOS name, the file's
 * header tells a sequence from a single picture, and the load goes into the next free run of
 * slots. A failure gives one line on stderr and leaves the place to the next file. The loads work
 * on state.currentSlot, which moves along and ends at 1.
 */
#include "app/startup_files.h"

#include <algorithm>
#include <cstdint>

#include "files/file_access.h"
#include "files/file_messages.h"
#include "files/picture_loads.h"
#include "formats/picture_file.h"
#include "platform/console.h"
#include "platform/dos/dosfs.h"
#include "platform/ending.h"
#include "platform/text.h"
#include "store/state.h"
#include "store/view.h"

namespace {
void reportNotLoaded(const std::string& hostPath, const std::string& reason) {
  consoleErrorLine("spritewerk: " + cp437FromUtf8(escapedControls(hostPath)) + ": " + reason);
}

std::string reasonOfError(int number) {
  if (number == errorDeviceUnavailable) return readErrorText(number) + " (C: is the first file's folder)";
  return readErrorText(number);
}

// The count of an own-format file (0: a single picture); -1 for any other
// file, which holds one picture.
int sequenceCount(const std::string& dosName) {
  std::vector<uint8_t> head;
  // A file whose start cannot be read gives -1 as well, so loadPictureFile has the last word on
  // it.
  if (!readFileStart(dosName, pictureFileHeaderSize, head) || !isPictureFile(head)) return -1;
  return pictureCount(head);
}

// Into `slot` and on, up to lastSlot; how many slots it filled, 0 when it
// failed.
int loadInto(int slot, int lastSlot, const std::string& dosName) {
  state.currentSlot = static_cast<int16_t>(slot);
  int count = sequenceCount(dosName);
  // Cut at lastSlot: nine pictures from slot 2 fill 9 slots when lastSlot is 10, but 4 when it is
  // 5.
  if (count >= 1) return loadSequenceFile(dosName, lastSlot) ? std::min(count, lastSlot - slot + 1) : 0;
  return loadPictureFile(dosName) ? 1 : 0;
}
}  // namespace

void loadStartupFiles(const std::vector<std::string>& hostPaths, const std::array<bool, slotCount + 1>& taken) {
  // Gives slotCount + 1 when no slot from k on is free, which the loop below takes as full.
  auto freeFrom = [&taken](int k) {
    while (k <= slotCount && taken[k]) ++k;
    return k;
  };
  // The end of the free run that starts at k, which must itself be free: with only slot 4 taken, 1
  // gives 3.
  auto lastFreeFrom = [&taken](int k) {
    while (k < slotCount && !taken[k + 1]) ++k;
    return k;
  };
  int next = freeFrom(1);
  for (const std::string& path : hostPaths) {
    std::string dosName;
    if (next > slotCount) {
      reportNotLoaded(path, "not loaded, all " + std::to_string(slotCount) + " slots are taken");
    } else if (int e = dosNameOfHost(path, dosName)) {
      reportNotLoaded(path, reasonOfError(e));
    } else if (int filled = loadInto(next, lastFreeFrom(next), dosName)) {
      next = freeFrom(next + filled);
    } else {
      reportNotLoaded(path, loadRefusal(dosName));
    }
  }
  state.currentSlot = 1;
  state.lastError = 0;  // what the failed loads left
  refreshView();
}
