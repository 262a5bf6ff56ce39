#pragma once
#include <string_view>
// The main menu; returns only by an exception (the program's end). A
// message given is shown in the MessageBox over the first menu until a
// key, which is not acted on; the menu is then drawn again.
void mainMenu(std::string_view firstMessage = {});
