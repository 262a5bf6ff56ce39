/*
 * Writes the JSON that describes a sheet by joining text, first the frames and then the meta part.
 * The cell size and the column count are worked out once in sheetJson and passed down, so places
 * of frames and the size of the whole agree. Pixel measures are multiplied by the scale, as the
 * exported image is enlarged by it.
 */
#include "convert/sheet_data.h"

#include <algorithm>

#include "formats/png_sheet.h"
#include "platform/text.h"

namespace {
std::string rect(int x, int y, int w, int h) {
  return "{ \"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + ", \"w\": " + std::to_string(w) +
         ", \"h\": " + std::to_string(h) + " }";
}

std::string sizeJson(int w, int h) { return "{ \"w\": " + std::to_string(w) + ", \"h\": " + std::to_string(h) + " }"; }
}  // namespace

std::string jsonString(std::string_view text) {
  static const char hex[] = "0123456789abcdef";
  std::string out = "\"";
  // The unsigned type matters: as signed char, bytes from 0x80 up could be negative and would be
  // taken for control characters.
  for (unsigned char c : validUtf8(text)) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      out += {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// Adding 30, half the divisor, rounds to the nearest: 4 retraces give 4030 / 60 = 67 ms.
int frameMilliseconds(int retraces) { return (retraces * 1000 + 30) / 60; }

namespace {
// "NAME N.EXT" of the sheet's image: the frame's name, as sprite tools give it.
std::string frameName(const std::string& image, int k) {
  // The number goes before the last dot: "hero.png" with k = 1 gives "hero 1.png". A name with no
  // dot, or only a leading one, gets it at the end.
  size_t dot = image.rfind('.');
  if (dot == std::string::npos || dot == 0) dot = image.size();
  return image.substr(0, dot) + " " + std::to_string(k) + image.substr(dot);
}

// Frame k's fields after its name, in cells of the sheet's size.
std::string frameFields(const PictureSet& set, const SheetData& data, int k, int columns, CellSize cell) {
  auto [cellWidth, cellHeight] = cell;
  const Picture& picture = set.pictures[k];
  // With 3 columns, cells of 16 x 24 and scale 2, frame 4 is in column 1 of row 1, so x = 32 and y
  // = 48.
  int n = data.scale, x = k % columns * cellWidth * n, y = k / columns * cellHeight * n;
  // A picture smaller than its cell sits at the cell's top left, which is why spriteSourceSize
  // starts at 0, 0.
  bool trimmed = picture.width != cellWidth || picture.height != cellHeight;
  return "    \"frame\": " + rect(x, y, picture.width * n, picture.height * n) + ",\n" +
         "    \"rotated\": false,\n    \"trimmed\": " + std::string(trimmed ? "true" : "false") + ",\n" +
         "    \"spriteSourceSize\": " + rect(0, 0, picture.width * n, picture.height * n) + ",\n" +
         "    \"sourceSize\": " + sizeJson(cellWidth * n, cellHeight * n) + ",\n" +
         "    \"duration\": " + std::to_string(frameMilliseconds(data.pauses[k])) + " }";
}

std::string frames(const PictureSet& set, const SheetData& data, int columns, CellSize cell) {
  bool hash = data.layout == DataLayout::hash;
  int count = static_cast<int>(set.pictures.size());
  std::string json = hash ? "{ \"frames\": {\n" : "{ \"frames\": [\n";
  for (int k = 0; k < count; ++k) {
    std::string name = jsonString(frameName(data.image, k));
    // Opens the frame's object, which frameFields closes. In the hash layout the name is the key,
    // so it must be unique; k makes it so.
    json += hash ? "  " + name + ": {\n" : "  { \"filename\": " + name + ",\n";
    // JSON allows no comma after the last element.
    json += frameFields(set, data, k, columns, cell) + (k + 1 < count ? ",\n" : "\n");
  }
  return json + (hash ? " },\n" : " ],\n");
}
}  // namespace

// Needs at least one picture and data.columns of at least 1, as the row count divides by the
// columns.
std::string sheetJson(const PictureSet& set, const SheetData& data) {
  CellSize cell = cellSizeOf(set.pictures);
  auto [cellWidth, cellHeight] = cell;
  int count = static_cast<int>(set.pictures.size());
  // The rows round up: 5 pictures in 3 columns give (5 + 2) / 3 = 2. Empty cells of the last row
  // count in the sheet's size.
  int columns = std::min(data.columns, count), rows = (count + columns - 1) / columns, n = data.scale;
  std::string json = frames(set, data, columns, cell);
  json += " \"meta\": {\n  \"app\": \"spritewerk-convert\",\n  \"version\": \"" SW_VERSION "\",\n";
  json += "  \"image\": " + jsonString(data.image) + ",\n  \"format\": \"I8\",\n";
  json += "  \"size\": " + sizeJson(columns * cellWidth * n, rows * cellHeight * n) + ",\n";
  json += "  \"scale\": \"" + std::to_string(n) + "\",\n";
  // The tag's end is inclusive, hence count - 1.
  json += "  \"frameTags\": [ { \"name\": \"sequence\", \"from\": 0, \"to\": " + std::to_string(count - 1) +
          ", \"direction\": \"" + (data.pingPong ? "pingpong" : "forward") + "\" } ]\n }\n}\n";
  return json;
}
