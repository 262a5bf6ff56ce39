#pragma once
// The lines of help table `number`, ending with the item "*".
#include <span>
#include <string_view>

std::span<const std::string_view> helpTable(int number);
// "  ^Z-^Y...rückgängig/wieder", the last line of the editor's table; the
// main menu shows it below the prompt band's rows.
std::string_view undoHelpLine();
