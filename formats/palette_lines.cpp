// What the text palettes share: their lines and their R G B numbers.
#include <algorithm>

#include "formats/palette_kinds.h"

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::vector<std::string_view> textLines(FileBytes file) {
  std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
  std::vector<std::string_view> lines;
  // An empty file gives no lines, and a final "\n" adds no empty line: "a\r\nb\n" gives "a" and
  // "b". The views point into the file's bytes, so those must outlive them.
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // Without this stop, npos + 1 would wrap to 0, nothing would be removed and the loop would
    // never end.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string lineRefusal(int lineNumber, std::string_view what) {
  return "line " + std::to_string(lineNumber) + ": " + std::string(what);
}

bool readComponents(std::string_view line, int lineNumber, uint32_t& rgb, std::string_view& rest,
                    std::string& refusal) {
  rgb = 0;
  for (int n = 0; n < 3; ++n) {
    line = trimmed(line);
    bool negative = !line.empty() && line[0] == '-';
    // A minus sign moves the first digit to index 1, so "-5" is refused as out of range, not as
    // something that is no number.
    size_t end = negative;
    if (end >= line.size() || !isDigit(line[end])) {
      refusal = lineRefusal(lineNumber, "not a colour of three numbers 0..255");
      return false;
    }
    long value = 0;
    // The cap keeps a long row of digits from overflowing and still lies above 255: "99999" stops
    // at 1000.
    for (; end < line.size() && isDigit(line[end]); ++end) value = std::min(value * 10 + (line[end] - '0'), 1000L);
    if (end < line.size() && !isBlank(line[end])) {
      refusal = lineRefusal(lineNumber, "not a colour of three numbers 0..255");
      return false;
    }
    if (negative || value > 255) {
      refusal = lineRefusal(lineNumber, "a component out of range 0..255");
      return false;
    }
    // The first component ends up in the high byte: "1 2 3" gives 0x010203.
    rgb = rgb << 8 | static_cast<uint32_t>(value);
    line.remove_prefix(end);
  }
  rest = trimmed(line);
  return true;
}
