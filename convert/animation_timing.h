#pragma once
// How a sequence plays in the animated outputs, GIF and APNG.
#include <vector>

struct AnimationTiming {
  std::vector<int> pauses;  // each picture's, in retraces of 1/60 s
  bool pingPong = false;
  int scale = 1;          // each pixel scale x scale
  int transparent = -1;   // the transparent colour index, or none
  int plays = 0;          // how often an animation plays; 0: for ever
};

// The pictures in the order the editor plays them: forward 1..n, or with
// ping-pong 1..n then n..1, each end picture twice.
std::vector<int> frameOrder(int count, bool pingPong);
