#pragma once
// The screen as a PNG file: the 256 colour indices with the display's palette.
#include <filesystem>
#include <string>

// An empty text when written, else what went wrong.
std::string writeSnapshot(const std::filesystem::path& file);
