#pragma once
// The animation's copies of pictures 1..10 as kit blocks; it exists only
// while the animation menu is open.
#include <cstdint>
#include <span>

constexpr int frameBlockWords = 1201;  // a 48 x 48 block needs 1154

// Eleven zeroed blocks (block 0 is never used).
void createFrameStore();
void releaseFrameStore();
// Block k (1..10) of the store; an internal error when the store is
// released or k is out of range.
std::span<uint16_t> frameBlock(int k);
// Copies pictures 1..lastPicture from the strip; leaves currentSlot at lastPicture.
void grabFrames(int lastPicture);
