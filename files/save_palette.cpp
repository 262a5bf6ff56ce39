#include "files/command_loops.h"
#include "files/palette_commands.h"
#include "formats/palette_file.h"
#include "ui/help.h"
#include "platform/palette.h"
#include "store/view.h"

void savePalette() {
  clearHelpPanel();
  drawTextAt(6, 2, "Palette speichern:", 14, 0);
  saveThroughDialog("Palette speichern",
                    [](std::string_view name) { return encodePaletteFile(name, sessionPalette()); });
}
