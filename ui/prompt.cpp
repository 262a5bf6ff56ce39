/*
 * Opening blanks the band before framing it, so old text vanishes; closing fills the same
 * rectangle, frame included.
 */
#include "ui/prompt.h"

#include "platform/graphics.h"
#include "platform/screen_texts.h"

void openPromptBand() {
  fillRect(modeReplace, 0, 1, 304, promptBandRight, 432);
  drawRect(modeReplace, 7, 1, 304, promptBandRight, 432);
}

void closePromptBand() { fillRect(modeReplace, 0, 1, 304, promptBandRight, 432); }
