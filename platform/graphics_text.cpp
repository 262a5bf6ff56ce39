// Texts in the 8 x 14 font, across and turned upwards.
#include <array>
#include <bit>
#include <cstring>

#include "platform/font.h"
#include "platform/graphics_core.h"

using namespace gfx;

namespace {
constexpr size_t maxVerticalChars = 128;

bool fontPixel(unsigned char code, int r, int c) { return fontGlyphs[code][r] & (0x80 >> c); }

// A glyph row's bits as a mask of eight bytes, the first pixel lowest.
constexpr std::array<uint64_t, 256> rowMasks = [] {
  std::array<uint64_t, 256> masks{};
  for (int bits = 0; bits < 256; ++bits)
    for (int c = 0; c < glyphWidth; ++c)
      if (bits & (0x80 >> c)) masks[bits] |= uint64_t{0xFF} << (8 * c);
  return masks;
}();

// One glyph row across from (x, y). Replacing a row that lies on the screen,
// as every text of the system does, writes its eight pixels as one word
// on a little-endian machine.
void glyphRow(int mode, uint8_t bits, uint8_t fg, uint8_t bg, int x, int y, ChangeBox& box) {
  bool whole = mode == modeReplace && x >= 0 && x <= screenWidth - glyphWidth && y >= 0 && y < screenHeight;
  if (!whole || std::endian::native != std::endian::little) {
    for (int c = 0; c < glyphWidth; ++c) plot(mode, bits & (0x80 >> c) ? fg : bg, x + c, y, box);
    return;
  }
  constexpr uint64_t eachByte = 0x0101010101010101;
  uint64_t mask = rowMasks[bits];
  uint64_t pixels = (fg * eachByte & mask) | (bg * eachByte & ~mask);
  stamp(y, x, x + glyphWidth - 1, box);
  uint8_t* p = row(y) + x;
  uint64_t old;
  std::memcpy(&old, p, sizeof old);
  uint64_t differs = old ^ pixels;
  if (differs == 0) return;
  std::memcpy(p, &pixels, sizeof pixels);
  box.addSpan(y, x + std::countr_zero(differs) / 8, x + 7 - std::countl_zero(differs) / 8);
}
}  // namespace

void drawText(int mode, int foreground, int background, std::string_view text, int x, int y) {
  displayTick();
  uint8_t fg = static_cast<uint8_t>(foreground), bg = static_cast<uint8_t>(background);
  ChangeBox box;
  for (size_t i = 0; i < text.size(); ++i) {
    int left = x + glyphWidth * static_cast<int>(i);
    if (left >= screenWidth) break;
    unsigned char code = static_cast<unsigned char>(text[i]);
    for (int r = 0; r < glyphHeight; ++r) glyphRow(mode, fontGlyphs[code][r], fg, bg, left, y + r, box);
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
