/*
 * Shows frames in the shared window and drains its event queue, repainting after exposure or a
 * size change.
 */
#include "platform/sdl/viewer.h"

#include <SDL.h>

#include "platform/sdl/window.h"

bool openViewer(const std::string& title) {
  // openWindow() reads these options only while creating the window, so they are set first.
  setWindowOptions(0, false);
  if (!openWindow()) return false;
  setWindowTitle(title);
  return true;
}

void showOnViewer(const uint8_t* frame, const uint8_t* inks, std::span<const DirtyRect> changed) {
  presentRects(frame, inks, changed);
}

void keepViewerPainted() {
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
      repaintWindow();
}

void closeViewer() { closeWindow(); }
