#pragma once
// The recovery copy of a session: a small header (magic, the current slot,
// each slot's changed flag, then each slot's pause and offsets, then the
// session palette: a byte 0 for the standard table, or 1 and 256 RGB
// triples) followed by all ten slots as a sequence file of the own format.
// Copies of the older layouts (magic "SWRECOV1": no pauses, offsets or
// palette; "SWRECOV2": no palette) are still read. Decoding is strict: a
// copy is taken exactly as it was written or not at all.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "formats/bytes.h"
#include "formats/picture.h"
#include "formats/picture_file.h"

constexpr std::string_view sessionCopyMagic = "SWRECOV3";
constexpr std::string_view sessionCopySecondMagic = "SWRECOV2";
constexpr std::string_view sessionCopyFirstMagic = "SWRECOV1";
// A pause byte (255 for none) and two offset bytes (two's complement) a slot.
constexpr size_t sessionCopyTimingSize = 3 * slotCount;
constexpr size_t sessionCopyPaletteSize = 1 + 3 * 256;
constexpr size_t sessionCopyHeaderSize =
    sessionCopyMagic.size() + 1 + slotCount + sessionCopyTimingSize + sessionCopyPaletteSize;
constexpr size_t sessionCopyLargest = sessionCopyHeaderSize + pictureFileLargest;

struct SessionCopy {
  std::vector<Picture> pictures;          // slots 1..10
  std::array<bool, slotCount> changed{};  // slot k at index k - 1
  std::array<FrameTiming, slotCount> timing{};  // likewise
  int currentSlot = 1;
  std::vector<uint32_t> palette;  // the 256 colours, 0xRRGGBB; empty for the standard table
  bool operator==(const SessionCopy&) const = default;
};

std::vector<uint8_t> encodeSessionCopy(const SessionCopy& copy);
// None for anything but a complete copy of ten pictures: a wrong magic,
// slot, flag, pause, offset or size, a missing or an extra byte.
std::optional<SessionCopy> decodeSessionCopy(FileBytes file);
