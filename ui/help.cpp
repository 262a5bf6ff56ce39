/*
 * Prints a help table over whatever the panel holds, so clearHelpPanel must run first when a
 * longer table stood there.
 */
#include "ui/help.h"

#include "platform/graphics.h"
#include "platform/screen_texts.h"
#include "store/view.h"

void showHelpTable(HelpTable table, int colour) {
  int row = 6;
  for (std::string_view line : helpTable(table)) drawTextAt(row++, 2, line, colour, 0);
}

void clearHelpPanel() { fillRect(modeReplace, 0, 1, 80, helpPanelRight, 598); }
