/*
 * Runs the picture load's dialog for one chosen slot; when none is chosen, it ends before the
 * dialog.
 */
#include <string>

#include "files/command_loops.h"
#include "files/file_messages.h"
#include "files/load_save.h"
#include "files/picture_loads.h"
#include "ui/choose_slot.h"
#include "ui/help.h"
#include "store/state.h"
#include "platform/screen_texts.h"

void loadPicture() {
  clearHelpPanel();
  showHelpTable(HelpTable::loadPicture, 14);
  if (!chooseSlot()) return;
  int k = state.currentSlot;
  // k..k: the load replaces this slot only.
  loadThroughDialog(screenTextWithNumber(Text::loadPictureTitle, k), k, k, mayReplacePicture, loadPictureFile);
}
