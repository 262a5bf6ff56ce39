#include "replay/expectations.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/text.h"
#include "store/state.h"

namespace {
int screenAt(int x, int y) { return framebuffer()[y * screenWidth + x]; }

Verdict failed(std::string expected, std::string found) { return {false, std::move(expected), std::move(found)}; }

std::string at(int x, int y) { return joined({"(", std::to_string(x), ", ", std::to_string(y), ")"}); }

Verdict judgeRect(const Command& c) {
  for (int y = c.y1; y <= c.y2; ++y)
    for (int x = c.x1; x <= c.x2; ++x)
      if (screenAt(x, y) != c.colour)
        return failed("colour " + std::to_string(c.colour),
                      "colour " + std::to_string(screenAt(x, y)) + " at " + at(x, y));
  return {};
}

// --- text ---------------------------------------------------------------------
// The colour drawText gives pixel (col, row) of a cell showing code.
int glyphColour(unsigned char code, int col, int row, int fg, int bg) {
  return fontGlyphs[code][row] & (0x80 >> col) ? fg : bg;
}

// The first on-screen pixel of the cell at (x, y) that does not show code;
// false when there is none.
bool cellDiffers(int x, int y, unsigned char code, int fg, int bg, int& dx, int& dy) {
  for (int row = 0; row < 14 && y + row < screenHeight; ++row)
    for (int col = 0; col < 8 && x + col < screenWidth; ++col)
      if (screenAt(x + col, y + row) != glyphColour(code, col, row, fg, bg)) {
        dx = x + col;
        dy = y + row;
        return true;
      }
  return false;
}

// What a cell shows in these colours: the expected character when it
// matches, else the first that does (a blank first); '?' when none does.
unsigned char cellCode(int x, int y, unsigned char expected, int fg, int bg) {
  int dx, dy;
  if (!cellDiffers(x, y, expected, fg, bg, dx, dy)) return expected;
  if (!cellDiffers(x, y, ' ', fg, bg, dx, dy)) return ' ';
  for (int code = 0; code < 256; ++code)
    if (!cellDiffers(x, y, static_cast<unsigned char>(code), fg, bg, dx, dy)) return static_cast<unsigned char>(code);
  return '?';
}

std::string shownText(const Command& c) {
  std::string shown;
  for (size_t i = 0; i < c.text.size() && c.x1 + 8 * static_cast<int>(i) < screenWidth; ++i)
    shown += static_cast<char>(cellCode(c.x1 + 8 * static_cast<int>(i), c.y1, c.text[i], c.colour, c.background));
  return shown;
}

std::string colours(const Command& c) {
  return joined({" in ", std::to_string(c.colour), " on ", std::to_string(c.background)});
}

Verdict judgeText(const Command& c) {
  for (size_t i = 0; i < c.text.size(); ++i) {
    int x = c.x1 + 8 * static_cast<int>(i), dx, dy;
    if (x >= screenWidth) break;
    if (cellDiffers(x, c.y1, static_cast<unsigned char>(c.text[i]), c.colour, c.background, dx, dy))
      return failed(joined({"\"", utf8FromCp437(c.text), "\"", colours(c)}),
                    joined({"\"", utf8FromCp437(shownText(c)), "\"", colours(c), ", first difference at ", at(dx, dy),
                            ": colour ", std::to_string(screenAt(dx, dy))}));
  }
  return {};
}

// --- state --------------------------------------------------------------------
std::string stateValues(const StateField& f, const std::vector<int>* values) {
  std::string out;
  for (int i = 0; i < f.count; ++i) {
    int v = values ? (*values)[i] : f.flags ? f.flags[i] : f.numbers[i];
    if (i) out += ' ';
    out += f.flags ? (v ? "true" : "false") : f.orNone && v == pauseNone ? "none" : std::to_string(v);
  }
  return out;
}

Verdict judgeState(const Command& c) {
  std::string expected = stateValues(c.field, &c.values), found = stateValues(c.field, nullptr);
  if (expected == found) return {};
  return failed(c.text + " " + expected, c.text + " " + found);
}

// --- files --------------------------------------------------------------------
std::string describeFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return "no file";
  if (!std::filesystem::is_regular_file(path, ec)) return "not a regular file";
  return "a file of " + std::to_string(std::filesystem::file_size(path, ec)) + " bytes";
}

std::string hexBytes(const std::vector<int>& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (int b : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

Verdict judgeFileBytes(const Command& c, const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return failed("starts with " + hexBytes(c.values), describeFile(path));
  std::ifstream in(path, std::ios::binary);
  std::vector<int> found;
  char ch;
  while (found.size() < c.values.size() && in.get(ch)) found.push_back(static_cast<unsigned char>(ch));
  if (found == c.values) return {};
  return failed("starts with " + hexBytes(c.values),
                "starts with " + hexBytes(found) + " (" + describeFile(path) + ")");
}

Verdict judgeFile(const Command& c, const std::filesystem::path& base) {
  std::filesystem::path path = base / c.text;
  std::error_code ec;
  switch (c.kind) {
    case CommandKind::expectNoFile:
      if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return {};
      return failed("no file", describeFile(path));
    case CommandKind::expectFileSize:
      if (std::filesystem::is_regular_file(path, ec) &&
          std::filesystem::file_size(path, ec) == static_cast<uintmax_t>(c.amount))
        return {};
      return failed("a file of " + std::to_string(c.amount) + " bytes", describeFile(path));
    default:
      return judgeFileBytes(c, path);
  }
}

Verdict judgeEnded(const Command& c, const Outcome& outcome) {
  std::string expected = "ended with status " + std::to_string(c.amount);
  if (!outcome.ended) return failed(expected, "still running");
  if (outcome.status == c.amount) return {};
  return failed(expected, "ended with status " + std::to_string(outcome.status));
}
}  // namespace

Verdict judge(const Command& c, const std::filesystem::path& base, const Outcome& outcome) {
  switch (c.kind) {
    case CommandKind::expectPixel:
    case CommandKind::expectRect: return judgeRect(c);
    case CommandKind::expectText: return judgeText(c);
    case CommandKind::expectState: return judgeState(c);
    case CommandKind::expectFileSize:
    case CommandKind::expectFileBytes:
    case CommandKind::expectNoFile: return judgeFile(c, base);
    case CommandKind::expectEnded: return judgeEnded(c, outcome);
    default: return {};
  }
}
