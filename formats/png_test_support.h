#pragma once
// PNG files made by hand, chunk by chunk, for the tests of the codec, the
// editor's loads and the converter: well-formed ones of any colour type
// and the hostile ones every reader must refuse.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace png_test {
using Bytes = std::vector<uint8_t>;

inline void put32(Bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

inline Bytes chunk(std::string_view type, const Bytes& data) {
  Bytes out;
  put32(out, static_cast<uint32_t>(data.size()));
  Bytes body(type.begin(), type.end());
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  put32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
  return out;
}

inline Bytes ihdr(uint32_t width, uint32_t height, int bitDepth, int colourType) {
  Bytes data;
  put32(data, width);
  put32(data, height);
  data.insert(data.end(), {static_cast<uint8_t>(bitDepth), static_cast<uint8_t>(colourType), 0, 0, 0});
  return chunk("IHDR", data);
}

// Rows of bytes as they stand (already packed), each after filter byte 0.
inline Bytes idat(const std::vector<Bytes>& rows) {
  Bytes raw;
  for (const Bytes& row : rows) {
    raw.push_back(0);
    raw.insert(raw.end(), row.begin(), row.end());
  }
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  Bytes packed(size);
  compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
  packed.resize(size);
  return chunk("IDAT", packed);
}

// A palette of 256 different colours: (255 - i, i, i / 2) for index i.
inline std::array<uint32_t, 256> palette() {
  std::array<uint32_t, 256> colours{};
  for (uint32_t i = 0; i < 256; ++i) colours[i] = (255 - i) << 16 | i << 8 | i / 2;
  return colours;
}

inline Bytes signature() { return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}; }

inline Bytes join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// An 8-bit indexed PNG of the rows, a PLTE of `entries` greys.
inline Bytes indexedPng(const std::vector<Bytes>& rows, int entries = 256, const Bytes& extra = {}) {
  Bytes plte;
  for (int i = 0; i < entries; ++i) plte.insert(plte.end(), {uint8_t(i), uint8_t(i), uint8_t(i)});
  return join({signature(), ihdr(static_cast<uint32_t>(rows[0].size()), static_cast<uint32_t>(rows.size()), 8, 3),
               chunk("PLTE", plte), extra, idat(rows), chunk("IEND", {})});
}

inline Bytes textChunk(std::string_view keyword, std::string_view text) {
  Bytes data(keyword.begin(), keyword.end());
  data.push_back(0);
  data.insert(data.end(), text.begin(), text.end());
  return chunk("tEXt", data);
}

struct Hostile {
  const char* what;
  Bytes file;
};

// Files no reader may take: each is refused, none crashes or allocates
// what its header claims.
inline std::vector<Hostile> hostilePngs() {
  std::vector<Bytes> rows(4, Bytes(4, 7));
  Bytes good = indexedPng(rows);
  Bytes badCrc = good;
  badCrc[8 + 8 + 13] ^= 1;  // IHDR's CRC
  Bytes badIdatCrc = good;
  badIdatCrc[badIdatCrc.size() - 12 - 5] ^= 0x40;  // the last byte of IDAT's CRC
  Bytes cut = Bytes(good.begin(), good.end() - 20);
  Bytes headerOnly = Bytes(good.begin(), good.begin() + 20);
  // A chunk that claims far more bytes than the file has, and one larger
  // than any chunk we accept.
  Bytes longClaim = join({signature(), ihdr(4, 4, 8, 3)});
  put32(longClaim, 0x7FFFFFF0);
  longClaim.insert(longClaim.end(), {'t', 'E', 'X', 't', 'a', 0, 'b'});
  Bytes bigText(1200000, 'x');
  bigText[0] = 'k';
  bigText[1] = 0;
  Bytes hugeChunk = indexedPng(rows, 256, chunk("tEXt", bigText));
  Bytes zeroWidth = join({signature(), ihdr(0, 4, 8, 3), chunk("IEND", {})});
  Bytes wide = join({signature(), ihdr(100000, 1, 8, 3), chunk("IEND", {})});
  Bytes huge = join({signature(), ihdr(0x7FFFFFFF, 0x7FFFFFFF, 8, 3), chunk("IEND", {})});
  Bytes badDepth = join({signature(), ihdr(4, 4, 3, 3), idat(rows), chunk("IEND", {})});
  Bytes noPalette = join({signature(), ihdr(4, 4, 8, 3), idat(rows), chunk("IEND", {})});
  Bytes shortData = join({signature(), ihdr(4, 40, 8, 3), chunk("PLTE", Bytes(768, 0)), idat({Bytes(4, 1)}),
                    chunk("IEND", {})});
  Bytes notZlib = join({signature(), ihdr(4, 4, 8, 3), chunk("PLTE", Bytes(768, 0)), chunk("IDAT", Bytes(30, 0xAB)),
                        chunk("IEND", {})});
  return {{"a bad CRC in IHDR", badCrc},
          {"a bad CRC in IDAT", badIdatCrc},
          {"truncated in IDAT", cut},
          {"truncated in IHDR", headerOnly},
          {"the signature alone", signature()},
          {"a chunk longer than the file", longClaim},
          {"a text chunk beyond the largest we take", hugeChunk},
          {"width 0", zeroWidth},
          {"100000 pixels wide", wide},
          {"2^31 - 1 on each side", huge},
          {"bit depth 3", badDepth},
          {"indexed without a palette", noPalette},
          {"fewer rows than IHDR says", shortData},
          {"IDAT that is not zlib", notZlib}};
}
}  // namespace png_test
