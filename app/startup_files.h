#pragma once
// The picture files named on the command line, loaded at start-up.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "formats/picture.h"

// Loads the host files in order as the load commands load them: a single
// picture (own format, older format, BMP or PNG; of an older file or a PNG
// sheet the first) into the next slot from 1, a sequence of the own format
// into the next slots, ten slots at most in all. Each file that
// cannot be loaded is named on stderr with the reason; the loaded slots
// count as unchanged; the current slot stays. Slots marked taken
// (pictures restored from a recovery copy) are passed over; a sequence
// ends before the next of them as it ends at slot 10.
// Returns the load's message (files/file_messages.h) for the first file
// that is missing or refused, for the window; empty when there is none
// (a file passed over for want of slots is no fault of the file).
std::string_view loadStartupFiles(const std::vector<std::string>& hostPaths, const std::array<bool, slotCount + 1>& taken = {});
