#pragma once
// A picture as the files hold it, apart from any screen: its size, the own
// format's attribute byte and its colour indices, row by row from the top.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The largest width and height; the strip's cells are this size.
constexpr int maxPictureSize = 48;
// The strip's slots 1..10, and so the longest sequence the system holds.
constexpr int slotCount = 10;

struct Picture {
  int width = 0;
  int height = 0;
  uint8_t attribute = 0;        // the own format's byte, carried unchanged
  std::vector<uint8_t> pixels;  // width * height colour indices

  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  uint8_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  bool operator==(const Picture&) const = default;
};

// What a PNG sheet keeps of each picture for the animation: its own frame
// pause in retraces (pauseNone: the animation's framePause holds) and its
// offsets. The own formats have no room for it.
constexpr int pauseNone = -1;
constexpr int offsetLimit = 48;  // offsets lie within -48..48
struct FrameTiming {
  int pause = pauseNone;
  int offsetX = 0, offsetY = 0;
  bool operator==(const FrameTiming&) const = default;
};

// A single picture (sequence false, one picture) or a sequence of 1..10,
// as a file holds it; timing is one per picture, or empty for a file that
// keeps none.
struct PictureSet {
  std::vector<Picture> pictures;
  bool sequence = false;
  std::vector<FrameTiming> timing{};
};

// The colours a file's palette gives the indices 0..255, 0xRRGGBB each:
// the codecs know no palette of their own.
using ColourTable = std::array<uint32_t, 256>;

// Every pixel colour 0, attribute 0.
Picture blankPicture(int width, int height);
// Sizes the rest of the system can hold: 1..48 each.
bool validPictureSize(int width, int height);
// The frame pauses the animation steps through: 0..10, 15, 20, ... 40.
bool validFramePause(int pause);
// Why a picture of this size is refused, for messages: "49 x 1 pixels,
// larger than 48 x 48".
std::string refusedSizeText(int width, int height);
