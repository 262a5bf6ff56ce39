/*
 * Converts text between CP437 and UTF-8 and cleans strings for storing or printing. The UTF-8
 * readers hand their index to cp437detail::decodeUtf8, which moves it on by at least one byte, so
 * their loops need no step of their own and still end. Code points become bytes again in
 * appendUtf8, while escapedControls copies or escapes the original bytes.
 */
#include "platform/text.h"

const std::array<char32_t, 256> cp437ToUnicode = [] {
  std::array<char32_t, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = cp437detail::toUnicode(static_cast<unsigned char>(c));
  return table;
}();

std::string joined(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (std::string_view piece : pieces) text += piece;
  return text;
}

std::string cp437FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) out += static_cast<char>(cp437detail::fromUnicode(cp437detail::decodeUtf8(utf8, i)));
  return out;
}

namespace {
// The highest bits go into the lead byte, then six per continuation byte: U+00FC gives 0xC3 0xBC.
void appendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

void appendEscaped(std::string& out, std::string_view bytes) {
  static constexpr char hex[] = "0123456789abcdef";
  for (char c : bytes) {
    // Unsigned, or bytes from 0x80 up could give a negative index into hex; 0x9B gives \x9b.
    auto b = static_cast<unsigned char>(c);
    if (b == '\n') {
      out += "\\n";
    } else if (b == '\t') {
      out += "\\t";
    } else {
      out += {'\\', 'x', hex[b >> 4], hex[b & 15]};
    }
  }
}

bool isControl(char32_t u) { return u < 0x20 || (u >= 0x7F && u <= 0x9F); }
}  // namespace

std::string utf8FromCp437(std::string_view cp437) {
  std::string out;
  // Only a first guess: box-drawing characters take three bytes each, and the string then grows.
  out.reserve(cp437.size() * 2);
  for (char c : cp437) appendUtf8(out, cp437ToUnicode[static_cast<unsigned char>(c)]);
  return out;
}

std::string validUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) appendUtf8(out, cp437detail::decodeUtf8(text, i));
  return out;
}

std::string escapedControls(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    std::size_t start = i;
    char32_t u = cp437detail::decodeUtf8(name, i);
    std::string_view bytes = name.substr(start, i - start);
    // A genuine U+FFFD decodes to the same value but spans three bytes, so the length tells them
    // apart.
    bool malformed = u == cp437detail::replacementCharacter && bytes.size() == 1;
    if (malformed || isControl(u))
      appendEscaped(out, bytes);
    else
      out += bytes;
  }
  return out;
}
