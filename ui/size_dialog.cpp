/*
 * Runs the two dialogs of the prompt band, each a loop that polls for keys. Width and height step
 * separately. Apart from ESC in the size dialog, both return with the band still open, so closing
 * it is left to the caller.
 */
#include "ui/size_dialog.h"

#include "platform/keyboard.h"
#include "platform/language.h"
#include "platform/text.h"
#include "ui/prompt.h"
#include "store/state.h"
#include "store/view.h"
#include "platform/screen_texts.h"

// With a maximum of 48, 10 gives 8 and 8 gives 48.
int16_t smallerSize(int16_t size) { return size > 8 ? size - 2 : maxPictureSize; }

// 46 gives 48, while 48 would give 50 and so wraps to 8.
int16_t largerSize(int16_t size) { return size + 2 <= maxPictureSize ? size + 2 : 8; }

bool chooseNewSize(std::string_view title, PictureSize& size) {
  openPromptBand();
  // Overwrites the caller's size at once, so after ESC it holds the last values shown, not the
  // earlier ones.
  size = {slotTable.width[state.currentSlot], slotTable.height[state.currentSlot]};
  drawTextAt(23, 5, title, 14, 0);
  drawTextAt(25, 5, screenText(Text::widthLine), 15, 0);
  drawTextAt(26, 5, screenText(Text::heightLine), 15, 0);
  drawTextAt(28, 5, screenText(Text::sizeEnterLine), 14, 0);
  for (;;) {
    int key = pollKey();
    if (key == keyLeft) size.width = smallerSize(size.width);
    if (key == keyRight) size.width = largerSize(size.width);
    if (key == keyDown) size.height = smallerSize(size.height);
    if (key == keyUp) size.height = largerSize(size.height);
    if (key == keyEnter) return true;
    if (key == keyEsc) {
      closePromptBand();
      return false;
    }
    // Redrawn on every pass, key or not, so the starting size shows before the first key press.
    drawTextAt(25, 13, zeroPadded(size.width, 2), 14, 0);
    drawTextAt(26, 13, zeroPadded(size.height, 2), 14, 0);
  }
}

bool askKeepContents(std::string_view prompt) {
  openPromptBand();
  drawTextAt(25, 5, prompt, 14, 0);
  for (;;) {
    int key = pollKey();
    // The yes key agrees to clearing, hence the inverted result.
    if (key != keyNone) return upperKey(key) != yesKey();
  }
}
