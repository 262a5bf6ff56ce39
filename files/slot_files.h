#pragma once
// The strip's slots as picture files.
#include <cstdint>
#include <string_view>
#include <vector>

// Magic, the count byte and one record per slot first..last, as the strip
// shows them (a single picture when count is 0).
std::vector<uint8_t> pictureFileBytes(int count, int firstSlot, int lastSlot);
// What the saves write: an indexed PNG when the name ends in .PNG (in any
// case; a sequence as a sheet with its pauses and offsets), the own format
// otherwise.
std::vector<uint8_t> savedFileBytes(std::string_view dosName, int count, int firstSlot, int lastSlot);
