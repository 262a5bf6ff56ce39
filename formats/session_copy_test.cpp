/*
 * Checks the recovery copy's byte layout, its round trip and its refusals. One sample copy feeds
 * most tests: they compare its encoding with bytes written out by hand, cut it down to the older
 * layouts, or damage it in one place and expect no copy back. The offsets are plain numbers, so a
 * change of layout must be followed here by hand.
 */
#include "formats/session_copy.h"

#include <gtest/gtest.h>

#include <functional>

#include "formats/picture_bytes_test_support.h"

namespace {
// Gives each slot its own size, attribute and pixels, so that swapped slots or a mixed-up width
// and height show. Slot 1 is 4 by 45 and slot 10 is 40 by 9, all within 1..48.
SessionCopy sampleCopy() {
  SessionCopy copy;
  for (int k = 1; k <= slotCount; ++k) {
    Picture p = blankPicture(k * 4, 49 - k * 4);
    p.attribute = static_cast<uint8_t>(k);
    for (size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = static_cast<uint8_t>(i * k);
    copy.pictures.push_back(p);
  }
  // Indexes count from 0, so these are slots 3 and 10.
  copy.changed[2] = copy.changed[9] = true;
  // Both offsets sit at the limit of 48, which must still be accepted.
  copy.timing[1] = {10, -48, 48};
  // A pause of 0 is a real pause, distinct from none, which is stored as 255.
  copy.timing[9] = {0, 1, -1};
  copy.currentSlot = 7;
  return copy;
}

TEST(SessionCopy, HeaderThenTheTenSlotsAsASequenceFile) {
  SessionCopy copy = sampleCopy();
  Bytes bytes = encodeSessionCopy(copy);
  // A pause byte (255: none) and the two offsets a slot.
  Bytes timing = Bytes{255, 0, 0} + Bytes{10, 0xD0, 48};
  for (int k = 2; k < slotCount - 1; ++k) timing = timing + Bytes{255, 0, 0};
  timing = timing + Bytes{0, 1, 0xFF};
  // Palette byte 0: the standard table.
  Bytes header = bytesOf("SWRECOV3") + Bytes{7, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1} + timing + Bytes{0};
  // 8 bytes of magic, 1 of slot, 10 of flags, 30 of timing and the palette byte make 50.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 50), header);
  EXPECT_EQ(Bytes(bytes.begin() + 50, bytes.end()), encodePictureSequence(copy.pictures));
  EXPECT_EQ(decodeSessionCopy(bytes), copy);
}

// A session palette: byte 1, then the 256 colours as RGB triples.
TEST(SessionCopy, ASessionPaletteIsKept) {
  SessionCopy copy = sampleCopy();
  for (uint32_t i = 0; i < 256; ++i) copy.palette.push_back(i << 16 | (255 - i) << 8 | 7);
  Bytes bytes = encodeSessionCopy(copy);
  // Byte 49 is the palette flag; colours 0 and 1 follow as 0, 255, 7 and 1, 254, 7.
  EXPECT_EQ(Bytes(bytes.begin() + 49, bytes.begin() + 56), (Bytes{1, 0, 255, 7, 1, 254, 7}));
  EXPECT_EQ(Bytes(bytes.begin() + 50 + 768, bytes.end()), encodePictureSequence(copy.pictures));
  EXPECT_EQ(decodeSessionCopy(bytes), copy);
  // Byte 100 lies inside the palette (50..817), so the header now swallows the first byte of the
  // sequence.
  bytes.erase(bytes.begin() + 100);
  EXPECT_FALSE(decodeSessionCopy(bytes)) << "a palette one byte short";
}

// A copy left by a program before the pauses: no timing, taken as start-up's.
TEST(SessionCopy, TheFirstLayoutIsStillRead) {
  SessionCopy copy = sampleCopy();
  Bytes bytes = encodeSessionCopy(copy);
  Bytes first =
      bytesOf("SWRECOV1") + Bytes(bytes.begin() + 8, bytes.begin() + 19) + Bytes(bytes.begin() + 50, bytes.end());
  // Keeps slot, flags and timing (bytes 8..48) and drops only the palette byte; the first layout
  // above stops after the flags, at byte 18.
  Bytes second = bytesOf("SWRECOV2") + Bytes(bytes.begin() + 8, bytes.begin() + 49) + Bytes(bytes.begin() + 50, bytes.end());
  EXPECT_EQ(decodeSessionCopy(second), copy) << "the second layout: no palette, the standard table";
  // Cleared only after the second layout is compared, because that one still carries the timing.
  copy.timing = {};
  EXPECT_EQ(decodeSessionCopy(first), copy);
  first.push_back(0);
  EXPECT_FALSE(decodeSessionCopy(first));
  second.push_back(0);
  EXPECT_FALSE(decodeSessionCopy(second));
}

TEST(SessionCopy, TheLargestCopyIsTenFullPicturesWithAPalette) {
  SessionCopy copy;
  copy.pictures.assign(slotCount, blankPicture(48, 48));
  copy.palette.assign(256, 0x123456);
  // Ties the constant to the encoder: if the layout grows without it, this fails.
  EXPECT_EQ(encodeSessionCopy(copy).size(), sessionCopyLargest);
  EXPECT_EQ(decodeSessionCopy(encodeSessionCopy(copy)), copy);
}

struct Damage {
  const char* what;
  std::function<void(Bytes&)> apply;
};

class DamagedCopy : public testing::TestWithParam<Damage> {};

// The undamaged sample decodes in the tests above, so each refusal comes from the one change
// applied.
TEST_P(DamagedCopy, IsRefused) {
  Bytes bytes = encodeSessionCopy(sampleCopy());
  GetParam().apply(bytes);
  EXPECT_FALSE(decodeSessionCopy(bytes));
}

// Bytes 19 and 46 are the pauses of slots 1 and 10, and 48 is slot 10's second offset (0xCF is
// -49). From byte 50 on, the damage falls in the sequence. With a false palette byte of 1, the
// file is still longer than 818 bytes, so it is refused only because no sequence starts there.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedCopy,
    testing::Values(Damage{"empty", [](Bytes& b) { b.clear(); }},
                    Damage{"header only", [](Bytes& b) { b.resize(50); }},
                    Damage{"wrong magic", [](Bytes& b) { b[7] = '4'; }},
                    Damage{"the first magic on the new layout", [](Bytes& b) { b[7] = '1'; }},
                    Damage{"the second magic on the new layout", [](Bytes& b) { b[7] = '2'; }},
                    Damage{"slot 0", [](Bytes& b) { b[8] = 0; }},
                    Damage{"slot 11", [](Bytes& b) { b[8] = 11; }},
                    Damage{"flag 2", [](Bytes& b) { b[12] = 2; }},
                    Damage{"a pause of 11", [](Bytes& b) { b[19] = 11; }},
                    Damage{"a pause of 41", [](Bytes& b) { b[46] = 41; }},
                    Damage{"an offset of 49", [](Bytes& b) { b[20] = 49; }},
                    Damage{"an offset of -49", [](Bytes& b) { b[48] = 0xCF; }},
                    Damage{"a palette byte of 2", [](Bytes& b) { b[49] = 2; }},
                    Damage{"a palette byte of 1 without the palette", [](Bytes& b) { b[49] = 1; }},
                    Damage{"not the own format after the header", [](Bytes& b) { b[50] = 'X'; }},
                    Damage{"nine pictures", [](Bytes& b) { b[58] = 9; }},
                    Damage{"a size of 0", [](Bytes& b) { b[59] = 0; }},
                    Damage{"a size of 49", [](Bytes& b) { b[60] = 49; }},
                    Damage{"one byte short", [](Bytes& b) { b.pop_back(); }},
                    Damage{"one byte more", [](Bytes& b) { b.push_back(0); }}),
    [](const testing::TestParamInfo<Damage>& damage) { return testName(damage.param.what); });
}  // namespace
