/*
 * Pins the byte layout of a session copy and its largest size, then damages a good copy in one way
 * per case and expects a refusal. sampleCopy supplies the session for the layout test and the
 * damage cases, whose byte offsets depend on that layout.
 */
#include "formats/session_copy.h"

#include <gtest/gtest.h>

#include <functional>

#include "formats/picture_bytes_test_support.h"

namespace {
SessionCopy sampleCopy() {
  SessionCopy copy;
  for (int k = 1; k <= slotCount; ++k) {
    // Slot 1 is 4x45 and slot 10 is 40x9. No slot is square or the size of another, so swapped
    // sides or slots would show.
    Picture p = blankPicture(k * 4, 49 - k * 4);
    p.attribute = static_cast<uint8_t>(k);
    for (size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = static_cast<uint8_t>(i * k);
    copy.pictures.push_back(p);
  }
  // Indices 2 and 9 are slots 3 and 10.
  copy.changed[2] = copy.changed[9] = true;
  copy.currentSlot = 7;
  return copy;
}

TEST(SessionCopy, HeaderThenTheTenSlotsAsASequenceFile) {
  SessionCopy copy = sampleCopy();
  Bytes bytes = encodeSessionCopy(copy);
  // Eight bytes of magic, the slot and ten flags make the 19 bytes at which the sequence starts.
  Bytes header = bytesOf("SWRECOV1") + Bytes{7, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 19), header);
  EXPECT_EQ(Bytes(bytes.begin() + 19, bytes.end()), encodePictureSequence(copy.pictures));
  EXPECT_EQ(decodeSessionCopy(bytes), copy);
}

TEST(SessionCopy, TheLargestCopyIsTenFullPictures) {
  SessionCopy copy;
  copy.pictures.assign(slotCount, blankPicture(48, 48));
  // The size must equal the constant exactly, so it is a bound that is really reached.
  EXPECT_EQ(encodeSessionCopy(copy).size(), sessionCopyLargest);
  EXPECT_EQ(decodeSessionCopy(encodeSessionCopy(copy)), copy);
}

struct Damage {
  const char* what;
  std::function<void(Bytes&)> apply;
};

class DamagedCopy : public testing::TestWithParam<Damage> {};

TEST_P(DamagedCopy, IsRefused) {
  Bytes bytes = encodeSessionCopy(sampleCopy());
  GetParam().apply(bytes);
  EXPECT_FALSE(decodeSessionCopy(bytes));
}

// Offset 8 is the slot, 9 to 18 are the flags, 19 starts the sequence, 27 is its count and 28 and
// 29 are the first picture's sides. A change to either header moves these. The descriptions also
// become the test names, so they must differ from one another.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedCopy,
    testing::Values(Damage{"empty", [](Bytes& b) { b.clear(); }},
                    Damage{"header only", [](Bytes& b) { b.resize(19); }},
                    Damage{"wrong magic", [](Bytes& b) { b[7] = '2'; }},
                    Damage{"slot 0", [](Bytes& b) { b[8] = 0; }},
                    Damage{"slot 11", [](Bytes& b) { b[8] = 11; }},
                    Damage{"flag 2", [](Bytes& b) { b[12] = 2; }},
                    Damage{"not the own format after the header", [](Bytes& b) { b[19] = 'X'; }},
                    Damage{"nine pictures", [](Bytes& b) { b[27] = 9; }},
                    Damage{"a size of 0", [](Bytes& b) { b[28] = 0; }},
                    Damage{"a size of 49", [](Bytes& b) { b[29] = 49; }},
                    Damage{"one byte short", [](Bytes& b) { b.pop_back(); }},
                    Damage{"one byte more", [](Bytes& b) { b.push_back(0); }}),
    [](const testing::TestParamInfo<Damage>& damage) { return testName(damage.param.what); });
}  // namespace
