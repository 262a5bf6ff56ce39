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

namespace {
// The file's bytes; why not, else "".
std::string readForLoad(std::string_view dosName, std::vector<uint8_t>& bytes) {
  return readFileStart(dosName, pictureFileReadLimit, bytes) ? "" : readErrorText(state.lastError);
}

// Why a load refuses bytes it could not decode.
std::string undecodedRefusal(const std::vector<uint8_t>& bytes, bool sequence) {
  std::string why = refusalOf(bytes);
  const PictureFormat* format = formatOf(bytes);
  if (why.empty() && sequence && format && !format->decodeSequence)
    return "not read by the sequence load: a " + std::string(format->kind);
  return why.empty() ? "cannot be loaded" : "not a picture file: " + why;
}
}  // namespace

// Each file is decoded whole before a slot changes, so a refused one leaves
// every slot as it was.
std::string loadPictureFile(int k, std::string_view dosName) {
  std::vector<uint8_t> bytes;
  if (std::string why = readForLoad(dosName, bytes); !why.empty()) return why;
  std::optional<Picture> picture = decodeSinglePicture(bytes);
  if (!picture) return undecodedRefusal(bytes, false);
  putSlotPicture(k, *picture);
  return "";
}

// Pictures that would go beyond lastSlot are not read. A file that keeps
// pauses and offsets gives them to the slots it fills; others leave them.
std::string loadSequenceFile(int first, std::string_view dosName, int lastSlot) {
  std::vector<uint8_t> bytes;
  if (std::string why = readForLoad(dosName, bytes); !why.empty()) return why;
  std::optional<std::vector<Picture>> pictures = decodeSequence(bytes, lastSlot - first + 1);
  if (!pictures) return undecodedRefusal(bytes, true);
  std::vector<FrameTiming> timing = sequenceTiming(bytes);
  for (size_t n = 0; n < pictures->size(); ++n) {
    int k = first + static_cast<int>(n);
    putSlotPicture(k, (*pictures)[n]);
    if (n < timing.size()) putSlotTiming(k, timing[n]);
  }
  return "";
}

std::string pictureLoadRefusal(std::string_view dosName) {
  std::vector<uint8_t> bytes;
  if (std::string why = readForLoad(dosName, bytes); !why.empty()) return why;
  std::string why = refusalOf(bytes);
  return why.empty() ? why : "not a picture file: " + why;
}
