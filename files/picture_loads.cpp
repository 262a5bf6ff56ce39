#include "files/picture_loads.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "files/file_access.h"
#include "files/file_messages.h"
#include "formats/picture_format.h"
#include "store/slots.h"
#include "store/state.h"

void putSlotPicture(int k, const Picture& picture) {
  clearSlotArea(k);
  slotTable.width[k] = static_cast<int16_t>(picture.width);
  slotTable.height[k] = static_cast<int16_t>(picture.height);
  slotTable.attribute[k] = picture.attribute;
  drawSlotPixels(k, picture);
  drawSlotFrame(k);
  slotTable.changed[k] = false;
}

// Each file is decoded whole before a slot changes, so a refused one leaves
// every slot as it was.
bool loadPictureFile(int k, std::string_view dosName) {
  std::vector<uint8_t> bytes;
  if (!readFileStart(dosName, pictureFileReadLimit, bytes)) return false;
  std::optional<Picture> picture = decodeSinglePicture(bytes);
  if (!picture) return false;
  putSlotPicture(k, *picture);
  return true;
}

// Pictures that would go beyond lastSlot are not read. A file that keeps
// pauses and offsets gives them to the slots it fills; others leave them.
bool loadSequenceFile(int first, std::string_view dosName, int lastSlot) {
  std::vector<uint8_t> bytes;
  if (!readFileStart(dosName, pictureFileReadLimit, bytes)) return false;
  std::optional<std::vector<Picture>> pictures = decodeSequence(bytes, lastSlot - first + 1);
  if (!pictures) return false;
  std::vector<FrameTiming> timing = sequenceTiming(bytes);
  for (size_t n = 0; n < pictures->size(); ++n) {
    int k = first + static_cast<int>(n);
    putSlotPicture(k, (*pictures)[n]);
    if (n < timing.size()) putSlotTiming(k, timing[n]);
  }
  return true;
}

namespace {
// Empty when the load takes the file.
std::string refusalOfFile(std::string_view dosName, bool sequence) {
  std::vector<uint8_t> bytes;
  if (!fileExists(dosName)) return readErrorText(state.lastError);
  if (!readFileStart(dosName, pictureFileReadLimit, bytes)) return readErrorText(state.lastError);
  std::string why = refusalOf(bytes);
  const PictureFormat* format = formatOf(bytes);
  if (why.empty() && sequence && format && !format->decodeSequence)
    return "not read by the sequence load: a " + std::string(format->kind);
  return why.empty() ? why : "not a picture file: " + why;
}

// After a failed load: what it failed on.
std::string refusalAfterFailure(std::string why) { return why.empty() ? "cannot be loaded" : why; }
}  // namespace

std::string pictureLoadRefusal(std::string_view dosName) { return refusalOfFile(dosName, false); }

std::string loadRefusal(std::string_view dosName) { return refusalAfterFailure(refusalOfFile(dosName, false)); }

std::string sequenceLoadRefusal(std::string_view dosName) { return refusalAfterFailure(refusalOfFile(dosName, true)); }
