#pragma once
// The sequence played on the stage (200, 250) to (600, 550) until ESC.
#include <cstdint>

#include "animation/frame_sequence.h"

struct AnimationPlayer {
  FrameSequence sequence;
  int16_t w1 = 0, h1 = 0;          // picture 1's size, read at each restart
  int16_t startX = 0, startY = 0;  // the figure's lower right pixel at (399, 399)
  int16_t posX = 0, posY = 0;
};

extern AnimationPlayer player;

// The run starts again with picture 1.
void resetRun();
// The figure goes back to its start position; the sequence is untouched.
void restartMovement();
// One frame: on to the next picture, moved by its offsets, drawn, the sequence
// advanced, the pauses, the figure erased; returns the key of the final poll
// or keyNone.
int showFrame();
// Frames until a key, which goes to handleSettingsKey; returns after ESC.
void runPlayback();
