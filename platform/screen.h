#pragma once
// The screen: one 800 x 600 framebuffer of palette indices, row by row.
#include <cstdint>

constexpr int screenWidth = 800;
constexpr int screenHeight = 600;

// Read access for the backends, the replay runner and tests.
const uint8_t* framebuffer();
