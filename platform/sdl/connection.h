#pragma once
// The display connection under SDL's X11 driver, which the backend polls
// itself; kept apart because Xlib's header defines words such as None.
#include <SDL.h>

// The connection's descriptor; -1 under any other video driver.
int displayConnection(SDL_Window* window);
