// JASC palettes: "JASC-PAL", "0100", the count, then that many "R G B"
// lines (some writers add an alpha column). The count is not trusted: the
// lines that follow must match it.
#include "formats/palette_kinds.h"

namespace {
constexpr std::string_view magic = "JASC-PAL";

// Text after the three numbers passes as an alpha column when it is one to three digits worth at
// most 255; its value is then dropped.
bool isAlpha(std::string_view rest) {
  if (rest.empty() || rest.size() > 3) return false;
  int value = 0;
  for (char c : rest) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value <= 255;
}

// The count line: a decimal number, at most 6 digits.
int countOf(std::string_view line) {
  // Six digits keep the sum within an int. Larger counts than 256 are still returned, so that the
  // caller can name the number in its refusal.
  if (line.empty() || line.size() > 6) return -1;
  int count = 0;
  for (char c : line) {
    if (c < '0' || c > '9') return -1;
    count = count * 10 + (c - '0');
  }
  return count;
}
}  // namespace

bool isJascPalette(FileBytes file) { return startsWith(file, magic); }

PaletteRead readJascPalette(FileBytes file) {
  std::vector<std::string_view> lines = textLines(file);
  if (trimmed(lines[0]) != magic) return {{}, lineRefusal(1, "not \"JASC-PAL\"")};
  if (lines.size() < 2 || trimmed(lines[1]) != "0100") return {{}, lineRefusal(2, "not the version \"0100\"")};
  int count = lines.size() < 3 ? -1 : countOf(trimmed(lines[2]));
  if (count < 0) return {{}, lineRefusal(3, "not a count of colours")};
  if (count > paletteLargest) return {{}, lineRefusal(3, "a count of " + std::to_string(count) + " colours, more than 256")};
  PaletteRead read;
  size_t n = 3;
  for (; n < lines.size(); ++n) {
    std::string_view line = trimmed(lines[n]);
    if (line.empty()) continue;
    int number = static_cast<int>(n + 1);
    if (static_cast<int>(read.colours.size()) == count)
      return {{}, lineRefusal(number, "more colours than the count " + std::to_string(count))};
    uint32_t rgb;
    std::string_view rest;
    if (!readComponents(line, number, rgb, rest, read.refusal)) return read;
    if (!rest.empty() && !isAlpha(rest)) return {{}, lineRefusal(number, "not a colour of three numbers 0..255")};
    read.colours.push_back(rgb);
  }
  // The loop has already refused a surplus, so only a shortage is left. A count of 0 passes here
  // with no colours, which readPaletteFile refuses.
  if (static_cast<int>(read.colours.size()) < count)
    return {{}, "the file ends after " + std::to_string(read.colours.size()) + " of its " + std::to_string(count) +
                    " colours"};
  return read;
}

std::vector<uint8_t> writeJascPalette(const ColourTable& colours) {
  std::string text = std::string(magic) + "\r\n0100\r\n256\r\n";
  for (uint32_t c : colours)
    text += std::to_string(c >> 16 & 0xFF) + " " + std::to_string(c >> 8 & 0xFF) + " " + std::to_string(c & 0xFF) +
            "\r\n";
  return {text.begin(), text.end()};
}
