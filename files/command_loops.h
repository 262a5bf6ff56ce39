#pragma once
// The dialog loops the four load and save commands share: the file dialog
// again after every message and after every question not answered J.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Until a file is loaded into the slots from `first` on or the dialog
// cancelled. `mayReplace` asks when slot `first` holds an edited picture;
// `load` says why it refuses a file ("" when it loaded it), which goes to
// stderr. The load is one step in each of the slots first..last; those it
// leaves unchanged then hold their file.
void loadThroughDialog(std::string_view title, int first, int last, bool (*mayReplace)(),
                       std::string (*load)(int first, std::string_view dosName));
// Until the bytes for the chosen name are saved (true) or the dialog
// cancelled (false).
bool saveThroughDialog(std::string_view title, std::vector<uint8_t> (*bytes)(std::string_view dosName));
