#include "files/command_loops.h"

#include <string>

#include "files/file_access.h"
#include "files/file_dialog.h"
#include "files/file_messages.h"
#include "store/history.h"
#include "store/state.h"

namespace {
// A refused load changes nothing, so its steps are forgotten.
std::string loadAsSteps(int first, int last, std::string_view dosName,
                        std::string (*load)(int first, std::string_view dosName)) {
  for (int k = first; k <= last; ++k) openStep(k);
  std::string refused = load(first, dosName);
  closeSteps();
  if (refused.empty())
    for (int k = first; k <= last; ++k)
      if (!slotTable.changed[k]) markFilePoint(k);
  return refused;
}
}  // namespace

void loadThroughDialog(std::string_view title, int first, int last, bool (*mayReplace)(),
                       std::string (*load)(int first, std::string_view dosName)) {
  for (;;) {
    std::string name = chooseFile(title, "*.*");
    if (name.empty()) return;
    if (!fileExists(name)) {
      reportNotLoaded(name, readErrorText(state.lastError));
    } else if (!slotTable.changed[first] || mayReplace()) {
      std::string refused = loadAsSteps(first, last, name, load);
      if (refused.empty()) return;
      reportNotLoaded(name, refused);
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
