// Hex lists: a colour "RRGGBB" a line, either case, with an optional
// leading "#"; blank lines are allowed, nothing else.
#include "formats/palette_kinds.h"

namespace {
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool readHex(std::string_view line, uint32_t& rgb) {
  if (!line.empty() && line[0] == '#') line.remove_prefix(1);
  if (line.size() != 6) return false;
  rgb = 0;
  for (char c : line) {
    int digit = hexDigit(c);
    if (digit < 0) return false;
    rgb = rgb << 4 | static_cast<uint32_t>(digit);
  }
  return true;
}
}  // namespace

// Printable ASCII, tabs and line ends only: where a hex list may be meant.
bool isText(FileBytes file) {
  for (uint8_t b : file)
    if ((b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b > 0x7E) return false;
  return true;
}

PaletteRead readHexPalette(FileBytes file) {
  std::vector<std::string_view> lines = textLines(file);
  PaletteRead read;
  for (size_t n = 0; n < lines.size(); ++n) {
    std::string_view line = trimmed(lines[n]);
    if (line.empty()) continue;
    uint32_t rgb;
    if (!readHex(line, rgb)) return {{}, lineRefusal(static_cast<int>(n + 1), "not a colour of six hex digits")};
    read.colours.push_back(rgb);
  }
  return read;
}

std::vector<uint8_t> writeHexPalette(const ColourTable& colours) {
  static constexpr char digits[] = "0123456789abcdef";
  std::vector<uint8_t> bytes;
  for (uint32_t c : colours) {
    for (int shift = 20; shift >= 0; shift -= 4) bytes.push_back(static_cast<uint8_t>(digits[c >> shift & 0xF]));
    bytes.push_back('\n');
  }
  return bytes;
}
