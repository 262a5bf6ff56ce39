/*
 * Saves the chosen slot as a single picture. Its changed mark is cleared and its file point set
 * only once the save has succeeded.
 */
#include <string>

#include "files/command_loops.h"
#include "files/load_save.h"
#include "files/slot_files.h"
#include "ui/choose_slot.h"
#include "ui/help.h"
#include "store/history.h"
#include "store/state.h"
#include "platform/screen_texts.h"

void savePicture() {
  clearHelpPanel();
  showHelpTable(HelpTable::savePicture, 14);
  if (!chooseSlot()) return;
  int k = state.currentSlot;
  // Count 0 asks for a single picture.
  auto bytes = [](std::string_view name) { return savedFileBytes(name, 0, state.currentSlot, state.currentSlot); };
  if (!saveThroughDialog(screenTextWithNumber(Text::savePictureTitle, k), bytes)) return;
  slotTable.changed[k] = false;
  markFilePoint(k);
}
