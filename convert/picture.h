#pragma once
// Pictures as the converter holds them between reading and writing.
#include <cstdint>
#include <stdexcept>
#include <vector>

struct Picture {
  int width = 0;
  int height = 0;
  uint8_t attribute = 0;         // the own format's byte, carried unchanged
  std::vector<uint8_t> pixels;   // colour indices, row by row from the top

  uint8_t at(int x, int y) const { return pixels[y * width + x]; }
};

// A single picture (sequence false, one picture) or a sequence of 1..10.
struct PictureSet {
  std::vector<Picture> pictures;
  bool sequence = false;
};

constexpr int largestPicture = 48;
constexpr int longestSequence = 10;

// What went wrong with one file; main prints it after the file's name.
struct ConvertError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

Picture blankPicture(int width, int height);
