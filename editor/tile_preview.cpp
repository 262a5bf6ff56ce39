#include <array>

#include "editor/editor_state.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "store/slots.h"
#include "store/state.h"
#include "store/view.h"
#include "ui/help_tables.h"
#include "platform/screen_texts.h"

namespace {
// The picture three times across and down, each pixel 3 x 3, from the
// view's first cell.
constexpr int tiles = 3, scale = 3, left = zoomCellX(0), top = zoomCellY(0);

void drawTiles() {
  clearViewArea();
  Picture picture = slotPicture(state.currentSlot);
  int w = picture.width, h = picture.height;
  std::array<uint8_t, tiles * scale * maxPictureSize> row{};
  PictureInk ink;
  for (int j = 0; j < h; ++j) {
    for (int t = 0; t < tiles; ++t)
      for (int i = 0; i < w; ++i)
        for (int s = 0; s < scale; ++s) row[(t * w + i) * scale + s] = picture.at(i, j);
    std::span<const uint8_t> pixels(row.data(), static_cast<size_t>(tiles * scale * w));
    for (int t = 0; t < tiles; ++t)
      for (int s = 0; s < scale; ++s) putRow(modeReplace, left, top + (t * h + j) * scale + s, pixels);
  }
}
}  // namespace

void drawTilePreviewLine() { drawTextAt(26, 2, screenText(Text::tilePreviewLine), 7, 0); }

// The next key only ends the preview; the view comes back as it was.
void showTilePreview() {
  drawTiles();
  while (pollKey() == keyNone) {
  }
  refreshEditorView();
}
