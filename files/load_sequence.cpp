#include "files/command_loops.h"
#include "files/file_messages.h"
#include "files/load_save.h"
#include "files/picture_loads.h"
#include "ui/choose_slot.h"
#include "ui/help.h"
#include "store/history.h"
#include "store/state.h"

namespace {
// One step in each slot the load changes; the slots it loaded hold their file.
bool loadAsSteps(std::string_view dosName) {
  int first = state.currentSlot;
  for (int k = first; k <= slotCount; ++k) openStep(k);
  bool loaded = loadSequenceFile(dosName);
  closeSteps();
  if (loaded)
    for (int k = first; k <= slotCount; ++k)
      if (!slotTable.changed[k]) markFilePoint(k);
  return loaded;
}
}  // namespace

// From the chosen slot on; only that slot's changed flag is asked about.
void loadSequence() {
  clearHelpPanel();
  showHelpTable(HelpTable::loadSequence, 14);
  if (!chooseSlot()) return;
  loadThroughDialog("Sequenz laden", mayReplacePictures, loadAsSteps, sequenceLoadRefusal);
}
