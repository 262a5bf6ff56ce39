#include "files/command_loops.h"

#include <string>

#include "files/file_access.h"
#include "files/file_dialog.h"
#include "files/file_messages.h"
#include "store/state.h"

void loadThroughDialog(std::string_view title, bool (*mayReplace)(), bool (*load)(std::string_view dosName),
                       std::string (*refusal)(std::string_view dosName)) {
  for (;;) {
    std::string name = chooseFile(title, "*.*");
    if (name.empty()) return;
    if (!fileExists(name)) {
      reportNotLoaded(name, refusal(name));
    } else if (!slotTable.changed[state.currentSlot] || mayReplace()) {
      if (load(name)) return;
      reportNotLoaded(name, refusal(name));  // missing again if it went away meanwhile
    }
  }
}

// A failed save says so and offers the dialog again; the old file and
// the changed flags stay as they were.
bool saveThroughDialog(std::string_view title, std::vector<uint8_t> (*bytes)(std::string_view dosName)) {
  for (;;) {
    std::string name = chooseFile(title, "*.*");
    if (name.empty()) return false;
    if (!mayOverwriteFile(name)) continue;
    state.lastError = 0;
    if (saveFile(name, bytes(name))) return true;
    reportSaveFailed(name, saveErrorText(state.lastError));
  }
}
