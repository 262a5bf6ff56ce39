/*
 * Splits lines into words and turns words into checked values for the command parsers. Whatever
 * does not fit ends in malformed(), which throws, so a caller needs no error check of its own.
 */
#include "replay/words.h"

#include <charconv>

#include "platform/graphics.h"
#include "platform/text.h"

void malformed(std::string message) { throw Malformed{std::move(message)}; }

bool blank(char c) { return c == ' ' || c == '\t'; }

// The words are views into s, so its characters must outlive them. Runs of blanks give no empty
// words.
std::vector<std::string_view> splitWords(std::string_view s) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && blank(s[i])) ++i;
    size_t start = i;
    while (i < s.size() && !blank(s[i])) ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

int64_t number(std::string_view word, int64_t low, int64_t high, std::string_view what) {
  int64_t n = 0;
  // from_chars stops at the first character that does not fit, so "2x" is caught by the test of
  // end; a number too large for int64_t is caught by ec.
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
  if (ec != std::errc() || end != word.data() + word.size() || n < low || n > high)
    malformed(std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
              std::to_string(high) + ", not '" + std::string(word) + "'");
  return n;
}

void wantWords(const std::vector<std::string_view>& words, size_t count, std::string_view form) {
  if (words.size() != count) malformed("expected: " + std::string(form));
}

bool choice(std::string_view word, std::string_view yes, std::string_view no, std::string_view form) {
  if (word == yes) return true;
  if (word == no) return false;
  malformed("expected: " + std::string(form));
}

std::string cp437Text(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    size_t start = i;
    // decodeUtf8 moves i past the character, which is why the loop has no step.
    char32_t u = cp437detail::decodeUtf8(utf8, i);
    unsigned char c = cp437detail::fromUnicode(u);
    // A '?' stands for a character without a CP437 code, so only a '?' that was not written as one
    // is refused.
    if (c == '?' && u != '?') malformed(joined({"'", utf8.substr(start, i - start), "' is not in code page 437"}));
    out += static_cast<char>(c);
  }
  return out;
}

int colourNumber(std::string_view word) { return static_cast<int>(number(word, 0, 255, "a colour")); }
int xNumber(std::string_view word) { return static_cast<int>(number(word, 0, screenWidth - 1, "x")); }
int yNumber(std::string_view word) { return static_cast<int>(number(word, 0, screenHeight - 1, "y")); }
