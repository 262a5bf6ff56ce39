/*
 * Writes a session to bytes as a fixed header and a picture sequence, and reads it back only when
 * the whole of it fits. decodeSessionCopy checks the header, then the picture count, then decodes,
 * and last compares the length with what the decoded pictures take up.
 */
#include "formats/session_copy.h"

namespace {
// The width is widened before multiplying, so the product is computed in size_t.
size_t sequenceSize(const std::vector<Picture>& pictures) {
  size_t size = pictureFileHeaderSize;
  for (const Picture& p : pictures) size += pictureRecordHeaderSize + static_cast<size_t>(p.width) * p.height;
  return size;
}

bool validHeader(FileBytes file) {
  // The length is tested before the slot and flag bytes are read.
  if (!startsWith(file, sessionCopyMagic) || file.size() < sessionCopyHeaderSize) return false;
  int slot = byteAt(file, sessionCopyMagic.size());
  if (slot < 1 || slot > slotCount) return false;
  for (size_t i = sessionCopyMagic.size() + 1; i < sessionCopyHeaderSize; ++i)
    if (byteAt(file, i) > 1) return false;
  return true;
}
}  // namespace

std::vector<uint8_t> encodeSessionCopy(const SessionCopy& copy) {
  std::vector<uint8_t> out(sessionCopyMagic.begin(), sessionCopyMagic.end());
  out.push_back(static_cast<uint8_t>(copy.currentSlot));
  for (bool changed : copy.changed) out.push_back(changed ? 1 : 0);
  std::vector<uint8_t> sequence = encodePictureSequence(copy.pictures);
  out.insert(out.end(), sequence.begin(), sequence.end());
  return out;
}

std::optional<SessionCopy> decodeSessionCopy(FileBytes file) {
  if (!validHeader(file)) return std::nullopt;
  FileBytes sequence = file.subspan(sessionCopyHeaderSize);
  if (!isPictureFile(sequence) || pictureCount(sequence) != slotCount) return std::nullopt;
  std::optional<std::vector<Picture>> pictures = decodePictureSequence(sequence, slotCount);
  // Catches bytes left over after the last picture.
  if (!pictures || sequenceSize(*pictures) != sequence.size()) return std::nullopt;
  SessionCopy copy;
  copy.pictures = std::move(*pictures);
  copy.currentSlot = byteAt(file, sessionCopyMagic.size());
  // Flags follow the slot byte; slot 1's is at offset 9.
  for (int k = 0; k < slotCount; ++k) copy.changed[k] = byteAt(file, sessionCopyMagic.size() + 1 + k) == 1;
  return copy;
}
