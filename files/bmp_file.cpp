#include <algorithm>

#include "files/picture_file.h"
#include "platform/dos/dosfs.h"
#include "platform/graphics.h"
#include "store/slots.h"
#include "store/state.h"

namespace {
constexpr int bmpHeaderBytes = 34;  // up to the compression field
constexpr int compressionNone = 0;
constexpr int compressionRle8 = 1;
// Far more than any 48 x 48 picture needs in RLE8; the rest is not read.
constexpr int rle8ReadLimit = 65536;

int word16(const std::vector<uint8_t>& b, int at) { return b[at] | b[at + 1] << 8; }

// The pixels of the picture, row 0 the top row, each w bytes.
using Rows = std::vector<uint8_t>;

// Rows padded to a multiple of 4 bytes, exactly h of them, bottom row first.
Rows decodePaddedRows(DosFile* file, int w, int h) {
  int stride = (w + 3) / 4 * 4;
  std::vector<uint8_t> data = readBlock(file, stride * h);
  Rows rows(static_cast<size_t>(w * h), 0);
  for (int r = 0; r < h; ++r)
    std::copy_n(data.begin() + r * stride, w, rows.begin() + (h - 1 - r) * w);
  return rows;
}

// RLE8: runs, end of line, end of picture, deltas and absolute runs, each
// pixel outside the picture dropped; pixels the data never reaches stay 0.
Rows decodeRle8(DosFile* file, int w, int h) {
  std::vector<uint8_t> data(rle8ReadLimit);
  data.resize(dosRead(file, data.data(), data.size()));
  Rows rows(static_cast<size_t>(w * h), 0);
  int x = 0, y = 0;  // y counts rows from the bottom
  auto put = [&](uint8_t colour) {
    if (x < w && y < h) rows[static_cast<size_t>((h - 1 - y) * w + x)] = colour;
    ++x;
  };
  size_t i = 0;
  while (i + 1 < data.size() && y < h) {
    int count = data[i], value = data[i + 1];
    i += 2;
    if (count > 0) {
      for (int n = 0; n < count; ++n) put(static_cast<uint8_t>(value));
    } else if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      break;
    } else if (value == 2) {
      if (i + 1 >= data.size()) break;
      x += data[i];
      y += data[i + 1];
      i += 2;
    } else {
      for (int n = 0; n < value && i < data.size(); ++n) put(data[i++]);
      i += value % 2;  // absolute runs end on a word boundary
    }
  }
  return rows;
}
}  // namespace

BmpHeader readBmpHeader(DosFile* file) {
  dosSeek(file, 0);
  std::vector<uint8_t> b = readBlock(file, bmpHeaderBytes);
  BmpHeader header{false, word16(b, 18), word16(b, 22), word16(b, 10), false};
  int bitsPerPixel = word16(b, 28);
  int compression = word16(b, 30) | word16(b, 32) << 16;
  header.rle8 = compression == compressionRle8;
  header.accepted = b[0] == 'B' && b[1] == 'M' && header.dataOffset == bmpDataOffset &&
                    validPictureSize(header.width, header.height) && bitsPerPixel == 8 &&
                    (compression == compressionNone || header.rle8);
  return header;
}

void readBmpPixels(DosFile* file, bool rle8) {
  int w = slotTable.width[state.currentSlot], h = slotTable.height[state.currentSlot];
  Rows rows = rle8 ? decodeRle8(file, w, h) : decodePaddedRows(file, w, h);
  int x0 = slotOriginX(), y0 = slotOriginY();
  // Drawn bottom row first, as the file stores them.
  for (int y = h - 1; y >= 0; --y)
    for (int x = 0; x < w; ++x) setPixel(modeReplace, rows[static_cast<size_t>(y * w + x)], x0 + x, y0 + y);
}
