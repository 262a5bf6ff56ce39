/*
 * Computes the picture order as pure steps on a small value: startOfRun once, then
 * stepToNextPicture, advanceAfterFrame and passEnded for each frame. Between passes currentFrame
 * rests just outside the pictures, so that the next step lands on an end picture.
 */
#include "animation/frame_sequence.h"

FrameSequence startOfRun(FrameSequence sequence, bool pingPong) {
  sequence.currentFrame = 0;
  sequence.frameStep = 1;
  // Makes the first frame end a pass at once, so picture 1 opens the run twice: 1 | 1 2 3 4 | 4 3
  // 2 1.
  if (pingPong) sequence.backwardRun = true;
  return sequence;
}

FrameSequence stepToNextPicture(FrameSequence sequence) {
  sequence.currentFrame = static_cast<int16_t>(sequence.currentFrame + sequence.frameStep);
  return sequence;
}

FrameSequence advanceAfterFrame(FrameSequence sequence, int lastPicture, bool pingPong) {
  if (!pingPong) {
    if (sequence.currentFrame == lastPicture) sequence.currentFrame = 0;
  } else if (sequence.currentFrame == 1 && sequence.backwardRun) {
    sequence = {0, 1, false};
  } else if (sequence.currentFrame == lastPicture && !sequence.backwardRun) {
    sequence = {static_cast<int16_t>(lastPicture + 1), -1, true};
  }
  return sequence;
}

bool passEnded(FrameSequence sequence, int lastPicture) {
  return sequence.currentFrame == 0 || sequence.currentFrame == lastPicture + 1;
}
