#pragma once
// The strip's slots as files of the own format.
#include <cstdint>
#include <vector>

// Magic, the count byte and one record per slot first..last, as the strip
// shows them (a single picture when count is 0).
std::vector<uint8_t> pictureFileBytes(int count, int firstSlot, int lastSlot);
