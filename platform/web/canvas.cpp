// The framebuffer on the page's canvas: each changed rectangle through the
// palette into an RGBA copy of the screen, put with putImageData at 1:1
// into a canvas that CSS shows at a whole scale.
#include <emscripten.h>

#include <algorithm>
#include <array>

#include "platform/graphics.h"
#include "platform/palette.h"
#include "platform/web/web.h"

namespace {
uint32_t screen[screenWidth * screenHeight];

// Both inks' palettes as the bytes R, G, B, 255 that ImageData wants, made
// anew only when the session palette has changed.
const uint32_t* rgbaTables() {
  static std::array<uint32_t, 512> tables{};
  static std::array<uint32_t, 256> madeFrom{};
  static bool made = false;
  if (made && madeFrom == sessionPalette()) return tables.data();
  made = true;
  madeFrom = sessionPalette();
  for (int i = 0; i < 512; ++i) {
    uint32_t rgb = rgbOfInk(i & 0xFF, i >> 8);
    tables[i] = 0xFF000000u | (rgb & 0xFFu) << 16 | (rgb & 0xFF00u) | (rgb >> 16 & 0xFFu);
  }
  return tables.data();
}
}  // namespace

// The canvas, its context and the ImageData over the screen copy are kept;
// the ImageData is made anew only when the memory grew.
EM_JS(void, putOnCanvas, (const uint32_t* rgba, int x, int y, int w, int h), {
  var shown = Module.spritewerkCanvas;
  if (!shown) {
    performance.mark('spritewerk-first-frame');  // for bench/run
    var canvas = document.getElementById('screen');
    // desynchronized: the canvas is shown without a pass through the page's compositing, which
    // costs the tab twice the CPU of a cursor move where the page is drawn in software.
    shown = Module.spritewerkCanvas = {context: canvas.getContext('2d', {alpha: false, desynchronized: true})};
  }
  if (!shown.image || shown.image.data.buffer !== HEAPU8.buffer) {
    shown.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 800 * 600 * 4), 800, 600);
  }
  shown.context.putImageData(shown.image, 0, 0, x, y, w, h);
});

void presentOnCanvas(const uint8_t* frame, const uint8_t* inks, std::span<const DirtyRect> changed) {
  const uint32_t* tables = rgbaTables();
  for (const DirtyRect& r : changed) {
    int x1 = std::max(r.x1, 0), x2 = std::min(r.x2, screenWidth - 1);
    int y1 = std::max(r.y1, 0), y2 = std::min(r.y2, screenHeight - 1);
    if (x1 > x2 || y1 > y2) continue;
    convertThrough(tables, frame, inks, r, screen, screenWidth, 1);
    putOnCanvas(screen, x1, y1, x2 - x1 + 1, y2 - y1 + 1);
  }
}
