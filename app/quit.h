#pragma once
// ESC in the main menu; returns only when the user keeps the program.
void confirmQuit();
// Text mode, the title line on the terminal, and the end with status 0.
[[noreturn]] void endProgram();
// The window's close button: ends at once without changes, else asks.
void closeButtonPressed();
