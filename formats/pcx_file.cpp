#include "formats/pcx_file.h"

#include <algorithm>

namespace {
constexpr size_t headerSize = 128;
constexpr int maxRun = 63;
constexpr uint8_t runFlag = 0xC0;
constexpr uint8_t paletteMark = 0x0C;

void putWord(std::vector<uint8_t>& out, size_t offset, int value) {
  out[offset] = static_cast<uint8_t>(value & 0xFF);
  out[offset + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

void writeHeader(std::vector<uint8_t>& out, int w, int h, int bytesPerLine, int screenWidth, int screenHeight) {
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

std::vector<uint8_t> encodePcx(const Picture& image, int screenWidth, int screenHeight, const ColourTable& palette) {
  int w = image.width, h = image.height;
  if (w < 2 || h < 2) return {};
  int bytesPerLine = (w + 1) / 2 * 2;
  std::vector<uint8_t> out;
  writeHeader(out, w, h, bytesPerLine, screenWidth, screenHeight);
  // Readers take bytesPerLine bytes a line, so an odd width gets a pad byte.
  std::vector<uint8_t> line(bytesPerLine, 0);
  for (int y = 0; y < h; ++y) {
    std::copy_n(image.pixels.begin() + static_cast<ptrdiff_t>(y) * w, w, line.begin());
    encodeLine(out, line.data(), bytesPerLine);
  }
  out.push_back(paletteMark);
  for (uint32_t colour : palette) {
    out.push_back(static_cast<uint8_t>(colour >> 16));
    out.push_back(static_cast<uint8_t>(colour >> 8));
    out.push_back(static_cast<uint8_t>(colour));
  }
  return out;
}
