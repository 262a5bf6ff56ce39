#include "platform/sdl/display_lost.h"

#include <X11/Xlib.h>

#include "platform/backend.h"

namespace {
int rescueBeforeXlibEnds(Display*) {
  displayLost();
  return 0;  // Xlib ends the process when this returns
}
}  // namespace

void rescueWhenDisplayIsLost() { XSetIOErrorHandler(rescueBeforeXlibEnds); }
