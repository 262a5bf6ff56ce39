/*
 * Loads host files into the free slots in the order given. Each path becomes a DOS name, the
 * file's header chooses between picture and sequence load, and the count of slots filled moves
 * `next` on past them and past taken ones. Refusals go to stderr, and the first also supplies the
 * returned message.
 */
#include "app/startup_files.h"

#include <algorithm>
#include <cstdint>

#include "files/file_access.h"
#include "files/file_messages.h"
#include "files/picture_loads.h"
#include "formats/picture_file.h"
#include "platform/dos/dosfs.h"
#include "platform/ending.h"
#include "store/state.h"
#include "store/view.h"
#include "platform/screen_texts.h"

namespace {
std::string reasonOfError(int number) {
  if (number == errorDeviceUnavailable) return readErrorText(number) + " (C: is the first file's folder)";
  return readErrorText(number);
}

// The count of an own-format file (0: a single picture); -1 for any other
// file, which holds one picture.
int sequenceCount(const std::string& dosName) {
  std::vector<uint8_t> head;
  if (!readFileStart(dosName, pictureFileHeaderSize, head) || !isPictureFile(head)) return -1;
  return pictureCount(head);
}

// Into `slot` and on, up to lastSlot; how many slots it filled, 0 when it
// was refused, and why.
int loadInto(int slot, int lastSlot, const std::string& dosName, std::string& refusal) {
  int count = sequenceCount(dosName);
  // 0 and -1 both go to the picture load, so it also words the refusal when the header could not
  // be read.
  refusal = count >= 1 ? loadSequenceFile(slot, dosName, lastSlot) : loadPictureFile(slot, dosName);
  if (!refusal.empty()) return 0;
  // A sequence of 9 from slot 5 with lastSlot 10 fills min(9, 6) = 6 slots.
  return count >= 1 ? std::min(count, lastSlot - slot + 1) : 1;
}
}  // namespace

std::string_view loadStartupFiles(const std::vector<std::string>& hostPaths, const std::array<bool, slotCount + 1>& taken) {
  auto freeFrom = [&taken](int k) {
    while (k <= slotCount && taken[k]) ++k;
    return k;
  };
  // Expects k itself to be free: with only slot 4 taken, 2 gives 3. The bound keeps taken[k + 1]
  // inside the array.
  auto lastFreeFrom = [&taken](int k) {
    while (k < slotCount && !taken[k + 1]) ++k;
    return k;
  };
  int next = freeFrom(1);
  std::string_view message;
  auto refused = [&message](const std::string& path, const std::string& reason, std::string_view shown) {
    reportFileLine(path, reason);
    if (message.empty()) message = shown;
  };
  for (const std::string& path : hostPaths) {
    std::string dosName;
    if (next > slotCount) {
      reportFileLine(path, "not loaded, all " + std::to_string(slotCount) + " slots are taken");
    } else if (int e = dosNameOfHost(path, dosName)) {
      refused(path, reasonOfError(e), screenText(Text::missingFile));
    } else if (std::string why; int filled = loadInto(next, lastFreeFrom(next), dosName, why)) {
      next = freeFrom(next + filled);
    } else {
      // `next` stays, so the following file tries the same slot.
      refused(path, why, loadMessage(dosName));
    }
  }
  state.lastError = 0;  // what the failed loads left
  refreshView();
  return message;
}
