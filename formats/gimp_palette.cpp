// GIMP palettes: "GIMP Palette", optional Name:, Columns: (and Channels:)
// lines and # comments, then a line "R G B [name]" per colour.
#include <cstdio>

#include "formats/palette_kinds.h"

namespace {
constexpr std::string_view magic = "GIMP Palette";

bool isHeaderLine(std::string_view line) {
  for (std::string_view key : {"Name:", "Columns:", "Channels:"})
    if (line.starts_with(key)) return true;
  return false;
}
}  // namespace

bool isGimpPalette(FileBytes file) { return startsWith(file, magic); }

PaletteRead readGimpPalette(FileBytes file) {
  std::vector<std::string_view> lines = textLines(file);
  PaletteRead read;
  if (trimmed(lines[0]) != magic) return {{}, lineRefusal(1, "not \"GIMP Palette\"")};
  for (size_t n = 1; n < lines.size(); ++n) {
    std::string_view line = trimmed(lines[n]);
    if (line.empty() || line[0] == '#' || isHeaderLine(line)) continue;
    uint32_t rgb;
    std::string_view name;  // a colour without one is a colour all the same
    if (!readComponents(line, static_cast<int>(n + 1), rgb, name, read.refusal)) return read;
    read.colours.push_back(rgb);
  }
  return read;
}

std::vector<uint8_t> writeGimpPalette(const ColourTable& colours) {
  std::string text = std::string(magic) + "\nName: Spritewerk\nColumns: 16\n#\n";
  for (int i = 0; i < 256; ++i) {
    char line[40];
    uint32_t c = colours[i];
    std::snprintf(line, sizeof line, "%3u %3u %3u\tIndex %d\n", c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF, i);
    text += line;
  }
  return {text.begin(), text.end()};
}
