/*
 * Writes the session palette to a file named in a dialog; the ending of that name picks the
 * format, GIMP when none matches.
 */
#include "files/command_loops.h"
#include "files/palette_commands.h"
#include "formats/palette_file.h"
#include "ui/help.h"
#include "platform/palette.h"
#include "store/view.h"
#include "platform/screen_texts.h"

void savePalette() {
  clearHelpPanel();
  drawTextAt(6, 2, screenText(Text::savePaletteHelp), 14, 0);
  saveThroughDialog(screenText(Text::savePaletteTitle),
                    [](std::string_view name) { return encodePaletteFile(name, sessionPalette()); });
}
