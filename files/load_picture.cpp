#include <string>

#include "files/command_loops.h"
#include "files/file_messages.h"
#include "files/load_save.h"
#include "files/picture_loads.h"
#include "ui/choose_slot.h"
#include "ui/help.h"
#include "store/history.h"
#include "store/state.h"

namespace {
// The load is one step of the slot's history; a refused one changes nothing.
bool loadAsStep(std::string_view dosName) {
  int k = state.currentSlot;
  openStep(k);
  bool loaded = loadPictureFile(dosName);
  closeSteps();
  if (loaded) markFilePoint(k);
  return loaded;
}
}  // namespace

void loadPicture() {
  clearHelpPanel();
  showHelpTable(HelpTable::loadPicture, 14);
  if (!chooseSlot()) return;
  loadThroughDialog("Einzelbild " + std::to_string(state.currentSlot) + " laden", mayReplacePicture, loadAsStep, loadRefusal);
}
