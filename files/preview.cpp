/*
 * Decodes the file before touching slot 11, then sets the size, clears the square and draws, in
 * that order.
 */
#include "files/preview.h"

#include <optional>
#include <vector>

#include "files/file_access.h"
#include "formats/picture_format.h"
#include "platform/graphics.h"
#include "store/slots.h"
#include "store/state.h"

// Both corners are included, so this fills 50 x 50 pixels.
void clearPreviewSquare() { fillRect(modeReplace, 0, 96, 248, 145, 297); }

// Slot 11 takes the picture's size (not its attribute) and shows it in the
// cleared square.
bool previewFile(std::string_view dosName) {
  std::vector<uint8_t> bytes;
  if (!readFileStart(dosName, pictureFileReadLimit, bytes)) return false;
  std::optional<Picture> picture = decodeSinglePicture(bytes);
  if (!picture) return false;
  slotTable.width[previewSlot] = static_cast<int16_t>(picture->width);
  slotTable.height[previewSlot] = static_cast<int16_t>(picture->height);
  clearPreviewSquare();
  // The slot is passed by number, so currentSlot stays on the user's slot.
  drawSlotPixels(previewSlot, *picture);
  return true;
}
