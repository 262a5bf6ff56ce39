/*
 * Takes the X11 socket from the native window information SDL gives out.
 */
#include "platform/sdl/connection.h"

#include <SDL_syswm.h>

int displayConnection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL reads this version to know the caller's struct layout, so it comes first.
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
    return ConnectionNumber(info.info.x11.display);
#endif
  (void)window;
  return -1;
}
