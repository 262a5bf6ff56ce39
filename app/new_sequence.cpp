/*
 * Gives all ten slots a newly chosen size, keeping or clearing their pictures; without a chosen
 * size nothing changes.
 */
#include "app/new_sequence.h"

#include "platform/text.h"
#include "ui/prompt.h"
#include "ui/size_dialog.h"
#include "app/slot_resize.h"
#include "store/history.h"
#include "store/slots.h"
#include "store/state.h"
#include "platform/screen_texts.h"

void newSequence() {
  PictureSize size;
  if (!chooseNewSize(screenText(Text::newSequenceTitle), size)) return;
  bool keep = askKeepContents(screenText(Text::clearPictures));
  for (int k = 1; k <= slotCount; ++k) {
    openStep(k);
    if (keep) keepPixels(k);
    // The pixels to keep are set aside before this clearing and put back once the slot has its new
    // size.
    clearSlotArea(k);
    resizeSlot(k, size);
    if (keep) restorePixels(k);
    closeSteps();
    if (!keep) {
      slotTable.changed[k] = false;  // a kept picture stays changed
      markFilePoint(k);
    }
  }
  state.currentSlot = 1;  // a new sequence starts at its first picture
  closePromptBand();
}
