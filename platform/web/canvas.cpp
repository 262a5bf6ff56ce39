// The framebuffer on the page's canvas: each changed rectangle through the
// palette into an RGBA copy of the screen, put with putImageData at 1:1;
// the page scales the canvas with CSS.
#include <emscripten.h>

#include <algorithm>

#include "platform/graphics.h"
#include "platform/web/web.h"

namespace {
uint32_t screen[screenWidth * screenHeight];

// 0x00RRGGBB as the bytes R, G, B, 255 that ImageData wants.
uint32_t rgbaBytes(uint32_t rgb) {
  return 0xFF000000u | (rgb & 0xFFu) << 16 | (rgb & 0xFF00u) | (rgb >> 16 & 0xFFu);
}
}  // namespace

// The ImageData over the screen copy is made anew only when the memory grew.
EM_JS(void, putOnCanvas, (const uint32_t* rgba, int x, int y, int w, int h), {
  var canvas = document.getElementById('screen');
  if (!canvas.spritewerkImage) performance.mark('spritewerk-first-frame');  // for bench/run
  // desynchronized: the canvas is shown without a pass through the page's compositing, which
  // costs the tab twice the CPU of a cursor move where the page is drawn in software.
  if (!canvas.spritewerkImage || canvas.spritewerkImage.data.buffer !== HEAPU8.buffer) {
    canvas.spritewerkContext = canvas.getContext('2d', {alpha: false, desynchronized: true});
    canvas.spritewerkImage = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 800 * 600 * 4), 800, 600);
  }
  canvas.spritewerkContext.putImageData(canvas.spritewerkImage, 0, 0, x, y, w, h);
});

void presentOnCanvas(const uint8_t* frame, std::span<const DirtyRect> changed) {
  for (const DirtyRect& r : changed) {
    int x1 = std::max(r.x1, 0), x2 = std::min(r.x2, screenWidth - 1);
    int y1 = std::max(r.y1, 0), y2 = std::min(r.y2, screenHeight - 1);
    if (x1 > x2 || y1 > y2) continue;
    convertToRgb(frame, r, screen, screenWidth, 1);
    for (int y = y1; y <= y2; ++y)
      for (uint32_t* p = screen + y * screenWidth + x1; p <= screen + y * screenWidth + x2; ++p) *p = rgbaBytes(*p);
    putOnCanvas(screen, x1, y1, x2 - x1 + 1, y2 - y1 + 1);
  }
}
