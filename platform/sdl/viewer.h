#pragma once
// The window as a viewer only (spritewerk-replay --window): it shows frames
// and stays painted; what is typed into it is dropped.
#include <cstdint>
#include <span>
#include <string>

#include "platform/backend.h"

// At the largest scale that fits the desktop; false when there is no display.
bool openViewer(const std::string& title);
void showOnViewer(const uint8_t* frame, const uint8_t* inks, std::span<const DirtyRect> changed);
// Handles what the window was sent meanwhile: exposure and resizes repaint it.
void keepViewerPainted();
void closeViewer();
