#pragma once
// The white-on-red MessageBox of the file commands, text rows 18 to 24 and
// columns 31 to 68, and the waits that follow its messages.
#include <string>
#include <string_view>

// A frame row: left piece, `count` middle pieces, right piece (CP437).
std::string boxLine(std::string_view left, std::string_view middle, int count, std::string_view right);

void drawMessageBox();
// The box with one line on row 21.
void showMessage(std::string_view line);
// The box with two lines on rows 20 and 22.
void showQuestion(std::string_view first, std::string_view second);
// Polls until a key arrives and takes it.
int waitForKey();
// Polls until a key arrives: true for the yes key (J or j; Y in English),
// false for any other key.
bool questionAnsweredYes();
