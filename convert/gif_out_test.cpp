/*
 * Tests the GIF encoder by decoding what it wrote. The encoder tests pass small single-colour
 * pictures through encodeGif and hand the bytes to Decoded, which lets giflib read them from
 * memory and then answers questions about delays, pixels and repeats. Expected pixels are colour
 * indices row by row, with 0 where a picture does not fill the canvas. frameOrder and gifDelay are
 * also tested directly.
 */
#include "convert/gif_out.h"
#include "convert/options.h"

#include <gif_lib.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {
// The GIF as giflib's decoder reads it back.
struct Decoded {
  GifFileType* gif = nullptr;
  std::vector<uint8_t> bytes;
  size_t at = 0;

  // giflib keeps this as UserData, so the object must stay where it is while gif is open.
  // DGifSlurp reads the whole file into SavedImages, which the methods below index.
  explicit Decoded(std::vector<uint8_t> data) : bytes(std::move(data)) {
    int error = 0;
    gif = DGifOpen(this, readBytes, &error);
    EXPECT_NE(gif, nullptr);
    EXPECT_EQ(DGifSlurp(gif), GIF_OK);
  }
  ~Decoded() { DGifCloseFile(gif, nullptr); }

  // Hands out the next bytes; near the end it returns fewer than n, which giflib treats as a
  // failed read, so a truncated GIF fails DGifSlurp.
  static int readBytes(GifFileType* file, GifByteType* data, int n) {
    auto* self = static_cast<Decoded*>(file->UserData);
    int available = static_cast<int>(std::min<size_t>(n, self->bytes.size() - self->at));
    std::memcpy(data, self->bytes.data() + self->at, available);
    self->at += available;
    return available;
  }
  int delay(int frame) const {
    GraphicsControlBlock control{};
    EXPECT_EQ(DGifSavedExtensionToGCB(gif, frame, &control), GIF_OK);
    return control.DelayTime;
  }
  std::vector<uint8_t> pixels(int frame) const {
    const SavedImage& image = gif->SavedImages[frame];
    return {image.RasterBits, image.RasterBits + image.ImageDesc.Width * image.ImageDesc.Height};
  }
  // The NETSCAPE2.0 extension's count (the sub-block after its name), or -1 without one.
  int repeats() const {
    const SavedImage& first = gif->SavedImages[0];
    // giflib keeps the name and the count as neighbouring blocks, hence the pairs. The count is
    // read low byte first, so 0 and 1 give 256.
    for (int k = 0; k + 1 < first.ExtensionBlockCount; ++k) {
      const ExtensionBlock& block = first.ExtensionBlocks[k];
      const ExtensionBlock& data = first.ExtensionBlocks[k + 1];
      if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
          std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount == 3 && data.Bytes[0] == 1)
        return data.Bytes[1] | data.Bytes[2] << 8;
    }
    return -1;
  }
  // A count of 0 means for ever, so it loops too.
  bool loops() const { return repeats() >= 0; }
};

Picture filled(int width, int height, uint8_t colour) {
  Picture picture = blankPicture(width, height);
  picture.pixels.assign(picture.pixels.size(), colour);
  return picture;
}

TEST(GifOutput, FrameOrderFollowsThePlayback) {
  EXPECT_EQ(frameOrder(4, false), (std::vector<int>{0, 1, 2, 3}));
  // Ping-pong shows the last picture twice in a row, so four pictures make eight frames.
  EXPECT_EQ(frameOrder(4, true), (std::vector<int>{0, 1, 2, 3, 3, 2, 1, 0}));
  EXPECT_EQ(frameOrder(2, true), (std::vector<int>{0, 1, 1, 0}));
}

TEST(GifOutput, RetracesBecomeHundredthsRounded) {
  struct Case {
    // 1 retrace is 1.67 hundredths and gives 2; 40 are 66.67 and give 67.
    int retraces, hundredths;
  } cases[] = {{0, 0}, {1, 2}, {2, 3}, {3, 5}, {4, 7}, {6, 10}, {30, 50}, {40, 67}, {longestGifDelay, 65535}};
  for (const Case& c : cases) EXPECT_EQ(gifDelay(c.retraces), c.hundredths) << c.retraces;
}

TEST(GifOutput, SequenceLoopsWithItsDelayOnTheLargestCanvas) {
  Picture small = filled(2, 1, 40);
  Picture tall = filled(1, 3, 14);
  // The canvas takes its width 2 from small and its height 3 from tall; 6 retraces are 10
  // hundredths. Frames 3 to 5 are pictures 2, 1 and 0 again.
  Decoded gif(encodeGif({{small, tall, filled(2, 2, 255)}, true}, {{6, 6, 6}, true}, paletteRgb()));
  EXPECT_EQ(gif.gif->SWidth, 2);
  EXPECT_EQ(gif.gif->SHeight, 3);
  ASSERT_EQ(gif.gif->ImageCount, 6);
  EXPECT_TRUE(gif.loops());
  for (int k = 0; k < 6; ++k) EXPECT_EQ(gif.delay(k), 10);
  EXPECT_EQ(gif.pixels(0), (std::vector<uint8_t>{40, 40, 0, 0, 0, 0}));
  EXPECT_EQ(gif.pixels(1), (std::vector<uint8_t>{14, 0, 14, 0, 14, 0}));
  EXPECT_EQ(gif.pixels(2), (std::vector<uint8_t>{255, 255, 255, 255, 0, 0}));
  EXPECT_EQ(gif.pixels(3), gif.pixels(2));
  EXPECT_EQ(gif.pixels(5), gif.pixels(0));
}

TEST(GifOutput, EachPictureKeepsItsOwnPauseInPingPongOrder) {
  Decoded gif(encodeGif({{filled(1, 1, 1), filled(1, 1, 2), filled(1, 1, 3)}, true}, {{1, 40, 4}, true}, paletteRgb()));
  ASSERT_EQ(gif.gif->ImageCount, 6);
  // 1, 40 and 4 retraces, rounded, then the same backwards.
  const int hundredths[] = {2, 67, 7, 7, 67, 2};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(gif.delay(k), hundredths[k]) << k;
  EXPECT_EQ(gif.pixels(3), std::vector<uint8_t>{3});
}

TEST(GifOutput, PlaysAreRepeatsAfterTheFirstAndOnceHasNoLoop) {
  struct Case {
    // -1 stands for no loop extension; 257 plays need the count's high byte.
    int plays, repeats;
  } cases[] = {{0, 0}, {1, -1}, {2, 1}, {3, 2}, {257, 256}, {mostPlays, 65534}};
  for (const Case& c : cases) {
    Decoded gif(encodeGif({{filled(1, 1, 1), filled(1, 1, 2)}, true}, {.pauses = {4, 4}, .plays = c.plays}, paletteRgb()));
    EXPECT_EQ(gif.repeats(), c.repeats) << c.plays;
    EXPECT_EQ(gif.gif->ImageCount, 2);
  }
}

TEST(GifOutput, ColourTableIsTheDisplayPalette) {
  Decoded gif(encodeGif({{filled(1, 1, 40)}, false}, {}, paletteRgb()));
  ASSERT_NE(gif.gif->SColorMap, nullptr);
  ASSERT_EQ(gif.gif->SColorMap->ColorCount, 256);
  const GifColorType& red = gif.gif->SColorMap->Colors[40];
  EXPECT_EQ(red.Red, 255);
  EXPECT_EQ(red.Green, 0);
  EXPECT_EQ(red.Blue, 0);
  EXPECT_EQ(gif.gif->SColorMap->Colors[7].Green, 170);
}

TEST(GifOutput, SinglePictureIsAStillImage) {
  // The still image follows from the number of pictures: neither the sequence flag nor ping-pong
  // adds a frame or a loop.
  for (bool sequence : {false, true}) {
    Decoded gif(encodeGif({{filled(3, 2, 9)}, sequence}, {{4}, true}, paletteRgb()));
    ASSERT_EQ(gif.gif->ImageCount, 1);
    EXPECT_FALSE(gif.loops());
    EXPECT_EQ(gif.pixels(0), std::vector<uint8_t>(6, 9));
  }
}
}  // namespace
