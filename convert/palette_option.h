#pragma once
// --palette FILE: the outputs' colours from a palette file, read as the
// editor's main menu 7 reads one.
#include <string>

#include "convert/options.h"

// Sets options.colours from options.palette; an empty text, or why the file
// is not taken ("--palette X.GPL: not a palette: line 3: ...").
std::string loadPaletteOption(ConvertOptions& options);
