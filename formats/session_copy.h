#pragma once
// The recovery copy of a session: a small header (magic, the current slot,
// each slot's changed flag, then each slot's pause and offsets) followed by
// all ten slots as a sequence file of the own format. A copy of the first
// layout (magic "SWRECOV1", no pauses or offsets) is still read. Decoding is
// strict: a copy is taken exactly as it was written or not at all.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "formats/bytes.h"
#include "formats/picture.h"
#include "formats/picture_file.h"

constexpr std::string_view sessionCopyMagic = "SWRECOV2";
constexpr std::string_view sessionCopyFirstMagic = "SWRECOV1";
// A pause byte (255 for none) and two offset bytes (two's complement) a slot.
constexpr size_t sessionCopyTimingSize = 3 * slotCount;
constexpr size_t sessionCopyHeaderSize = sessionCopyMagic.size() + 1 + slotCount + sessionCopyTimingSize;
constexpr size_t sessionCopyLargest = sessionCopyHeaderSize + pictureFileLargest;

struct SessionCopy {
  std::vector<Picture> pictures;          // slots 1..10
  std::array<bool, slotCount> changed{};  // slot k at index k - 1
  std::array<FrameTiming, slotCount> timing{};  // likewise
  int currentSlot = 1;
  bool operator==(const SessionCopy&) const = default;
};

std::vector<uint8_t> encodeSessionCopy(const SessionCopy& copy);
// None for anything but a complete copy of ten pictures: a wrong magic,
// slot, flag, pause, offset or size, a missing or an extra byte.
std::optional<SessionCopy> decodeSessionCopy(FileBytes file);
