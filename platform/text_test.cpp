#include "platform/text.h"

#include <gtest/gtest.h>

#include "platform/font.h"

namespace {
struct Mapping {
  const char* utf8;
  unsigned char code;
};

// The characters the system's texts use, and a few symbols of the control range.
const Mapping mappings[] = {
    {"ä", 0x84}, {"ö", 0x94}, {"ü", 0x81}, {"Ä", 0x8E}, {"Ö", 0x99}, {"Ü", 0x9A}, {"ß", 0xE1},
    {"─", 0xC4}, {"│", 0xB3}, {"┌", 0xDA}, {"┐", 0xBF}, {"└", 0xC0}, {"┘", 0xD9}, {"├", 0xC3},
    {"┤", 0xB4}, {"┬", 0xC2}, {"┴", 0xC1}, {"┼", 0xC5}, {"☺", 0x01}, {"►", 0x10}, {"⌂", 0x7F},
    {"A", 'A'},  {"~", '~'},
};

TEST(Text, Cp437CodesOfUmlautsBoxesAndSymbols) {
  for (const Mapping& m : mappings) {
    std::string code(1, static_cast<char>(m.code));
    EXPECT_EQ(cp437FromUtf8(m.utf8), code) << m.utf8;
    EXPECT_EQ(utf8FromCp437(code), m.utf8) << int(m.code);
  }
}

// Host names need not be UTF-8: each byte that starts no valid sequence is
// one character ('?', as every character without a CP437 code), and the
// bytes after it are read on their own.
TEST(Text, MalformedUtf8IsOneReplacementPerByte) {
  const std::pair<const char*, const char*> cases[] = {
      {"bad\xff.kel", "bad?.kel"},           // a byte that never starts a sequence
      {"\x80x", "?x"},                       // a continuation byte alone
      {"\xc3", "?"},                         // cut short by the end
      {"\xe2\x82.kel", "??.kel"},            // cut short by an ASCII byte
      {"\xc0\xae", "??"},                    // an overlong '.'
      {"\xe0\x80\xae", "???"},               // the same in three bytes
      {"\xed\xa0\x80", "???"},               // a surrogate
      {"\xf4\x90\x80\x80", "????"},          // beyond U+10FFFF
      {"\xf0\x9f\x98\x80.kel", "?.kel"},     // valid, with no CP437 code
  };
  for (auto [utf8, cp437] : cases) EXPECT_EQ(cp437FromUtf8(utf8), cp437) << cp437;
  std::size_t i = 0;
  EXPECT_EQ(cp437detail::decodeUtf8("\xf0\x9f\x98\x80", i), U'\U0001F600');
  EXPECT_EQ(i, 4u);
}

// The same bytes as valid UTF-8 for files that must be (JSON): each
// replacement is U+FFFD, and valid sequences of any length stay.
TEST(Text, ValidUtf8ReplacesEachBadByte) {
  const std::pair<const char*, const char*> cases[] = {
      {"bad\xff.kel", "bad\xef\xbf\xbd.kel"},
      {"\xe2\x82.kel", "\xef\xbf\xbd\xef\xbf\xbd.kel"},
      {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
      {"Gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x98\x80\x01",  // two, three and four bytes, a control
       "Gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x98\x80\x01"},
  };
  for (auto [text, valid] : cases) EXPECT_EQ(validUtf8(text), valid) << valid;
}

// Names from outside in message lines: nothing in them can end the line or
// reach the terminal as a control sequence; the rest stays as it was.
TEST(Text, NamesInMessagesShowControlCharactersEscaped) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"HERO.KEL", "HERO.KEL"},
      {"walk cycle ä.kel", "walk cycle ä.kel"},
      {"two\nlines.kel", "two\\nlines.kel"},
      {"tab\there", "tab\\there"},
      {"cr\r", "cr\\x0d"},
      {"\x1b[2Jclear", "\\x1b[2Jclear"},
      {"del\x7f", "del\\x7f"},
      {std::string_view("nul\0", 4), "nul\\x00"},
      {"csi\xc2\x9b", "csi\\xc2\\x9b"},       // U+009B, a control character of its own
      {"nbsp\xc2\xa0", "nbsp\xc2\xa0"},         // U+00A0 is printable
      {"bad\xff.kel", "bad\\xff.kel"},           // not UTF-8 at all
      {"cut\xe2\x82", "cut\\xe2\\x82"},
      {"\xef\xbf\xbd", "\xef\xbf\xbd"},        // a real U+FFFD
      {"C:\\SPRITES\\HERO.KEL", "C:\\SPRITES\\HERO.KEL"},  // a backslash stays
  };
  for (auto [name, shown] : cases) EXPECT_EQ(escapedControls(name), shown) << shown;
}

TEST(Text, LiteralsConvertAtCompileTime) {
  constexpr std::string_view menu = "Hauptmenü"_cp;
  static_assert(menu.size() == 9 && menu[8] == '\x81');
  EXPECT_EQ(menu, cp437FromUtf8("Hauptmenü"));
  EXPECT_EQ("Grün ÄÖÜß"_cp, "Gr\x81n \x8E\x99\x9A\xE1");
  EXPECT_EQ("€"_cp, "?") << "no CP437 code";
}

TEST(Text, EveryCodeSurvivesTheRoundTrip) {
  for (int c = 0; c < 256; ++c) {
    std::string code(1, static_cast<char>(c));
    EXPECT_EQ(cp437FromUtf8(utf8FromCp437(code)), code) << c;
  }
  EXPECT_EQ(cp437ToUnicode[0xE1], U'ß');
  EXPECT_EQ(cp437ToUnicode[0x10], U'►');
  EXPECT_EQ(cp437ToUnicode[' '], U' ');
}

// The converted font gives the umlauts their own glyphs: each differs from
// its base letter by dots and shows its base letter's body.
TEST(Text, FontHasDistinctGlyphsForUmlauts) {
  const std::pair<unsigned char, unsigned char> pairs[] = {{0x84, 'a'}, {0x94, 'o'}, {0x81, 'u'},
                                                           {0x8E, 'A'}, {0x99, 'O'}, {0x9A, 'U'}};
  for (auto [umlaut, base] : pairs) {
    bool differs = false;
    for (int r = 0; r < 14; ++r) differs |= fontGlyphs[umlaut][r] != fontGlyphs[base][r];
    EXPECT_TRUE(differs) << int(umlaut);
  }
  EXPECT_NE(fontGlyphs[0xE1][5], 0) << "ß is not blank";
  // Single-line boxes meet at the cell's middle: the horizontal line runs
  // to both edges, the vertical one from top to bottom.
  int middle = -1;
  for (int r = 0; r < 14; ++r)
    if (fontGlyphs[0xC4][r] == 0xFF) middle = r;
  ASSERT_GE(middle, 0) << "─ spans the cell";
  EXPECT_EQ(fontGlyphs[0xC5][middle], 0xFF) << "┼";
  for (int r = 0; r < 14; ++r) {
    EXPECT_NE(fontGlyphs[0xB3][r], 0) << "│ row " << r;
    EXPECT_EQ(fontGlyphs[0xB3][r], fontGlyphs[0xC5][r == middle ? 0 : r]) << "┼ has │ inside";
  }
  for (int r = 0; r < 14; ++r) EXPECT_EQ(fontGlyphs[' '][r], 0);
}
}  // namespace
