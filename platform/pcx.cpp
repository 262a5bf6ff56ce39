// The screen as a 256-colour PCX file (version 5, run-length encoded).
#include "platform/graphics.h"
#include "platform/palette.h"

namespace {
constexpr size_t headerSize = 128;
constexpr int maxRun = 63;
constexpr uint8_t runFlag = 0xC0;
constexpr uint8_t paletteMark = 0x0C;

void putWord(std::vector<uint8_t>& out, size_t offset, int value) {
  out[offset] = static_cast<uint8_t>(value & 0xFF);
  out[offset + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

void writeHeader(std::vector<uint8_t>& out, int w, int h, int bytesPerLine) {
  out.assign(headerSize, 0);
  out[0] = 10;  // ZSoft
  out[1] = 5;   // version with a 256-colour palette
  out[2] = 1;   // run-length encoded
  out[3] = 8;   // bits per pixel
  putWord(out, 8, w - 1);
  putWord(out, 10, h - 1);
  putWord(out, 12, screenWidth);
  putWord(out, 14, screenHeight);
  out[65] = 1;  // one colour plane
  putWord(out, 66, bytesPerLine);
  putWord(out, 68, 1);  // colour palette
}

// One line by itself: runs of 2..63 equal bytes, and single bytes that
// would read as a run count, become count and value.
void encodeLine(std::vector<uint8_t>& out, const uint8_t* line, int n) {
  for (int i = 0; i < n;) {
    uint8_t v = line[i];
    int run = 1;
    while (i + run < n && run < maxRun && line[i + run] == v) ++run;
    if (run > 1 || v >= runFlag) out.push_back(static_cast<uint8_t>(runFlag + run));
    out.push_back(v);
    i += run;
  }
}
}  // namespace

std::vector<uint8_t> encodeScreenPcx(int x1, int y1, int x2, int y2) {
  if (x1 < 0 || x1 >= x2 || x2 >= screenWidth || y1 < 0 || y1 >= y2 || y2 >= screenHeight) return {};
  int w = x2 - x1 + 1, h = y2 - y1 + 1;
  int bytesPerLine = (w + 1) / 2 * 2;
  std::vector<uint8_t> out;
  writeHeader(out, w, h, bytesPerLine);
  // Readers take bytesPerLine bytes a line, so an odd width gets a pad byte.
  std::vector<uint8_t> line(bytesPerLine, 0);
  const uint8_t* frame = framebuffer();
  for (int y = y1; y <= y2; ++y) {
    std::copy(frame + y * screenWidth + x1, frame + y * screenWidth + x2 + 1, line.begin());
    encodeLine(out, line.data(), bytesPerLine);
  }
  out.push_back(paletteMark);
  const PaletteEntry* palette = paletteTable();
  for (int c = 0; c < 256; ++c) {
    out.push_back(static_cast<uint8_t>(palette[c].red * 4));
    out.push_back(static_cast<uint8_t>(palette[c].green * 4));
    out.push_back(static_cast<uint8_t>(palette[c].blue * 4));
  }
  return out;
}
