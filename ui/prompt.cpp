/*
 * Fills the band before framing it, since the fill covers the frame.
 */
#include "ui/prompt.h"

#include "platform/graphics.h"

void openPromptBand() {
  fillRect(modeReplace, 0, 1, 304, 798, 432);
  drawRect(modeReplace, 7, 1, 304, 798, 432);
}

void closePromptBand() { fillRect(modeReplace, 0, 1, 304, 798, 432); }
