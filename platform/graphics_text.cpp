// Texts in the 8 x 14 font, across and turned upwards.
#include "platform/font.h"
#include "platform/graphics_core.h"

using namespace gfx;

namespace {
constexpr int glyphWidth = 8;
constexpr int glyphHeight = 14;
constexpr size_t maxVerticalChars = 128;

bool fontPixel(unsigned char code, int r, int c) { return fontGlyphs[code][r] & (0x80 >> c); }
}  // namespace

void drawText(int mode, int foreground, int background, std::string_view text, int x, int y) {
  displayTick();
  uint8_t fg = static_cast<uint8_t>(foreground), bg = static_cast<uint8_t>(background);
  ChangeBox box;
  for (size_t i = 0; i < text.size(); ++i) {
    int left = x + glyphWidth * static_cast<int>(i);
    if (left >= screenWidth) break;
    unsigned char code = static_cast<unsigned char>(text[i]);
    for (int r = 0; r < glyphHeight; ++r)
      for (int c = 0; c < glyphWidth; ++c) plot(mode, fontPixel(code, r, c) ? fg : bg, left + c, y + r, box);
  }
  box.report();
}

// Turned 90 degrees anticlockwise: glyph row r is column x + r, glyph
// column c the row c pixels above the character's bottom row.
void drawTextVertical(int mode, int foreground, int background, std::string_view text, int x, int y) {
  displayTick();
  uint8_t fg = static_cast<uint8_t>(foreground), bg = static_cast<uint8_t>(background);
  ChangeBox box;
  size_t count = std::min(text.size(), maxVerticalChars);
  for (size_t i = 0; i < count; ++i) {
    int bottom = y - glyphWidth * static_cast<int>(i);
    if (bottom < 0) break;
    unsigned char code = static_cast<unsigned char>(text[i]);
    for (int r = 0; r < glyphHeight; ++r)
      for (int c = 0; c < glyphWidth; ++c) plot(mode, fontPixel(code, r, c) ? fg : bg, x + r, bottom - c, box);
  }
  box.report();
}
