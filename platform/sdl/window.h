#pragma once
// The window: 800 x 600 at an integer scale, centred with black borders,
// drawn through the window surface with our own scaling.
#include <SDL.h>

#include <cstdint>
#include <span>
#include <string>

#include "platform/backend.h"

// From the command line; scale 0 means the largest that fits the desktop.
void setWindowOptions(int scale, bool fullscreen);
bool openWindow();
void closeWindow();
SDL_Window* sdlWindow();
void setWindowTitle(const std::string& title);

// Copies the changed rectangles to the window.
void presentRects(const uint8_t* frame, const uint8_t* inks, std::span<const DirtyRect> rects);
// The whole window anew: after exposure, a resize or a switch of full-screen.
void repaintWindow();
void toggleFullscreen();
