// fontconv FONT.psf.gz OUT.cpp: turns an 8 x 14 PSF console font (version 1
// or 2, gzip) into the compiled-in glyph table in CP437 order. Each CP437
// code takes the font's glyph for its Unicode code point; the few symbols
// the font lacks are drawn here.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/text.h"

namespace {
constexpr int glyphHeight = 14;
using Glyph = std::array<uint8_t, glyphHeight>;

struct Font {
  std::vector<Glyph> glyphs;
  std::map<char32_t, size_t> byCodePoint;  // the first glyph that shows each code point
};

std::optional<std::vector<uint8_t>> readGzip(const char* path) {
  gzFile in = gzopen(path, "rb");
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  int n;
  while ((n = gzread(in, buffer, sizeof buffer)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  bool ok = n == 0;
  gzclose(in);
  if (!ok) return std::nullopt;
  return bytes;
}

uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

bool readGlyphs(const std::vector<uint8_t>& b, size_t offset, size_t count, size_t bytesPerGlyph, Font& font) {
  if (offset + count * bytesPerGlyph > b.size()) return false;
  font.glyphs.resize(count);
  for (size_t g = 0; g < count; ++g)
    for (int r = 0; r < glyphHeight; ++r) font.glyphs[g][r] = b[offset + g * bytesPerGlyph + r];
  return true;
}

// PSF1: 16-bit code points per glyph, 0xFFFE starts sequences, 0xFFFF ends.
bool parsePsf1(const std::vector<uint8_t>& b, Font& font) {
  uint8_t mode = b[2], height = b[3];
  size_t count = mode & 1 ? 512 : 256;
  if (height != glyphHeight || !(mode & 2)) return false;
  if (!readGlyphs(b, 4, count, height, font)) return false;
  size_t g = 0;
  bool sequence = false;
  for (size_t p = 4 + count * height; p + 1 < b.size() && g < count; p += 2) {
    char32_t u = b[p] | b[p + 1] << 8;
    if (u == 0xFFFF) {
      ++g;
      sequence = false;
    } else if (u == 0xFFFE) {
      sequence = true;
    } else if (!sequence) {
      font.byCodePoint.emplace(u, g);
    }
  }
  return true;
}

// PSF2: UTF-8 code points per glyph, 0xFE starts sequences, 0xFF ends.
bool parsePsf2(const std::vector<uint8_t>& b, Font& font) {
  if (b.size() < 32) return false;
  uint32_t headerSize = le32(b, 8), flags = le32(b, 12), count = le32(b, 16);
  uint32_t bytesPerGlyph = le32(b, 20), height = le32(b, 24), width = le32(b, 28);
  if (width != 8 || height != glyphHeight || !(flags & 1)) return false;
  if (!readGlyphs(b, headerSize, count, bytesPerGlyph, font)) return false;
  size_t g = 0;
  bool sequence = false;
  std::string_view table(reinterpret_cast<const char*>(b.data()), b.size());
  for (size_t p = headerSize + size_t{count} * bytesPerGlyph; p < b.size() && g < count;) {
    uint8_t c = b[p];
    if (c == 0xFF) {
      ++g;
      sequence = false;
      ++p;
    } else if (c == 0xFE) {
      sequence = true;
      ++p;
    } else {
      char32_t u = cp437detail::decodeUtf8(table, p);
      if (!sequence) font.byCodePoint.emplace(u, g);
    }
  }
  return true;
}

std::optional<Font> parseFont(const std::vector<uint8_t>& b) {
  Font font;
  bool ok = false;
  if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) ok = parsePsf1(b, font);
  if (b.size() >= 4 && b[0] == 0x72 && b[1] == 0xB5 && b[2] == 0x4A && b[3] == 0x86) ok = parsePsf2(b, font);
  if (!ok) return std::nullopt;
  return font;
}

Glyph fromPicture(const char* const (&rows)[glyphHeight]) {
  Glyph g{};
  for (int r = 0; r < glyphHeight; ++r)
    for (int c = 0; c < 8; ++c)
      if (rows[r][c] == '#') g[r] |= static_cast<uint8_t>(0x80 >> c);
  return g;
}

// Our own drawings of the CP437 symbols that VGA-style console fonts often lack.
const std::map<char32_t, Glyph>& drawnSymbols() {
  static const std::map<char32_t, Glyph> symbols = {
      {0x25BA, fromPicture({"........", "........", "#.......", "##......", "###.....", "####....", "#####...",
                            "######..", "#####...", "####....", "###.....", "##......", "#.......", "........"})},
      {0x25C4, fromPicture({"........", "........", "......#.", ".....##.", "....###.", "...####.", "..#####.",
                            ".######.", "..#####.", "...####.", "....###.", ".....##.", "......#.", "........"})},
      {0x20A7, fromPicture({"........", "........", "####....", "##.##...", "##.##.#.", "##.##.#.", "####.###",
                            "##....#.", "##....#.", "##....#.", "##....#.", "##.....#", "........", "........"})},
      {0x221E, fromPicture({"........", "........", "........", "........", "........", ".##.##..", "#..#..#.",
                            "#..#..#.", "#..#..#.", ".##.##..", "........", "........", "........", "........"})},
      {0x2229, fromPicture({"........", "........", "........", "..###...", ".##.##..", "##...##.", "##...##.",
                            "##...##.", "##...##.", "##...##.", "##...##.", "........", "........", "........"})},
      {0x2261, fromPicture({"........", "........", "........", "........", "#######.", "........", "........",
                            "#######.", "........", "........", "#######.", "........", "........", "........"})},
      {0x207F, fromPicture({"........", "##.##...", ".##.##..", ".##.##..", ".##.##..", ".##.##..", "........",
                            "........", "........", "........", "........", "........", "........", "........"})},
  };
  return symbols;
}

Glyph mirrored(Glyph g) {
  for (uint8_t& row : g) {
    uint8_t m = 0;
    for (int c = 0; c < 8; ++c)
      if (row & (1 << c)) m |= static_cast<uint8_t>(0x80 >> c);
    row = m;
  }
  return g;
}

std::optional<Glyph> glyphFor(const Font& font, char32_t u) {
  if (u == 0) return Glyph{};  // code 0 shows as a blank cell
  if (auto it = font.byCodePoint.find(u); it != font.byCodePoint.end()) return font.glyphs[it->second];
  if (auto it = drawnSymbols().find(u); it != drawnSymbols().end()) return it->second;
  // The reversed not sign is the not sign mirrored.
  if (u == 0x2310) {
    if (auto it = font.byCodePoint.find(0x00AC); it != font.byCodePoint.end()) return mirrored(font.glyphs[it->second]);
  }
  return std::nullopt;
}

bool writeTable(const char* path, const char* fontPath, const std::array<Glyph, 256>& table) {
  std::FILE* out = std::fopen(path, "w");
  if (!out) return false;
  std::fprintf(out, "// Generated by tools/fontconv from %s; do not edit.\n", fontPath);
  std::fprintf(out, "#include \"platform/font.h\"\n\nconst uint8_t fontGlyphs[256][glyphHeight] = {\n");
  for (int c = 0; c < 256; ++c) {
    std::fprintf(out, "    {");
    for (int r = 0; r < glyphHeight; ++r) std::fprintf(out, "0x%02X%s", table[c][r], r + 1 < glyphHeight ? ", " : "");
    std::fprintf(out, "},  // 0x%02X U+%04X\n", c, static_cast<unsigned>(cp437detail::toUnicode(c)));
  }
  std::fprintf(out, "};\n");
  return std::fclose(out) == 0;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fontconv FONT.psf.gz OUT.cpp\n");
    return 2;
  }
  std::optional<std::vector<uint8_t>> bytes = readGzip(argv[1]);
  if (!bytes) {
    std::fprintf(stderr, "fontconv: cannot read %s\n", argv[1]);
    return 1;
  }
  std::optional<Font> font = parseFont(*bytes);
  if (!font) {
    std::fprintf(stderr, "fontconv: %s is no 8 x 14 PSF font with a Unicode table\n", argv[1]);
    return 1;
  }
  std::array<Glyph, 256> table{};
  bool complete = true;
  for (int c = 0; c < 256; ++c) {
    char32_t u = cp437detail::toUnicode(static_cast<unsigned char>(c));
    std::optional<Glyph> g = glyphFor(*font, u);
    if (!g) {
      std::fprintf(stderr, "fontconv: no glyph for CP437 0x%02X (U+%04X)\n", c, static_cast<unsigned>(u));
      complete = false;
      continue;
    }
    table[c] = *g;
  }
  if (!complete) return 1;
  if (!writeTable(argv[2], argv[1], table)) {
    std::fprintf(stderr, "fontconv: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
