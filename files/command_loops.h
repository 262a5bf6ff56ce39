#pragma once
// The dialog loops the four load and save commands share: the file dialog
// again after every message and after every question not answered J.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Until a file is loaded or the dialog cancelled. `mayReplace` asks when
// the current slot holds an edited picture; `load` is false for a file of
// no accepted format, and `refusal` then says why on stderr.
void loadThroughDialog(std::string_view title, bool (*mayReplace)(), bool (*load)(std::string_view dosName),
                       std::string (*refusal)(std::string_view dosName));
// Until the bytes for the chosen name are saved (true) or the dialog
// cancelled (false).
bool saveThroughDialog(std::string_view title, std::vector<uint8_t> (*bytes)(std::string_view dosName));
