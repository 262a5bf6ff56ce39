#pragma once
// What new picture and new sequence share: the size dialog and the
// question whether the pictures are cleared, both in the prompt band.
#include <cstdint>
#include <string_view>

struct PictureSize {
  int16_t width = 0, height = 0;
};

// Steps of 2 that wrap round: from 8 or less down to 48, past 48 up to 8.
int16_t smallerSize(int16_t size);
int16_t largerSize(int16_t size);

// Starts at the current slot's size; false after ESC, with the band closed.
bool chooseNewSize(std::string_view title, PictureSize& size);
// True when the pictures keep their contents (any key but J).
bool askKeepContents(std::string_view prompt);
