#pragma once
// The keyboard file dialog: lists of files, directories and drives, a
// name field with masks, a preview of the highlighted file.
#include <string>
#include <string_view>

// The full DOS name of the chosen file, or an empty text when cancelled.
std::string chooseFile(std::string_view title, std::string_view mask);
