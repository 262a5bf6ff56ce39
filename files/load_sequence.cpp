#include "files/command_loops.h"
#include "files/file_messages.h"
#include "files/load_save.h"
#include "files/picture_loads.h"
#include "ui/choose_slot.h"
#include "ui/help.h"
#include "store/state.h"
#include "platform/screen_texts.h"

namespace {
std::string loadFrom(int first, std::string_view dosName) { return loadSequenceFile(first, dosName); }
}  // namespace

// From the chosen slot on; only that slot's changed flag is asked about.
void loadSequence() {
  clearHelpPanel();
  showHelpTable(HelpTable::loadSequence, 14);
  if (!chooseSlot()) return;
  loadThroughDialog(screenText(Text::loadSequenceTitle), state.currentSlot, slotCount, mayReplacePictures, loadFrom);
}
