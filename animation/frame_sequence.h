#pragma once
// Which picture comes next: the forward and the ping-pong order. Pure, so
// the order can be checked apart from the screen.
#include <cstdint>

struct FrameSequence {
  int16_t currentFrame = 0;  // right after a frame, 0 or lastPicture + 1 end a pass
  int16_t frameStep = 1;
  bool backwardRun = false;  // ping-pong: set at the start and while going back
};

// The start of a run; backwardRun is set only for ping-pong.
FrameSequence startOfRun(FrameSequence sequence, bool pingPong);
// At the start of a frame: on to the picture it shows.
FrameSequence stepToNextPicture(FrameSequence sequence);
// After the frame is drawn: the turn or the restart at the ends of the sequence.
FrameSequence advanceAfterFrame(FrameSequence sequence, int lastPicture, bool pingPong);
// Whether the frame just shown ended a pass.
bool passEnded(FrameSequence sequence, int lastPicture);
