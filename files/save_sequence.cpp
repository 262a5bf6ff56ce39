/*
 * Saves slots 1 to the chosen one as one sequence file. Leaving the slot choice or failing to save
 * leaves the changed marks as they were.
 */
#include "files/command_loops.h"
#include "files/load_save.h"
#include "files/slot_files.h"
#include "ui/choose_slot.h"
#include "ui/help.h"
#include "store/history.h"
#include "store/state.h"
#include "platform/screen_texts.h"

// Slots 1 up to the chosen one, which stays current.
void saveSequence() {
  clearHelpPanel();
  showHelpTable(HelpTable::saveSequence, 14);
  if (!chooseSlot()) return;
  auto bytes = [](std::string_view name) { return savedFileBytes(name, state.currentSlot, 1, state.currentSlot); };
  if (!saveThroughDialog(screenText(Text::saveSequenceTitle), bytes)) return;
  // Each slot written gets its own file point.
  for (int k = 1; k <= state.currentSlot; ++k) {
    slotTable.changed[k] = false;
    markFilePoint(k);
  }
}
