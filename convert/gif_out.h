#pragma once
// GIF through giflib: a sequence as an animation, a single picture as a
// still image; the colour table is the display's default palette.
#include <cstdint>
#include <vector>

#include "convert/picture_set.h"

struct GifTiming {
  int delayRetraces = 4;  // per frame, in retraces of 1/60 s, as framePause
  bool pingPong = false;
  int scale = 1;          // each pixel scale x scale
  int transparent = -1;   // the transparent colour index, or none
  int plays = 0;          // how often an animation plays; 0: for ever
};

// Largest delay a GIF can hold (65535 hundredths of a second).
constexpr int longestGifDelay = 39321;

std::vector<uint8_t> encodeGif(const PictureSet& set, GifTiming timing);
// The pictures in the order the editor plays them: forward 1..n, or with
// ping-pong 1..n then n..1, each end picture twice.
std::vector<int> frameOrder(int count, bool pingPong);
// Retraces of 1/60 s in the GIF's hundredths, rounded.
int gifDelay(int retraces);
