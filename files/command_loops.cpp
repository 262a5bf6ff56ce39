#include "files/command_loops.h"

#include <string>

#include "files/file_access.h"
#include "files/file_dialog.h"
#include "files/file_messages.h"
#include "store/history.h"
#include "store/state.h"

namespace {
// A refused load changes nothing, so its steps are forgotten.
bool loadAsSteps(int first, int last, std::string_view dosName, bool (*load)(int first, std::string_view dosName)) {
  for (int k = first; k <= last; ++k) openStep(k);
  bool loaded = load(first, dosName);
  closeSteps();
  if (loaded)
    for (int k = first; k <= last; ++k)
      if (!slotTable.changed[k]) markFilePoint(k);
  return loaded;
}
}  // namespace

void loadThroughDialog(std::string_view title, int first, int last, bool (*mayReplace)(),
                       bool (*load)(int first, std::string_view dosName), std::string (*refusal)(std::string_view dosName)) {
  for (;;) {
    std::string name = chooseFile(title, "*.*");
    if (name.empty()) return;
    if (!fileExists(name)) {
      reportNotLoaded(name, refusal(name));
    } else if (!slotTable.changed[first] || mayReplace()) {
      if (loadAsSteps(first, last, name, load)) return;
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
