#pragma once
// The help panel (1, 80) to (290, 598) and its numbered help tables.

// Draws table `number` from row 6, column 2, line by line, until its "*".
void showHelpTable(int number, int colour);
// fillRect(0, 1, 80, 290, 598).
void clearHelpPanel();
