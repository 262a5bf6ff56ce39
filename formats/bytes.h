#pragma once
// Reading a file's bytes as the decoders do: a byte beyond the end is 0.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

using FileBytes = std::span<const uint8_t>;

inline uint8_t byteAt(FileBytes bytes, size_t at) { return at < bytes.size() ? bytes[at] : 0; }

// Two bytes, low byte first.
inline int word16At(FileBytes bytes, size_t at) { return byteAt(bytes, at) | byteAt(bytes, at + 1) << 8; }

// Four bytes, high byte first (PNG's order).
inline uint32_t word32At(FileBytes bytes, size_t at) {
  return uint32_t{byteAt(bytes, at)} << 24 | uint32_t{byteAt(bytes, at + 1)} << 16 |
         uint32_t{byteAt(bytes, at + 2)} << 8 | byteAt(bytes, at + 3);
}

// Three bytes, red first, as 0xRRGGBB.
inline uint32_t rgbAt(FileBytes bytes, size_t at) {
  return uint32_t{byteAt(bytes, at)} << 16 | uint32_t{byteAt(bytes, at + 1)} << 8 | byteAt(bytes, at + 2);
}

inline bool startsWith(FileBytes bytes, std::string_view magic) {
  if (bytes.size() < magic.size()) return false;
  for (size_t i = 0; i < magic.size(); ++i)
    if (bytes[i] != static_cast<uint8_t>(magic[i])) return false;
  return true;
}
