/*
 * Reads palette files for the session, shows a palette on the whole screen and moves the slots'
 * pixels to new indices. A remap needs the table the pictures were seen in until then, so a caller
 * that also changes the session palette has to keep the old one.
 */
#include "files/session_palette.h"

#include "files/file_access.h"
#include "files/file_messages.h"
#include "formats/colour_match.h"
#include "formats/palette_file.h"
#include "platform/display.h"
#include "platform/palette.h"
#include "store/history.h"
#include "store/slots.h"
#include "store/state.h"

PaletteRead readSessionPaletteFile(std::string_view dosName) {
  std::vector<uint8_t> bytes;
  bool tooLarge = false;
  if (!readWholeFile(dosName, paletteFileLimit, bytes, tooLarge)) return {{}, readErrorText(state.lastError)};
  PaletteRead read = tooLarge ? PaletteRead{{}, std::string(paletteTooLarge)} : readPaletteFile(bytes, widenComponent);
  if (!read.refusal.empty()) read.refusal = "not a palette: " + read.refusal;
  return read;
}

void showSessionPalette(const std::array<uint32_t, 256>& table) {
  setSessionPalette(table);
  displayMarkChanged(0, 0, screenWidth - 1, screenHeight - 1);
}

void useSessionPaletteColours(const std::vector<uint32_t>& colours) {
  std::array<uint32_t, 256> table = paletteRgb();
  // At most 256 colours fit the table, the limit that readPaletteFile keeps.
  std::copy(colours.begin(), colours.end(), table.begin());
  showSessionPalette(table);
}

void remapPictures(const std::array<uint32_t, 256>& before, const std::vector<uint32_t>& colours) {
  std::vector<OkLab> labs = okLabs(colours);
  std::array<uint8_t, 256> nearest{};
  // One search per index serves all slots, instead of one per pixel.
  for (int i = 0; i < 256; ++i) nearest[i] = static_cast<uint8_t>(nearestOf(okLab(before[i]), labs));
  for (int k = 1; k <= slotCount; ++k) {
    Picture picture = slotPicture(k);
    Picture mapped = picture;
    for (uint8_t& index : mapped.pixels) index = nearest[index];
    // A slot whose pixels stay the same gets no undo step and keeps its changed mark as it is.
    if (mapped == picture) continue;
    openStep(k);
    drawSlotPixels(k, mapped);
    slotTable.changed[k] = true;
  }
  closeSteps();
}
