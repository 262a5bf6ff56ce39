#include "app/new_picture.h"

#include "platform/graphics.h"
#include "platform/text.h"
#include "ui/prompt.h"
#include "ui/size_dialog.h"
#include "app/slot_resize.h"
#include "store/history.h"
#include "store/slots.h"
#include "store/state.h"
#include "platform/screen_texts.h"

void newPicture() {
  PictureSize size;
  if (!chooseNewSize(screenText(Text::newPictureTitle), size)) return;
  bool keep = askKeepContents(screenText(Text::clearPicture));
  int k = state.currentSlot;
  openStep(k);
  if (keep) keepPixels(k);
  // A fixed square from the old outline's corner, whatever the old size.
  int x0 = slotOriginX(k), y0 = slotOriginY(k);
  fillRect(modeReplace, 0, x0 - 1, y0 - 1, x0 + 49, y0 + 49);
  resizeSlot(k, size);
  // Kept edits stay changed, so that quitting still asks for them.
  if (keep) restorePixels(k);
  closeSteps();
  if (!keep) {
    slotTable.changed[k] = false;
    markFilePoint(k);
  }
  closePromptBand();
}
