#pragma once
// The screen as a PNG file: the 256 colour indices with the display's palette.
#include <filesystem>
#include <string>

#include "replay/script.h"

// Written as the converter writes its files (a temporary file beside it,
// renamed into place; regular files only, no name with a NUL byte). An
// empty text when written, else what went wrong.
std::string writeSnapshot(const std::filesystem::path& file);

// snap FILE.png, relative to player.base.
void parseSnap(const ScriptLine& line, Command& c);
Step runSnap(const Command& c, Player& player);
