#pragma once
// The help panel (1, 80) to (helpPanelRight, 598) and its numbered help tables.
#include "ui/help_tables.h"

// Draws the table from row 6, column 2, line by line.
void showHelpTable(HelpTable table, int colour);
// fillRect(0, 1, 80, helpPanelRight, 598).
void clearHelpPanel();
