#include "files/screen_pcx.h"

#include <span>
#include <vector>

#include "files/file_access.h"
#include "formats/pcx_file.h"
#include "platform/graphics.h"
#include "platform/palette.h"

namespace {
// The session palette; the standard table as the DOS tools wrote their
// palettes, each 6-bit component times 4.
ColourTable pcxColours() {
  if (!sessionPaletteIsStandard()) return sessionPalette();
  ColourTable colours{};
  const PaletteEntry* palette = paletteTable();
  for (int c = 0; c < 256; ++c)
    colours[c] = uint32_t(palette[c].red * 4) << 16 | uint32_t(palette[c].green * 4) << 8 | palette[c].blue * 4;
  return colours;
}
}  // namespace

int writeScreenPcx(int x1, int y1, int x2, int y2, std::string_view dosName) {
  if (x1 < 0 || x1 >= x2 || x2 >= screenWidth || y1 < 0 || y1 >= y2 || y2 >= screenHeight) return -1;
  Picture image = blankPicture(x2 - x1 + 1, y2 - y1 + 1);
  for (int y = 0; y < image.height; ++y)
    getRow(x1, y1 + y, std::span(image.pixels).subspan(static_cast<size_t>(y) * image.width, image.width));
  // A failed write is not committed, so an old file stays whole.
  return saveFile(dosName, encodePcx(image, screenWidth, screenHeight, pcxColours())) ? 1 : 0;
}
