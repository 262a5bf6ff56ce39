/*
 * A function key changes the current slot at once, and ESC does not bring the earlier slot back.
 */
#include "ui/choose_slot.h"

#include "platform/keyboard.h"
#include "store/state.h"
#include "store/view.h"

bool chooseSlot() {
  for (;;) {
    int key = pollKey();
    if (int k = functionKeyNumber(key)) {
      state.currentSlot = static_cast<int16_t>(k);
      refreshView();
    } else if (key == keyEnter) {
      return true;
    } else if (key == keyEsc) {
      return false;
    }
  }
}
