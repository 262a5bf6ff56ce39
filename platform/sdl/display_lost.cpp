#include "platform/sdl/display_lost.h"

#include <X11/Xlib.h>

#include <string>

#include "files/rescue.h"
#include "platform/console.h"
#include "platform/display.h"
#include "store/state.h"

namespace {
int rescueBeforeXlibEnds(Display*) {
  resetDisplay();  // nothing may be presented on the lost connection
  if (anyPictureChanged()) {
    std::string name = writeRescueFile();
    if (!name.empty()) consoleErrorLine("Bilder gesichert in " + name);
  }
  return 0;  // Xlib ends the process when this returns
}
}  // namespace

void rescueWhenDisplayIsLost() { XSetIOErrorHandler(rescueBeforeXlibEnds); }
