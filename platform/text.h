#pragma once
// Texts are CP437 codes on screen; the sources are UTF-8. Literals are
// converted at compile time: "Hauptmenü"_cp.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

// Unicode code point of each CP437 code.
extern const std::array<char32_t, 256> cp437ToUnicode;

// The pieces one after the other. Where a literal comes first, GCC 12 reads
// "text" + std::string as an overlapping copy (a false -Wrestrict alarm in
// release builds); appending the pieces says the same without the alarm.
std::string joined(std::initializer_list<std::string_view> pieces);

namespace cp437detail {
constexpr char32_t high[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
    0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
    0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1,
    0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
    0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
    0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
    0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
    0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
    0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
    0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// The symbols shown for the control codes 1..31 and 127 (code 0 is blank).
constexpr char32_t low[32] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
constexpr char32_t house = 0x2302;

// The code point a CP437 code shows.
constexpr char32_t toUnicode(unsigned char c) {
  if (c < 32) return low[c];
  if (c == 127) return house;
  if (c < 128) return c;
  return high[c - 128];
}

// The CP437 code of a code point; '?' when it has none.
constexpr unsigned char fromUnicode(char32_t u) {
  if (u < 0x80) return static_cast<unsigned char>(u);
  for (int i = 0; i < 128; ++i)
    if (high[i] == u) return static_cast<unsigned char>(128 + i);
  for (int i = 1; i < 32; ++i)
    if (low[i] == u) return static_cast<unsigned char>(i);
  if (u == house) return 127;
  return '?';
}

constexpr char32_t replacementCharacter = 0xFFFD;

// Decodes one UTF-8 sequence at s[i], advancing i. A byte that does not
// start a valid sequence (a stray or cut-short one, an overlong form, a
// surrogate, beyond U+10FFFF) is one replacement character.
constexpr char32_t decodeUtf8(std::string_view s, std::size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : 0;
  if (extra == 0 || s.size() - i < static_cast<std::size_t>(extra)) return replacementCharacter;
  char32_t u = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    unsigned char b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return replacementCharacter;
    u = (u << 6) | (b & 0x3F);
  }
  bool overlong = (extra == 2 && u < 0x800) || (extra == 3 && u < 0x10000);
  if (overlong || (u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF) return replacementCharacter;
  i += extra;
  return u;
}

template <std::size_t N>
struct Utf8Literal {
  char text[N]{};
  constexpr Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
};

template <std::size_t N>
struct Converted {
  char text[N]{};
  std::size_t length = 0;
};

template <Utf8Literal L>
constexpr auto convert() {
  Converted<sizeof(L.text)> out;
  std::string_view s(L.text, sizeof(L.text) - 1);
  for (std::size_t i = 0; i < s.size();) out.text[out.length++] = static_cast<char>(fromUnicode(decodeUtf8(s, i)));
  return out;
}

template <Utf8Literal L>
struct Storage {
  static constexpr auto value = convert<L>();
};
}  // namespace cp437detail

template <cp437detail::Utf8Literal L>
constexpr std::string_view operator""_cp() {
  return {cp437detail::Storage<L>::value.text, cp437detail::Storage<L>::value.length};
}

// Run-time conversions, for texts that are not literals.
std::string cp437FromUtf8(std::string_view utf8);
std::string utf8FromCp437(std::string_view cp437);

// TEXT with each byte that starts no valid UTF-8 sequence as U+FFFD.
std::string validUtf8(std::string_view text);

// A name from outside (a host path, an argument) for a message line: control
// characters (C0, DEL, C1) and bytes that are not UTF-8 become \n, \t or
// \xNN, so that no name can end the line or send the terminal a sequence.
// A backslash stays as it is.
std::string escapedControls(std::string_view name);

static_assert(cp437detail::high[127] == 0x00A0 && cp437detail::high[97] == 0x00DF, "CP437 table");
