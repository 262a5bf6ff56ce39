#include <optional>
#include <string>
#include <vector>

#include "files/command_loops.h"
#include "files/palette_commands.h"
#include "files/session_palette.h"
#include "ui/help.h"
#include "ui/message_box.h"
#include "ui/prompt.h"
#include "platform/palette.h"
#include "store/view.h"
#include "platform/screen_texts.h"

namespace {
// What the dialog's load read, for the question after it.
std::optional<std::vector<uint32_t>> loaded;

std::string loadFile(int, std::string_view dosName) {
  PaletteRead read = readSessionPaletteFile(dosName);
  if (read.refusal.empty()) loaded = std::move(read.colours);
  return read.refusal;
}

bool mayLoad() { return true; }  // a palette replaces no picture
}  // namespace

void loadPalette() {
  clearHelpPanel();
  drawTextAt(6, 2, screenText(Text::loadPaletteHelp), 14, 0);
  loaded.reset();
  // Slots 1..0: none, so the load opens no step.
  loadThroughDialog(screenText(Text::loadPaletteTitle), 1, 0, mayLoad, loadFile);
  if (!loaded) return;
  std::array<uint32_t, 256> before = sessionPalette();
  useSessionPaletteColours(*loaded);
  openPromptBand();
  drawTextAt(25, 5, screenText(Text::adaptQuestion), 15, 0);
  if (questionAnsweredYes()) remapPictures(before, *loaded);
  closePromptBand();
}
