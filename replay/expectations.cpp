/*
 * Parses the expect commands of a replay script and judges them on the screen, the shared state
 * and files under player.base. A parser refuses a bad line through malformed and leaves what it
 * read in the Command, whose fields mean different things from command to command. The matching
 * judge later takes that Command as const and returns a Verdict, which stays at its defaults when
 * the expectation holds. A failed Verdict words the expected and the found side alike, and stepOf
 * turns it into the Step that a row's run returns.
 */
#include "replay/expectations.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/backend.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/sha256.h"
#include "platform/text.h"
#include "replay/player.h"
#include "replay/words.h"
#include "store/state.h"
#include "store/state_names.h"

namespace {
// The framebuffer holds one colour number per pixel, row after row. Callers must keep x and y on
// the screen, as the index is not checked.
int screenAt(int x, int y) { return framebuffer()[y * screenWidth + x]; }

Verdict failed(std::string expected, std::string found) { return {false, std::move(expected), std::move(found)}; }

std::string at(int x, int y) { return joined({"(", std::to_string(x), ", ", std::to_string(y), ")"}); }

// --- text ---------------------------------------------------------------------
// The colour drawText gives pixel (col, row) of a cell showing code.
int glyphColour(unsigned char code, int col, int row, int fg, int bg) {
  // The highest bit is the leftmost pixel: a row byte of 0x90 gives fg in columns 0 and 3 and bg
  // in the others.
  return fontGlyphs[code][row] & (0x80 >> col) ? fg : bg;
}

// The first on-screen pixel of the cell at (x, y) that does not show code;
// false when there is none.
bool cellDiffers(int x, int y, unsigned char code, int fg, int bg, int& dx, int& dy) {
  // Both loops stop at the screen's edge, so a cell that hangs over the right or bottom side is
  // judged by its visible part. dx and dy are written just when a difference is found.
  for (int row = 0; row < glyphHeight && y + row < screenHeight; ++row)
    for (int col = 0; col < glyphWidth && x + col < screenWidth; ++col)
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
  // The expected code goes first because several codes can share one glyph; otherwise a matching
  // cell could be reported as another character.
  if (!cellDiffers(x, y, expected, fg, bg, dx, dy)) return expected;
  if (!cellDiffers(x, y, ' ', fg, bg, dx, dy)) return ' ';
  for (int code = 0; code < 256; ++code)
    if (!cellDiffers(x, y, static_cast<unsigned char>(code), fg, bg, dx, dy)) return static_cast<unsigned char>(code);
  return '?';
}

std::string shownText(const Command& c) {
  std::string shown;
  // Stops at the right edge as judgeText does, so the reported text can be shorter than the
  // expected one.
  for (size_t i = 0; i < c.text.size() && c.x1 + glyphWidth * static_cast<int>(i) < screenWidth; ++i)
    shown += static_cast<char>(cellCode(c.x1 + glyphWidth * static_cast<int>(i), c.y1, c.text[i], c.colour, c.background));
  return shown;
}

std::string colours(const Command& c) {
  return joined({" in ", std::to_string(c.colour), " on ", std::to_string(c.background)});
}

// expect text ROW COL FG BG "TEXT" and expect textpx X Y FG BG "TEXT": the
// text runs from the first to the last double quote of the line.
void parseTextAt(const ScriptLine& line, bool cells, Command& c) {
  // The whole line is used instead of its words because the quoted text may hold blanks. Taking
  // the last quote as the end lets the text contain quotes: "a "b" c" checks a "b" c.
  std::string_view text = line.text;
  size_t first = text.find('"'), last = text.rfind('"');
  std::string_view form = cells ? "expect text ROW COL FG BG \"TEXT\"" : "expect textpx X Y FG BG \"TEXT\"";
  // With a single quote on the line first equals last, so this refuses a missing closing quote as
  // well as a missing text.
  if (first == std::string_view::npos || first == last) malformed("expected: " + std::string(form));
  std::vector<std::string_view> w = splitWords(text.substr(0, first));
  wantWords(w, 6, form);
  if (!splitWords(text.substr(last + 1)).empty()) malformed("nothing may follow the closing quote");
  if (cells) {
    // The cell form names the row before the column, the pixel form x before y, hence the swapped
    // word indexes. The limits admit the last cell that still starts on the screen.
    c.x1 = glyphWidth * static_cast<int>(number(w[3], 0, (screenWidth - 1) / glyphWidth, "a column"));
    c.y1 = glyphHeight * static_cast<int>(number(w[2], 0, (screenHeight - 1) / glyphHeight, "a row"));
  } else {
    c.x1 = xNumber(w[2]);
    c.y1 = yNumber(w[3]);
  }
  c.colour = colourNumber(w[4]);
  c.background = colourNumber(w[5]);
  // After the conversion one byte stands for one cell, which the judge's indexing relies on.
  c.text = cp437Text(text.substr(first + 1, last - first - 1));
  if (c.text.empty()) malformed("an empty text checks nothing");
}

// --- state --------------------------------------------------------------------
// #rrggbb: lower-case when written, either case when read.
std::string colourText(uint32_t rgb) {
  // Room for the #, six digits and the closing zero; the mask keeps the number within six digits.
  // 0x00FF80 becomes #00ff80.
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", rgb & 0xFFFFFF);
  return text;
}

int colourWord(std::string_view word) {
  int rgb = 0;
  const char* end = word.data() + word.size();
  // The size is tested first so that word[0] and word[1] exist. from_chars must consume all six
  // digits, and because it accepts a minus sign, a sign after the # is refused separately. #00FF80
  // reads as 65408.
  if (word.size() != 7 || word[0] != '#' || std::from_chars(word.data() + 1, end, rgb, 16).ptr != end ||
      word[1] == '-' || word[1] == '+')
    malformed("'" + std::string(word) + "' is not a colour #rrggbb");
  return rgb;
}

// Turns one script word into the int that row.read gives for the same kind. Plain numbers are held
// to the signed 16-bit range.
int stateWord(StateValue kind, std::string_view word) {
  switch (kind) {
    case StateValue::number: return static_cast<int>(number(word, INT16_MIN, INT16_MAX, "a value"));
    case StateValue::flag: return choice(word, "true", "false", "true or false");
    case StateValue::pause:
      return word == "none" ? pauseNone : static_cast<int>(number(word, INT16_MIN, INT16_MAX, "a value or none"));
    case StateValue::colour: return colourWord(word);
  }
  return 0;
}

// The counterpart of stateWord. judgeState compares these texts and not the ints, so a flag held
// as 2 reads true and equals an expected true.
std::string stateText(StateValue kind, int value) {
  switch (kind) {
    case StateValue::number: return std::to_string(value);
    case StateValue::flag: return value ? "true" : "false";
    case StateValue::pause: return value == pauseNone ? "none" : std::to_string(value);
    case StateValue::colour: return colourText(static_cast<uint32_t>(value));
  }
  return "";
}

// NAME or NAME[k]: the row, and k in amount.
const StateName& stateName(std::string_view name, Command& c) {
  size_t open = name.find('[');
  std::string_view plain = name.substr(0, open);
  const StateName* row = findStateName(plain);
  bool indexed = open != std::string_view::npos;
  // row is tested before it is used. An index must be given exactly when the row has indexes, so a
  // plain name for an indexed value is refused too. malformed must not return, since row is
  // dereferenced below.
  if (!row || indexed != (row->indexes > 0) || (indexed && name.back() != ']'))
    malformed("unknown state name '" + std::string(name) + "'");
  // The length leaves out the name and both brackets: for NAME[12], open is 4 and the size 8, so
  // two characters are taken.
  if (indexed) c.amount = number(name.substr(open + 1, name.size() - open - 2), 0, row->indexes - 1, "an index");
  return *row;
}

// Joins all values of a row with blanks, either the script's or the ones read now at index
// c.amount. Both sides must come from here so that equal values give equal texts.
std::string stateValues(const StateName& row, const Command& c, bool expected) {
  std::string out;
  for (int i = 0; i < row.count; ++i) {
    if (i) out += ' ';
    out += stateText(row.kind, expected ? c.values[i] : row.read(static_cast<int>(c.amount), i));
  }
  return out;
}

// --- files --------------------------------------------------------------------
std::string describeFile(const std::filesystem::path& path) {
  // The error_code overloads keep a file system error from throwing in the middle of a run; a path
  // that cannot be examined is described as no file.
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

int hexByte(std::string_view word) {
  int b = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), b, 16);
  if (word.size() != 2 || ec != std::errc() || end != word.data() + 2)
    malformed("'" + std::string(word) + "' is not a byte of two hex digits");
  return b;
}

// Compares just the start of the file, as many bytes as the script lists. A longer file passes,
// while a shorter one yields fewer bytes and fails: 4A 4B against a file holding only 4A reports
// 4A as found.
Verdict judgeFileBytes(const Command& c, const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return failed("starts with " + hexBytes(c.values), describeFile(path));
  std::ifstream in(path, std::ios::binary);
  // Bytes are stored as unsigned values, so that 0xFF is 255 as in the script and not -1.
  std::vector<int> found;
  char ch;
  while (found.size() < c.values.size() && in.get(ch)) found.push_back(static_cast<unsigned char>(ch));
  if (found == c.values) return {};
  return failed("starts with " + hexBytes(c.values),
                "starts with " + hexBytes(found) + " (" + describeFile(path) + ")");
}

Verdict judgeFileSize(const Command& c, const std::filesystem::path& path) {
  std::error_code ec;
  // On an error file_size returns the largest uintmax_t, which no size from 0 to INT64_MAX can
  // equal, so a failed query never passes.
  if (std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) == static_cast<uintmax_t>(c.amount))
    return {};
  return failed("a file of " + std::to_string(c.amount) + " bytes", describeFile(path));
}
}  // namespace

Step stepOf(const Verdict& v) {
  // The default Step must carry replayPassed, because holdsNow tests for that status.
  if (v.passed) return {};
  return {1, "  expected: " + v.expected + "\n  found:    " + v.found + "\n"};
}

bool holdsNow(const Command& c) {
  // A fresh player is used, so a judge sees the default values of whatever else it reads from it,
  // such as the outcome.
  Player player;
  player.base = ".";
  return c.row->run(c, player).status == replayPassed;
}

void parsePixel(const ScriptLine& line, Command& c) {
  wantWords(line.words, 5, "expect pixel X Y C");
  // A pixel is a rectangle of one by one, which lets judgeRect serve both commands.
  c.x1 = c.x2 = xNumber(line.words[2]);
  c.y1 = c.y2 = yNumber(line.words[3]);
  c.colour = colourNumber(line.words[4]);
}

void parseRect(const ScriptLine& line, Command& c) {
  const std::vector<std::string_view>& w = line.words;
  wantWords(w, 7, "expect rect X1 Y1 X2 Y2 C");
  int xa = xNumber(w[2]), ya = yNumber(w[3]), xb = xNumber(w[4]), yb = yNumber(w[5]);
  // The corners may be given in any order. judgeRect counts upwards, so without the sorting a
  // reversed pair would test no pixel and pass. Corners 10 5 and 3 8 become x 3 to 10 and y 5 to
  // 8.
  c.x1 = std::min(xa, xb);
  c.x2 = std::max(xa, xb);
  c.y1 = std::min(ya, yb);
  c.y2 = std::max(ya, yb);
  c.colour = colourNumber(w[6]);
}

Verdict judgeRect(const Command& c, const Player&) {
  // Both corners belong to the rectangle. The scan goes row by row and reports the first pixel
  // that differs.
  for (int y = c.y1; y <= c.y2; ++y)
    for (int x = c.x1; x <= c.x2; ++x)
      if (screenAt(x, y) != c.colour)
        return failed("colour " + std::to_string(c.colour),
                      "colour " + std::to_string(screenAt(x, y)) + " at " + at(x, y));
  return {};
}

void parseColour(const ScriptLine& line, Command& c) {
  wantWords(line.words, 5, "expect colour X Y #rrggbb");
  c.x1 = xNumber(line.words[2]);
  c.y1 = yNumber(line.words[3]);
  c.colour = colourWord(line.words[4]);
}

Verdict judgeColour(const Command& c, const Player&) {
  // The framebuffer and the ink plane share one index. The same colour number can show differently
  // by its ink, so rgbOfInk needs both, and a failure names both.
  int i = c.y1 * screenWidth + c.x1;
  uint32_t shown = rgbOfInk(framebuffer()[i], inkPlane()[i]);
  if (shown == static_cast<uint32_t>(c.colour)) return {};
  return failed(colourText(static_cast<uint32_t>(c.colour)),
                colourText(shown) + " (colour " + std::to_string(screenAt(c.x1, c.y1)) +
                    (inkPlane()[i] == inkPicture ? ", a picture's" : ", the program's") + ")");
}

void parseText(const ScriptLine& line, Command& c) { parseTextAt(line, true, c); }
void parseTextPx(const ScriptLine& line, Command& c) { parseTextAt(line, false, c); }

Verdict judgeText(const Command& c, const Player&) {
  for (size_t i = 0; i < c.text.size(); ++i) {
    int x = c.x1 + glyphWidth * static_cast<int>(i), dx, dy;
    // Cells beyond the right edge cannot be seen and are not judged; x only grows, so the rest of
    // the text lies outside too.
    if (x >= screenWidth) break;
    if (cellDiffers(x, c.y1, static_cast<unsigned char>(c.text[i]), c.colour, c.background, dx, dy))
      return failed(joined({"\"", utf8FromCp437(c.text), "\"", colours(c)}),
                    joined({"\"", utf8FromCp437(shownText(c)), "\"", colours(c), ", first difference at ", at(dx, dy),
                            ": colour ", std::to_string(screenAt(dx, dy))}));
  }
  return {};
}

// The name is kept and looked up again when judged.
void parseState(const ScriptLine& line, Command& c) {
  const std::vector<std::string_view>& w = line.words;
  if (w.size() < 4) malformed("expected: expect state NAME VALUE");
  const StateName& row = stateName(w[2], c);
  // The first three words are expect, state and the name. A row of three values therefore needs a
  // line of six words.
  if (w.size() - 3 != static_cast<size_t>(row.count))
    malformed(std::string(w[2]) + " takes " + std::to_string(row.count) + " value(s)");
  c.text = w[2];
  for (size_t i = 3; i < w.size(); ++i) c.values.push_back(stateWord(row.kind, w[i]));
}

Verdict judgeState(const Command& c, const Player&) {
  // The name was checked when parsed, so this is just the lookup. It writes the index again, and c
  // is const, so a scratch Command takes it while stateValues uses the one in c.
  Command scratch;
  const StateName& row = stateName(c.text, scratch);
  std::string expected = stateValues(row, c, true), found = stateValues(row, c, false);
  if (expected == found) return {};
  return failed(c.text + " " + expected, c.text + " " + found);
}

void parseFileSize(const ScriptLine& line, Command& c) {
  const std::vector<std::string_view>& w = line.words;
  if (w.size() < 4) malformed("expected: expect file PATH SIZE or expect file PATH hex BYTES...");
  c.text = w[2];
  // on records which form was written: true for hex bytes, false for a size. judgeFile chooses by
  // it.
  c.on = w[3] == "hex";
  if (!c.on) {
    wantWords(w, 4, "expect file PATH SIZE");
    c.amount = number(w[3], 0, INT64_MAX, "a size");
    return;
  }
  // At least one byte is required; with none, any regular file would pass.
  if (w.size() < 5) malformed("expected: expect file PATH hex BYTES...");
  for (size_t i = 4; i < w.size(); ++i) c.values.push_back(hexByte(w[i]));
}

Verdict judgeFile(const Command& c, const Player& player) {
  std::filesystem::path path = player.base / c.text;
  return c.on ? judgeFileBytes(c, path) : judgeFileSize(c, path);
}

void parseNoFile(const ScriptLine& line, Command& c) {
  wantWords(line.words, 3, "expect nofile PATH");
  c.text = line.words[2];
}

Verdict judgeNoFile(const Command& c, const Player& player) {
  std::filesystem::path path = player.base / c.text;
  std::error_code ec;
  // symlink_status does not follow links, so a link whose target is gone still counts as present.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return {};
  return failed("no file", describeFile(path));
}

void parseEnded(const ScriptLine& line, Command& c) {
  wantWords(line.words, 3, "expect ended STATUS");
  c.amount = number(line.words[2], 0, 255, "a status");
}

Verdict judgeEnded(const Command& c, const Player& player) {
  std::string expected = "ended with status " + std::to_string(c.amount);
  // This comes before the status is compared, because a program that still runs has no status to
  // judge.
  if (!player.outcome.ended) return failed(expected, "still running");
  if (player.outcome.status == c.amount) return {};
  return failed(expected, "ended with status " + std::to_string(player.outcome.status));
}

void parseScreen(const ScriptLine& line, Command& c) {
  wantWords(line.words, 3, "expect screen HASH");
  std::string_view hash = line.words[2];
  // judgeScreen compares the hash as text, so upper-case digits are refused here instead of
  // failing later as a different screen.
  bool hex = hash.size() == 64 && hash.find_first_not_of("0123456789abcdef") == std::string_view::npos;
  if (!hex) malformed("a screen's hash is 64 lower-case hex digits, not '" + std::string(hash) + "'");
  c.text = hash;
}

Verdict judgeScreen(const Command& c, const Player&) {
  std::string found = screenHash();
  if (found == c.text) return {};
  return failed("a screen of hash " + c.text, "a screen of hash " + found);
}
