#include "convert/sheet_data.h"

#include <algorithm>

#include "formats/png_sheet.h"

namespace {
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      static const char hex[] = "0123456789abcdef";
      out += "\\u00";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string rect(int x, int y, int w, int h) {
  return "{ \"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + ", \"w\": " + std::to_string(w) +
         ", \"h\": " + std::to_string(h) + " }";
}

std::string size(int w, int h) { return "{ \"w\": " + std::to_string(w) + ", \"h\": " + std::to_string(h) + " }"; }
}  // namespace

int frameMilliseconds(int retraces) { return (retraces * 1000 + 30) / 60; }

std::string sheetJson(const PictureSet& set, const SheetData& data) {
  auto [cellWidth, cellHeight] = cellSizeOf(set.pictures);
  int count = static_cast<int>(set.pictures.size());
  int columns = std::min(data.columns, count), rows = (count + columns - 1) / columns, n = data.scale;
  std::string json = "{ \"frames\": [\n";
  for (int k = 0; k < count; ++k) {
    const Picture& picture = set.pictures[k];
    int x = k % columns * cellWidth * n, y = k / columns * cellHeight * n;
    bool trimmed = picture.width != cellWidth || picture.height != cellHeight;
    json += "  { \"filename\": " + quoted(data.image + " " + std::to_string(k)) + ",\n";
    json += "    \"frame\": " + rect(x, y, picture.width * n, picture.height * n) + ",\n";
    json += "    \"rotated\": false,\n    \"trimmed\": " + std::string(trimmed ? "true" : "false") + ",\n";
    json += "    \"spriteSourceSize\": " + rect(0, 0, picture.width * n, picture.height * n) + ",\n";
    json += "    \"sourceSize\": " + size(cellWidth * n, cellHeight * n) + ",\n";
    json += "    \"duration\": " + std::to_string(frameMilliseconds(data.delayRetraces)) + " }";
    json += k + 1 < count ? ",\n" : "\n";
  }
  json += " ],\n \"meta\": {\n  \"app\": \"spritewerk-convert\",\n  \"version\": \"" SW_VERSION "\",\n";
  json += "  \"image\": " + quoted(data.image) + ",\n  \"format\": \"I8\",\n";
  json += "  \"size\": " + size(columns * cellWidth * n, rows * cellHeight * n) + ",\n";
  json += "  \"scale\": \"" + std::to_string(n) + "\",\n";
  json += "  \"frameTags\": [ { \"name\": \"sequence\", \"from\": 0, \"to\": " + std::to_string(count - 1) +
          ", \"direction\": \"" + (data.pingPong ? "pingpong" : "forward") + "\" } ]\n }\n}\n";
  return json;
}
