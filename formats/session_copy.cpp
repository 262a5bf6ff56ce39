/*
 * Converts between a SessionCopy and one flat run of bytes: a fixed header, then the pictures.
 * Encoding appends the fields in layout order and checks none of them. Decoding takes the header's
 * length from the magic, checks its slot and flags, has the rest decoded as a picture sequence and
 * only then reads timing and palette. A failed check gives nullopt, so a caller gets no
 * half-filled copy.
 */
#include "formats/session_copy.h"

#include <cstdlib>

namespace {
// With ten slots the flags start at byte 9, the timing at 19 and the palette byte at 49.
constexpr size_t flagsAt = sessionCopyMagic.size() + 1;
constexpr size_t timingAt = flagsAt + slotCount;
constexpr size_t paletteAt = timingAt + sessionCopyTimingSize;
constexpr uint8_t noPauseByte = 255;

size_t sequenceSize(const std::vector<Picture>& pictures) {
  size_t size = pictureFileHeaderSize;
  for (const Picture& p : pictures) size += pictureRecordHeaderSize + static_cast<size_t>(p.width) * p.height;
  return size;
}

// The header's length by its magic and palette byte; 0 for no copy.
size_t headerSize(FileBytes file) {
  // A palette byte of 1 means 818 bytes, any other value 50; validHeader then refuses values above
  // 1.
  if (startsWith(file, sessionCopyMagic)) return byteAt(file, paletteAt) == 1 ? sessionCopyHeaderSize : paletteAt + 1;
  if (startsWith(file, sessionCopySecondMagic)) return paletteAt;
  if (startsWith(file, sessionCopyFirstMagic)) return timingAt;
  return 0;
}

bool validHeader(FileBytes file, size_t size) {
  // Must come first: the reads below need the whole header to be there.
  if (size == 0 || file.size() < size) return false;
  int slot = byteAt(file, sessionCopyMagic.size());
  if (slot < 1 || slot > slotCount) return false;
  for (size_t i = flagsAt; i < timingAt; ++i)
    if (byteAt(file, i) > 1) return false;
  // In the older layouts this offset already belongs to the sequence, so it is not checked there.
  return !startsWith(file, sessionCopyMagic) || byteAt(file, paletteAt) <= 1;
}

// Undoes the encoder's cast: 208 (0xD0) becomes -48, while 48 stays 48.
int offsetOfByte(uint8_t byte) { return byte < 128 ? byte : byte - 256; }

// None for a pause or an offset the animation cannot have.
std::optional<FrameTiming> timingAtSlot(FileBytes file, int k) {
  size_t at = timingAt + 3 * static_cast<size_t>(k);
  uint8_t pause = byteAt(file, at);
  FrameTiming timing{pause == noPauseByte ? pauseNone : pause, offsetOfByte(byteAt(file, at + 1)),
                     offsetOfByte(byteAt(file, at + 2))};
  if (timing.pause != pauseNone && !validFramePause(timing.pause)) return std::nullopt;
  if (std::abs(timing.offsetX) > offsetLimit || std::abs(timing.offsetY) > offsetLimit) return std::nullopt;
  return timing;
}

bool readTiming(FileBytes file, SessionCopy& copy) {
  for (int k = 0; k < slotCount; ++k) {
    std::optional<FrameTiming> timing = timingAtSlot(file, k);
    if (!timing) return false;
    copy.timing[k] = *timing;
  }
  return true;
}
}  // namespace

std::vector<uint8_t> encodeSessionCopy(const SessionCopy& copy) {
  std::vector<uint8_t> out(sessionCopyMagic.begin(), sessionCopyMagic.end());
  out.push_back(static_cast<uint8_t>(copy.currentSlot));
  for (bool changed : copy.changed) out.push_back(changed ? 1 : 0);
  for (const FrameTiming& timing : copy.timing) {
    out.push_back(timing.pause == pauseNone ? noPauseByte : static_cast<uint8_t>(timing.pause));
    out.push_back(static_cast<uint8_t>(timing.offsetX));
    out.push_back(static_cast<uint8_t>(timing.offsetY));
  }
  // The palette must be empty or hold 256 colours, since the decoder takes a 1 to mean exactly 768
  // more bytes.
  out.push_back(copy.palette.empty() ? 0 : 1);
  for (uint32_t colour : copy.palette)
    for (int shift : {16, 8, 0}) out.push_back(static_cast<uint8_t>(colour >> shift));
  std::vector<uint8_t> sequence = encodePictureSequence(copy.pictures);
  out.insert(out.end(), sequence.begin(), sequence.end());
  return out;
}

std::optional<SessionCopy> decodeSessionCopy(FileBytes file) {
  size_t header = headerSize(file);
  if (!validHeader(file, header)) return std::nullopt;
  FileBytes sequence = file.subspan(header);
  if (!isPictureFile(sequence) || pictureCount(sequence) != slotCount) return std::nullopt;
  std::optional<std::vector<Picture>> pictures = decodePictureSequence(sequence, slotCount);
  // The length worked out from the decoded sizes must use up the file, which refuses trailing
  // bytes.
  if (!pictures || sequenceSize(*pictures) != sequence.size()) return std::nullopt;
  SessionCopy copy;
  // The first layout's header ends at byte 19, before any timing, so its copy keeps the default
  // timing.
  if (header >= paletteAt && !readTiming(file, copy)) return std::nullopt;
  if (header == sessionCopyHeaderSize)
    for (size_t at = paletteAt + 1; at < header; at += 3)
      copy.palette.push_back(rgbAt(file, at));
  copy.pictures = std::move(*pictures);
  copy.currentSlot = byteAt(file, sessionCopyMagic.size());
  for (int k = 0; k < slotCount; ++k) copy.changed[k] = byteAt(file, flagsAt + k) == 1;
  return copy;
}
