#pragma once
// The terminal the program was started from, used before and after the
// window. Texts are CP437 codes.
#include <string_view>

// The text mode switches of the DOS program: nothing to do on a terminal.
void consoleTextMode(int rows);
// A message line on stderr ("VGA Karte nicht identifizierbar.", fatal errors).
void consoleErrorLine(std::string_view text);
// The title line at exit on stdout: padded to 80 columns, white on blue
// when stdout is a terminal.
void consoleTitleLine(std::string_view text);
// BEL, only when stdout is a terminal.
void consoleBell();
